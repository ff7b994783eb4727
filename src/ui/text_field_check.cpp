/*
 * Reads each field through the kit in rule order, turns its unsupported characters into a refusal
 * message, and stops at the first message that is not empty.
 */
#include "ui/text_field_check.h"

#include "kit/base/single_byte_text.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

std::string TextRefusalText(const TextFieldRule& rule, std::string_view text) {
  const std::string outside = CharactersOutsideCp1252(text);
  if (outside.empty()) return {};
  return rule.Name + " holds characters that the project file cannot keep: " + outside +
         "\r\nPlease replace them.";
}

FieldRefusal CheckTextFields(std::span<const TextFieldRule> rules) {
  for (const TextFieldRule& rule : rules) {
    std::string text;
    WDialogGetString(rule.Control, text);
    std::string message = TextRefusalText(rule, text);
    if (message.empty()) continue;
    FieldRefusal r;
    r.Control = rule.Control;
    r.Message = std::move(message);
    return r;
  }
  // Reached when every field passed, and also when `rules` is empty.
  return {};
}

}  // namespace quelmar
