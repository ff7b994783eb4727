#pragma once
// A multi-line edit field that takes no more text than the model keeps.
class QPlainTextEdit;
class QString;

namespace quelmar::kit {

// The number of bytes a multi-line text takes in the kit's form: one a
// character, two a line break (CR LF).
int MultiEditKitLength(const QString& text);

// Keeps `edit` at most `maxBytes` long as the user types or pastes: what goes
// past the limit is cut off, the cursor staying where the typing was.
void LimitMultiEditLength(QPlainTextEdit* edit, int maxBytes);

}  // namespace quelmar::kit
