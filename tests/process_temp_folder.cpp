// Every test program works in a temporary folder of its own: made when the
// program starts, named to the program through TMPDIR (which the standard
// library, Qt and the programs a test starts all follow), and removed with
// everything in it when the program ends. Run whole or case by case, the
// suite leaves nothing in the system's temporary folder, and no two programs
// meet in it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProcessTempFolder {
 public:
  ProcessTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quelmar-tests-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;  // the system's folder then, as before
    path_ = pattern;
    owner_ = ::getpid();
    ::setenv("TMPDIR", path_.c_str(), 1);
  }
  ~ProcessTempFolder() {
    // A forked child that ends through exit() must not take its parent's folder.
    if (path_.empty() || ::getpid() != owner_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProcessTempFolder(const ProcessTempFolder&) = delete;
  ProcessTempFolder& operator=(const ProcessTempFolder&) = delete;

 private:
  std::string path_;
  pid_t owner_ = 0;
};

const ProcessTempFolder kProcessTempFolder;

}  // namespace
