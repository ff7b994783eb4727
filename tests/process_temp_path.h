#pragma once
// A name under the system's temporary folder that belongs to this test
// process alone: ctest runs the cases of one program side by side, each in
// its own process, so a fixed name would be written and removed by several
// of them at once.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quelmar {

inline std::filesystem::path ProcessTempPath(const std::string& stem,
                                             const std::string& extension = "") {
  return std::filesystem::temp_directory_path() /
         (stem + "_" + std::to_string(::getpid()) + extension);
}

}  // namespace quelmar
