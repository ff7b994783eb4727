#pragma once
// The answer of a form check: whether the form may be stored, and when not,
// the message to show and where to put the focus.
#include <string>

#include "kit/base/cp1252.h"
#include "model/unit_table.h"

namespace quelmar {

struct PileFormCheck {
  bool Ok = true;
  std::string Message;  // CR LF between lines
  std::string Title;
  int Focus = 0;  // what the form names as the field to edit; 0 none

  static PileFormCheck Accepted() { return {}; }
  static PileFormCheck Refused(std::string message, std::string title, int focus = 0) {
    PileFormCheck c;
    c.Ok = false;
    c.Message = std::move(message);
    c.Title = std::move(title);
    c.Focus = focus;
    return c;
  }
};

// The shown value of a field back in SI: the stored value itself when the
// field came back as it was filled, so a formatted field never rounds it.
inline double StoredFromShown(double shown, double filled, double stored, double fromDisplay) {
  return shown == filled ? stored : shown * fromDisplay;
}

// A unit label as the kit shows it (single-byte text, "²" one byte).
inline std::string KitUnit(const UnitLabel& label) { return Utf8ToCp1252(label.Trimmed()); }

}  // namespace quelmar
