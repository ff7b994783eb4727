#pragma once
// The check of text fields before a dialog stores them: the model keeps its
// texts as single Windows-1252 bytes, as the project file and the results
// file carry them, so a character without such a byte (an Arabic digit, a
// Greek letter, an emoji) is refused, naming the field and the characters,
// rather than stored in a form that other readers show garbled.
#include <span>
#include <string>

#include "ui/number_field_check.h"

namespace quelmar {

struct TextFieldRule {
  int Control = 0;
  std::string Name;  // as the refusal names it: "Project title"
};

// The refusal's text for `text` (a kit text), or "" when the field can keep it.
std::string TextRefusalText(const TextFieldRule& rule, std::string_view text);

// The fields of the current dialog, in the order of `rules`; the first one
// refused.
FieldRefusal CheckTextFields(std::span<const TextFieldRule> rules);

}  // namespace quelmar
