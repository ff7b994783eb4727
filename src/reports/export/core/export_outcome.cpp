/*
 * Judges an export from its traces and words the result for the user. A stamp of the target file
 * taken before the program starts and one taken after it ends go to WrittenSince, whose answer
 * ExportRunProblem weighs together with the ProgramRun. ScriptSetupProblem belongs before the
 * start. In both message functions an empty text means that nothing is wrong.
 */
#include "reports/export/core/export_outcome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "reports/export/core/export_programs.h"

namespace quelmar {

// An empty path, a failed stat and anything but a regular file, such as a folder, all give the
// default stamp with `exists` false.
FileStamp TakeFileStamp(std::string_view path) {
  FileStamp stamp;
  std::string_view trimmed = TrimBlanks(path);
  if (trimmed.empty()) return stamp;
  struct stat st;
  if (::stat(PathFromKitText(trimmed).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<std::uintmax_t>(st.st_size);
  // The cast comes before the multiplication so that the product is formed in 64 bits: 2 s and 5
  // ns give 2000000005.
  stamp.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.identity = static_cast<std::uint64_t>(st.st_ino);
  return stamp;
}

bool WrittenSince(const FileStamp& before, const FileStamp& after) {
  if (!after.exists || after.size == 0) return false;
  if (!before.exists) return true;
  // One difference is enough. Identity shows a file replaced under the same name, the time a
  // rewrite of equal length; a time that went backwards counts as well.
  return after.identity != before.identity || after.modified != before.modified ||
         after.size != before.size;
}

std::string FirstLines(std::string_view text, int count) {
  std::string out;
  int taken = 0;
  std::size_t at = 0;
  while (at <= text.size() && taken < count) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = TrimBlanks(text.substr(at, end - at));
    // Blanks can stand before the CR, so the line is trimmed once more after the CR is dropped.
    if (!line.empty() && line.back() == '\r') line = TrimBlanks(line.substr(0, line.size() - 1));
    if (!line.empty()) {
      if (taken > 0) out += "\r\n";
      out += line;
      ++taken;
    }
    at = end + 1;
  }
  return out;
}

// The order of the checks matters: a run that never started or was stopped can also hold exit
// status -1, and would be reported as a crash if the status were tested first.
std::string ExportRunProblem(const ProgramRun& run, std::string_view program, std::string_view what,
                             std::string_view file, bool written) {
  std::string name(TrimBlanks(program));
  if (!run.started)
    return "The program could not be started:\r\n" + name + "\r\n" + run.whyNotStarted;
  // The limit shown is 100 polls * 50 hundredths / 100 = 50 seconds.
  if (run.timedOut)
    return "The program did not finish within " +
           std::to_string(kExportPolls * kExportPollPause / 100) + " seconds and was stopped:\r\n" +
           name;
  if (run.exitStatus != 0) {
    std::string text = run.exitStatus < 0 ? "The program ended abnormally:\r\n" + name
                                          : "The program ended with exit status " +
                                                std::to_string(run.exitStatus) + ":\r\n" + name;
    std::string lines = FirstLines(run.errorOutput, 5);
    if (!lines.empty()) text += "\r\n\r\n" + lines;
    return text;
  }
  if (!written)
    return "The program ended without writing the " + std::string(what) + ":\r\n" +
           std::string(TrimBlanks(file));
  return {};
}

std::string ScriptSetupProblem(std::string_view interpreter, std::string_view valueName,
                               std::string_view script) {
  std::string_view path = TrimBlanks(interpreter);
  if (path.empty())
    return "No script interpreter is set: the registry file has no value " +
           std::string(valueName) + " under " + std::string(kScriptsRegistryKey) + ".";
  std::filesystem::path p = PathFromKitText(path);
  std::error_code ec;
  // With `ec` a file system error yields false instead of an exception, so it ends in this
  // message, as does a file without execute permission.
  if (!p.is_absolute() || !std::filesystem::is_regular_file(p, ec) ||
      ::access(p.c_str(), X_OK) != 0)
    return "The script interpreter was not found:\r\n" + std::string(path);
  if (!std::filesystem::is_regular_file(PathFromKitText(script), ec))
    return "The export script was not found:\r\n" + std::string(TrimBlanks(script));
  return {};
}

}  // namespace quelmar
