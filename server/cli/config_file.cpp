/*
 * Reads a configuration file line by line into name and value pairs. Names are not checked here,
 * and a repeated one stays in the list twice.
 */
#include "cli/config_file.h"

#include <fstream>
#include <stdexcept>
#include <string_view>

namespace tickvale::syncd {
namespace {

// Dropping "\r" as well lets files with Windows line endings through.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> readConfigFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::pair<std::string, std::string>> settings;
  std::string line;
  // Counts skipped lines too, so the number in an error matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    // The first "=" splits: "a = b=c" gives "a" and "b=c", and "a =" an empty value.
    const auto equals = content.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                               ": expected \"name = value\"");
    }
    settings.emplace_back(trimmed(std::string_view(content).substr(0, equals)),
                          trimmed(std::string_view(content).substr(equals + 1)));
  }
  return settings;
}

}  // namespace tickvale::syncd
