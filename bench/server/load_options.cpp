/*
 * Reads the command line as name and value pairs into a LoadOptions that starts from the struct's
 * defaults, so an option left out keeps its default and one given twice takes the later value.
 * Counts go through atLeast, where std::stoi itself throws on text that starts with no number or
 * exceeds int.
 */
#include "load_options.h"

#include <algorithm>
#include <stdexcept>

namespace tickvale::syncd::bench {
namespace {

int atLeast(int least, const std::string& name, const std::string& text) {
  const int value = std::stoi(text);
  if (value < least) {
    throw std::invalid_argument(name + " must be at least " + std::to_string(least));
  }
  return value;
}

int positive(const std::string& name, const std::string& text) { return atLeast(1, name, text); }

}  // namespace

LoadOptions LoadOptions::parse(const std::vector<std::string>& arguments) {
  LoadOptions options;
  // Looked for anywhere and before the pairs are read, so --help wins even next to an invalid
  // option.
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
    options.help = true;
    return options;
  }
  // Stops before a name that has no value: with "--threads 4 --idle" it reads one pair, and the
  // leftover name is refused after the loop.
  for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    const std::string& value = arguments[i + 1];
    if (name == "--backend") {
      if (value != "sqlite" && value != "postgresql") throw std::invalid_argument(name);
      options.backend = value == "sqlite" ? Backend::sqlite : Backend::postgres;
    } else if (name == "--accounts") {
      options.accounts = positive(name, value);
    } else if (name == "--devices") {
      options.devicesPerAccount = positive(name, value);
    } else if (name == "--connections") {
      options.connections = positive(name, value);
    } else if (name == "--threads") {
      options.serverThreads = positive(name, value);
    } else if (name == "--changes") {
      options.changesPerExchange = positive(name, value);
    } else if (name == "--idle") {
      options.idleConnections = atLeast(0, name, value);
    } else if (name == "--seconds") {
      options.duration = std::chrono::seconds(positive(name, value));
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  if (arguments.size() % 2 != 0) throw std::invalid_argument("every option takes a value");
  return options;
}

}  // namespace tickvale::syncd::bench
