#pragma once
// A long free text written as report lines of limited width, broken between
// words where it can.
#include <string_view>

#include "reports/core/record_writer.h"

namespace quelmar {

// Writes the first 2000 characters of `text` (up to its last non-blank) as
// lines of at most `width` text characters, each behind 5 blanks; the first
// line carries `label` (trailing blanks dropped) and one blank before the
// text. A blank text, or a width below 1, writes nothing.
void WriteWrappedText(RecordWriter& out, std::string_view label, std::string_view text, int width);

}  // namespace quelmar
