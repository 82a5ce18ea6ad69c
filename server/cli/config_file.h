#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tickvale::syncd {

// The settings of a configuration file, in its order: one "name = value" a line, with blank
// lines and lines starting with "#" skipped. The names are those of the long options. Throws
// std::runtime_error naming the line that is neither.
std::vector<std::pair<std::string, std::string>> readConfigFile(const std::filesystem::path& file);

}  // namespace tickvale::syncd
