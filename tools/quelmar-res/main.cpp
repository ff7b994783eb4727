// QuelmarRes RESULTS.Out WORKBOOK.xlsx: turns the program's results text file
// into a workbook. Exit status 0 done, 1 wrong arguments, 2 the results file
// cannot be read or is not sound (nothing is written), 3 the workbook could
// not be written (an older one stays as it was). A failure is one line on
// the error output.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "results_reader.h"
#include "workbook_writer.h"

namespace {

constexpr int kDone = 0;
constexpr int kUsage = 1;
constexpr int kBadResults = 2;
constexpr int kNotWritten = 3;

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "QuelmarRes: %s\n", message.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) return Fail(kUsage, "usage: QuelmarRes RESULTS.Out WORKBOOK.xlsx");
  const fs::path results = argv[1];
  const fs::path workbook = argv[2];
  const std::string name = results.string();

  std::error_code ec;
  if (!fs::is_regular_file(results, ec)) return Fail(kBadResults, name + ": no such file");
  auto size = fs::file_size(results, ec);
  if (ec || size > quelmar::kResultsMaxFileBytes)
    return Fail(kBadResults, name + ": not a Quelmar results file (too large)");
  std::ifstream in(results, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return Fail(kBadResults, name + ": cannot be read");

  quelmar::ResultsReadOutcome read = quelmar::ReadResultsText(bytes);
  if (!read.ok) {
    std::string where = read.line > 0 ? ": line " + std::to_string(read.line) : std::string();
    return Fail(kBadResults, name + where + ": " + read.reason);
  }
  // The library reports its own failures on the error output as well; ours
  // is the one line the export shows.
  std::fflush(stderr);
  int saved = dup(2);
  int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 2);
  std::string why = quelmar::WriteResultsWorkbook(read.contents, workbook);
  std::fflush(stderr);
  if (saved >= 0) dup2(saved, 2);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  if (!why.empty()) return Fail(kNotWritten, workbook.string() + ": " + why);
  return kDone;
}
