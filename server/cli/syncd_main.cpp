#include "cli/syncd_main.h"

#include <malloc.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "accounts/account_key.h"
#include "cli/open_file_limit.h"
#include "cli/shutdown_signal.h"
#include "cli/syncd_options.h"
#include "http/exchange_log.h"
#include "http/sync_http_server.h"
#include "storage/account_directory.h"
#include "storage/storage_failure.h"

namespace tickvale::syncd {
namespace {

constexpr int kFailure = 1;
constexpr int kUsageFailure = 2;

// Request bodies and reply pages of megabytes come and go on many threads. glibc's adaptive
// threshold soon serves such sizes from per-thread arenas, which keep them once freed: a peak of
// 380 MB under a hostile load that needs a fraction of it. Above a fixed threshold each large
// block is mapped on its own and returned when freed.
constexpr int kOwnMappingBytes = 1024 * 1024;

int serve(const SyncdOptions& options) {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  const ExchangeLog log(STDERR_FILENO);
  const auto pool = options.storage.open(options.server.threads);
  SyncHttpServer server(*pool, log, options.server);
  const ListenAddress bound = server.bind();
  if (const std::optional<std::string> shortfall =
          raiseOpenFileLimit(options.server.maxConnections)) {
    log.note(*shortfall);
  }
  // Before the server's threads start, which then leave the signals to the waiter.
  const ShutdownSignal shutdown([&server] { server.stop(); });
  log.note("listening on " + bound.toUrl(options.server.tls.has_value()) +
           (options.server.openRegistration ? " with open registration" : ""));
  server.serve();
  log.note("stopped");
  return 0;
}

// The accounts of the configured database, over one connection, for the operator's commands.
struct OperatorSession {
  explicit OperatorSession(const StorageLocation& storage)
      : pool(storage.open(1)), connection(pool->lease()), directory(*connection) {}

  // The order of these members matters: each is built from the one before it, and destruction runs
  // in reverse, so the lease is gone before its pool.
  std::unique_ptr<ConnectionPool> pool;
  ConnectionPool::Lease connection;
  AccountDirectory directory;
};

// The key from the command line, else the first line of standard input, so that it need not
// appear in the process list or the shell's history. Without the spaces, tabs and line ends
// around it, as the server reads it from a request's header: a key pasted with a trailing space
// or a CRLF line is the key that syncs.
std::string keyToLink(const SyncdOptions& options) {
  std::string key = options.key.value_or("");
  if (!options.key) std::getline(std::cin, key);
  constexpr const char* kAround = " \t\r\n";
  const std::size_t first = key.find_first_not_of(kAround);
  if (first == std::string::npos) return {};
  return key.substr(first, key.find_last_not_of(kAround) - first + 1);
}

int link(const SyncdOptions& options) {
  const AccountKey key = AccountKey::fromKey(keyToLink(options));
  // The form is checked before the storage is opened, so a malformed key ends with status 1
  // without touching the database.
  if (!key.isWellFormed()) {
    std::cerr << "tickvale-syncd: a key is at least " << AccountKey::kMinWellFormedLength
              << " characters of A-Z, a-z, 0-9, - and _\n";
    return kFailure;
  }
  OperatorSession session(options.storage);
  std::cout << (session.directory.link(key) ? "linked " : "already linked ") << key.logTag()
            << "\n";
  return 0;
}

int unlink(const SyncdOptions& options) {
  const AccountKey key = AccountKey::fromKey(keyToLink(options));
  OperatorSession session(options.storage);
  // A key that was not linked still gives status 0, so repeating the command does not fail.
  std::cout << (session.directory.unlink(key) ? "unlinked " : "not linked ") << key.logTag()
            << "\n";
  return 0;
}

int accounts(const SyncdOptions& options) {
  OperatorSession session(options.storage);
  const AccountCounts counts = session.directory.counts();
  std::cout << "accounts: " << counts.accounts << "\nreminders: " << counts.reminders << "\n";
  return 0;
}

int run(const SyncdOptions& options) {
  switch (options.command) {
    case SyncdCommand::serve:
      return serve(options);
    case SyncdCommand::link:
      return link(options);
    case SyncdCommand::unlink:
      return unlink(options);
    case SyncdCommand::accounts:
      return accounts(options);
    case SyncdCommand::help:
      std::cout << kSyncdUsage;
      return 0;
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return kUsageFailure;
}

}  // namespace

int runSyncd(int argc, char** argv) {
  SyncdOptions options;
  // Parsing has its own try block, so that the usage text and status 2 are kept for usage errors
  // and a failing command gives status 1.
  try {
    options = SyncdOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& bad) {
    std::cerr << "tickvale-syncd: " << bad.what() << "\n" << kSyncdUsage;
    return kUsageFailure;
  }
  try {
    return run(options);
  } catch (const std::exception& failure) {
    std::cerr << "tickvale-syncd: " << describeStorageFailure(failure) << "\n";
    return kFailure;
  }
}

}  // namespace tickvale::syncd
