/*
 * Turns the argument list into SyncdOptions in passes: split sorts the arguments into words,
 * name/value pairs and a config path, commandOf reads the words, and setOption applies one pair at
 * a time. Pairs from the config file go through setOption before those of the command line, so a
 * later value simply overwrites an earlier one. Rules that span several options, such as storage
 * and the TLS pair, are checked at the end, when both sources have been merged. Bad input is
 * reported as a UsageError.
 */
#include "cli/syncd_options.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>

#include "cli/config_file.h"

namespace tickvale::syncd {

// The names, defaults and limits here are written by hand, so a change in setOption or in a
// settings default needs the same change in this text.
const char* const kSyncdUsage = R"(usage: tickvale-syncd [serve] [options]
       tickvale-syncd link [KEY] [options]     link a sync key (read from stdin without KEY)
       tickvale-syncd unlink [KEY] [options]   remove a key's account and its reminders
       tickvale-syncd accounts [options]       count the accounts and reminders

options:
  --listen HOST:PORT       address to serve on (default 127.0.0.1:8787)
  --data-dir DIR           keep the state in DIR/tickvale-syncd.db (SQLite)
  --database URL           keep the state in PostgreSQL (postgresql://…) instead
  --open-registration      link every well-formed key on first use
  --threads N              exchanges run at once (default 16)
  --max-connections N      open connections at most (default 10000)
  --max-connections-per-address N
                           open connections from one client address at most (default 64;
                           0 for no limit, behind a reverse proxy on the same machine)
  --tls-cert FILE          serve HTTPS with this PEM certificate chain …
  --tls-key FILE           … and this PEM private key
  --config FILE            read "name = value" lines with the names above
)";

namespace {

const std::map<std::string_view, SyncdCommand> kCommands{{"serve", SyncdCommand::serve},
                                                         {"link", SyncdCommand::link},
                                                         {"unlink", SyncdCommand::unlink},
                                                         {"accounts", SyncdCommand::accounts},
                                                         {"help", SyncdCommand::help}};

// Accepts plain decimal digits only, with both bounds included. For threads (1 to 1024), "16"
// passes, while "0", "-1", "16x" and an empty text all throw.
std::size_t parseCount(const std::string& name, const std::string& text, std::size_t least,
                       std::size_t most) {
  std::size_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // from_chars stops quietly at the first character that is not a digit, so the end pointer must
  // be compared too: "16x" would otherwise count as 16. A number too large for size_t comes back
  // as an error, not wrapped round.
  if (error != std::errc() || end != text.data() + text.size() || count < least || count > most) {
    throw UsageError("--" + name + " takes a number from " + std::to_string(least) + " to " +
                     std::to_string(most));
  }
  return count;
}

// Returns the path to assign, creating the TLS settings on first use. The other path stays empty
// until its own option arrives, and parse relies on that to notice a certificate without a key.
std::filesystem::path& tlsFile(SyncdOptions& options, bool certificate) {
  if (!options.server.tls) options.server.tls = TlsFiles{};
  return certificate ? options.server.tls->certificateChain : options.server.tls->privateKey;
}

// The spelling is case-sensitive. A bare --open-registration also ends here, with the "true" that
// split fills in.
bool parseSwitch(const std::string& name, const std::string& text) {
  if (text == "true" || text == "yes" || text == "1") return true;
  if (text == "false" || text == "no" || text == "0") return false;
  throw UsageError(name + " takes true or false");
}

void setOption(SyncdOptions& options, const std::string& name, const std::string& value) {
  if (name == "listen") {
    try {
      options.server.listen = ListenAddress::parse(value);
    } catch (const std::invalid_argument& bad) {
      // invalid_argument is a logic_error, which the runtime_error handler around the config file
      // in parse would not catch, so it is converted here for both sources.
      throw UsageError("--listen: " + std::string(bad.what()));
    }
  } else if (name == "data-dir") {
    options.storage.dataDir = value;
  } else if (name == "database") {
    options.storage.databaseUrl = value;
  } else if (name == "threads") {
    options.server.threads = parseCount(name, value, 1, 1024);
  } else if (name == "max-connections") {
    options.server.maxConnections = parseCount(name, value, 1, 1'000'000);
  } else if (name == "max-connections-per-address") {
    // Zero is accepted here, unlike for the two counts above, because it means no limit per
    // address.
    options.server.maxConnectionsPerAddress = parseCount(name, value, 0, 1'000'000);
  } else if (name == "tls-cert" || name == "tls-key") {
    tlsFile(options, name == "tls-cert") = value;
  } else if (name == "open-registration") {
    options.server.openRegistration = parseSwitch(name, value);
  } else {
    throw UsageError("unknown option --" + name);
  }
}

// The command-line options as name/value pairs, with --config removed and the positional words
// kept apart.
struct SplitArguments {
  std::vector<std::pair<std::string, std::string>> options;
  std::vector<std::string> words;
  std::optional<std::string> config;
};

SplitArguments split(const std::vector<std::string>& arguments) {
  SplitArguments split;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      split.words.push_back(argument);
      continue;
    }
    std::string name = argument.substr(2);
    // Stands for a switch given without a value; the branches below replace it when a value
    // follows.
    std::string value = "true";
    // Only the first equals sign separates, so --database=a=b gives the name database and the
    // value a=b. The value is copied out before resize cuts it off the name.
    if (const auto equals = name.find('='); equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
    } else if (name != "open-registration" && name != "help") {
      if (i + 1 == arguments.size()) throw UsageError("--" + name + " needs a value");
      // Steps past the value as well, so that the loop does not read it again as a word or an
      // option.
      value = arguments[++i];
    }
    if (name == "config") {
      // A repeated --config replaces the earlier path; one file is read, not several.
      split.config = value;
    } else {
      split.options.emplace_back(std::move(name), std::move(value));
    }
  }
  return split;
}

