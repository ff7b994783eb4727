#pragma once
// How a started export program ended, whether the file it was to write is
// new, and what the user is told when it is not.
#include <cstdint>
#include <string>
#include <string_view>

namespace quelmar {

// What is known of a file at one moment; two stamps differ when the file
// was replaced or rewritten in between.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;   // nanoseconds of the file clock
  std::uint64_t identity = 0;  // the file system's number of the file
};
// The stamp of a path given as a kit text.
FileStamp TakeFileStamp(std::string_view path);
// Whether `after` is a file written since `before`: it exists, is not empty,
// and is not the same file unchanged.
bool WrittenSince(const FileStamp& before, const FileStamp& after);

// A program followed from its start to its end.
struct ProgramRun {
  bool started = false;
  std::string whyNotStarted;
  bool timedOut = false;  // still running after the wait, and stopped
  int exitStatus = -1;    // -1 for a crash or a stop
  std::string errorOutput;
};

inline constexpr int kExportPolls = 100;
inline constexpr int kExportPollPause = 50;  // hundredths of a second

// The first `count` non-blank lines of a program's error output, joined
// with CR LF.
std::string FirstLines(std::string_view text, int count);

// The message for a run that did not give the file: empty when it did
// (started, ended with status 0, and `written`: the file is new). `program`
// names what was started (its path), `what` the file it writes ("workbook",
// "document") and `file` its path.
std::string ExportRunProblem(const ProgramRun& run, std::string_view program, std::string_view what,
                             std::string_view file, bool written);

// Before a script starts: the interpreter (the registry's value
// `valueName`) must be set and be an executable file given by its full
// path, and the script must be there. Empty when all is well, else the
// message naming what is missing.
std::string ScriptSetupProblem(std::string_view interpreter, std::string_view valueName,
                               std::string_view script);

}  // namespace quelmar
