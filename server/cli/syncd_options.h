#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "http/server_settings.h"
#include "storage/storage_location.h"

namespace tickvale::syncd {

enum class SyncdCommand { serve, link, unlink, accounts, help };

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the command line asks for. A --config file is read first; options on the command line
// override it.
struct SyncdOptions {
  SyncdCommand command = SyncdCommand::serve;
  // The key given to link or unlink on the command line; read from standard input when absent.
  std::optional<std::string> key;
  StorageLocation storage;
  ServerSettings server;

  // arguments without the program name. Throws UsageError.
  static SyncdOptions parse(const std::vector<std::string>& arguments);
};

extern const char* const kSyncdUsage;

}  // namespace tickvale::syncd
