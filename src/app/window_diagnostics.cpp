/*
 * Two independent reports over the kit: one turns the last system error into a message box and
 * trace lines, the other walks the bitmap slots and traces their sizes and total.
 */
#include "app/window_diagnostics.h"

#include <string>

#include "kit/base/number_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/gui/choosers.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/os_services.h"

namespace quelmar {

namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void ReportLastWindowsError() {
  const int code = IOsLastError();
  std::string codeText = IntegerToString(code, "(I11)");
  // The I11 format right-justifies the number in 11 columns, so its leading blanks are dropped.
  codeText.erase(0, codeText.find_first_not_of(' '));
  std::string text;
  IOsErrorText(code, text);
  // Cutting before trimming also removes blanks that the cut leaves at the end.
  if (text.size() > 300) text.resize(300);
  text = TrimRight(text);
  WMessageBox(kMessageOk, 0, 1, "Error code : " + TrimRight(codeText) + "\r" + text,
              "Windows Error");
  WDebugTrace("IWINERROR", code);
  WDebugText(text);
}

void ListBitmapMemory() {
  WDebugText("*** Current bitmap dimensions");
  long long total = 0;
  for (int slot = 1; slot <= kBitmapSlotCount; ++slot) {
    const int width = WBitmapInfo(slot, 1);
    const int height = WBitmapInfo(slot, 2);
    if (width != 0 && height != 0) {
      WDebugTrace("Bitmap handle", slot);
      WDebugTrace("Bitmap width ", width);
      WDebugTrace("Bitmap height", height);
      // Four bytes a pixel, in 64 bits from the first factor: 1000 by 500 adds 2,000,000.
      total += 4LL * width * height;
    }
  }
  WDebugTrace("Total bitmap memory usage", total);
  WDebugText("*****************************");
}

}  // namespace quelmar