SyncdCommand commandOf(const std::vector<std::string>& words) {
  if (words.empty()) return SyncdCommand::serve;
  const auto found = kCommands.find(words.front());
  if (found == kCommands.end()) throw UsageError("unknown command " + words.front());
  // The count includes the command itself: link and unlink may be followed by a key, the others
  // stand alone.
  const std::size_t allowed =
      (found->second == SyncdCommand::link || found->second == SyncdCommand::unlink) ? 2 : 1;
  if (words.size() > allowed) throw UsageError("too many arguments");
  return found->second;
}

}  // namespace

SyncdOptions SyncdOptions::parse(const std::vector<std::string>& arguments) {
  // The local variable hides the function of the same name from its own initializer on, hence the
  // qualified call.
  const SplitArguments split = ::tickvale::syncd::split(arguments);
  SyncdOptions options;
  options.command = commandOf(split.words);
  if (split.words.size() == 2) options.key = split.words[1];
  if (split.config) {
    try {
      for (const auto& [name, value] : readConfigFile(*split.config)) {
        setOption(options, name, value);
      }
    } catch (const std::runtime_error& bad) {
      throw UsageError(bad.what());
    }
  }
  // The command line overrides the file, the storage included: a --database given there
  // replaces the file's data-dir instead of clashing with it.
  const bool storageGiven = std::any_of(
      split.options.begin(), split.options.end(),
      [](const auto& option) { return option.first == "data-dir" || option.first == "database"; });
  // Done once, before the loop, so that --data-dir and --database given together on the command
  // line still clash below.
  if (storageGiven) options.storage = StorageLocation{};
  for (const auto& [name, value] : split.options) {
    if (name == "help") {
      options.command = SyncdCommand::help;
    } else {
      setOption(options, name, value);
    }
  }
  // The two has_value results are equal when both places are given or neither is, and both cases
  // are refused. Help is exempt, so --help works without any storage.
  if (options.command != SyncdCommand::help &&
      options.storage.dataDir.has_value() == options.storage.databaseUrl.has_value()) {
    throw UsageError("give either --data-dir or --database");
  }
  // Checked after the merge, so the certificate may come from the file and the key from the
  // command line.
  const std::optional<TlsFiles>& tls = options.server.tls;
  if (tls && (tls->certificateChain.empty() || tls->privateKey.empty())) {
    throw UsageError("give both --tls-cert and --tls-key");
  }
  return options;
}

}  // namespace tickvale::syncd
