#pragma once
// A text cut to the room it has, the way a title, a path or a heading is
// cut on a page, a chart or a dialog: with a mark where characters were left
// out, measured by the caller in the font of the target it is drawn on.
#include <functional>
#include <string>
#include <string_view>

namespace quelmar {

// The marks a cut text carries: the printed report's three dots, and the
// single ellipsis (UTF-8) that the windows and charts use.
inline constexpr const char* kCutMark = "...";
inline constexpr const char* kEllipsisMark = "\xE2\x80\xA6";

// `text` as long as `measure` finds room for it within `room`: whole when it
// fits, else cut between whole characters with the cut mark in the gap (the
// blanks beside the mark dropped): at the end, or, with `cutAfter` >= 0, just
// after the text's first `cutAfter` bytes, keeping as much of its end as
// fits. Empty when not even the mark fits. `measure` gives a text's length
// in the units of `room`; `mark` is UTF-8.
std::string FitTextToRoom(std::string_view text, double room,
                          const std::function<double(std::string_view)>& measure, int cutAfter = -1,
                          std::string_view mark = kCutMark);

}  // namespace quelmar
