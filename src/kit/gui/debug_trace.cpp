/*
 * Turns each trace call into one line of text and passes it to a single writer, which records it
 * in test mode and otherwise appends it to a file that stays open between calls.
 */
#include "kit/gui/debug_trace.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"
#include "kit/gui/kit_internal.h"

namespace quelmar {

namespace {

std::FILE* TraceFile() {
  static std::FILE* file = nullptr;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so if no name can be opened the null result stays and later lines
    // are dropped without another try.
    tried = true;
    // In the kit's own folder: never over a file of the user's folder.
    std::error_code ec;
    const std::filesystem::path folder = kit::AppDataFolder();
    std::filesystem::create_directories(folder, ec);
    for (const char* name : {"debug", "debug.txt", "debug.dat"}) {
      file = std::fopen((folder / name).string().c_str(), "wb");
      if (file != nullptr) break;
    }
  }
  return file;
}

void TraceLine(const std::string& line) {
  kit::KitState& s = kit::State();
  if (s.test.active) {
    s.test.traceLines.push_back(line);
    return;
  }
  if (std::FILE* f = TraceFile()) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fwrite("\r\n", 1, 2, f);
    // Flushed per line, so the lines written so far outlast a crash of the program.
    std::fflush(f);
  }
}

std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out.push_back(c);
  return out;
}

}  // namespace

void WDebugTrace(std::string_view label, long long n) {
  TraceLine(std::string(TrimBlanks(label)) + "=" + std::to_string(n));
}

void WDebugText(std::string_view text) { TraceLine(std::string(text)); }

void WDebugReal(std::string_view label, double x) {
  // Only the number loses its blanks; those inside the label stay.
  TraceLine(std::string(TrimBlanks(label)) + "=" + WithoutBlanks(FormatRealField(x, "(G15.5E2)")));
}

}  // namespace quelmar
