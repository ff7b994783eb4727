#pragma once
// A folder of its own for the files a run writes (interim input file, log,
// listing, the saved project), removed with everything in it at the end.
// The process id keeps tests that CTest runs side by side apart.
#include <filesystem>
#include <string>
#include <system_error>

#include "process_temp_path.h"

namespace quelmar::runs_test {

struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& name) {
    path = ProcessTempPath("quelmar_runs_" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace quelmar::runs_test
