#include "ui/number_field_check.h"

#include <cmath>
#include <cstdio>

#include "kit/base/kit_error.h"
#include "kit/base/text_scan.h"
#include "kit/base/trim_text.h"
#include "kit/base/field_states.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/field_ranges.h"
#include "kit/gui/grids.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/refused_entry.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

double ToDisplay(const NumberUnits& u, const UnitTable& units) {
  return u.ToDisplay != nullptr ? units.*(u.ToDisplay) : u.To;
}
double FromDisplay(const NumberUnits& u, const UnitTable& units) {
  return u.FromDisplay != nullptr ? units.*(u.FromDisplay) : u.From;
}

// A limit as the user reads it, in the field's display unit: a plain number
// ("0.00001", not "1e-05") and the unit's label after it.
std::string LimitText(double x, const NumberUnits& u, const UnitTable& units) {
  std::string text = InputLimitText(x);
  if (u.Label != nullptr) {
    const std::string label = (units.*(u.Label)).Trimmed();
    if (!label.empty()) text += " " + label;
  }
  return text;
}

std::string Subject(const NumberFieldRule& rule, int row, std::string_view rowName) {
  std::string s = rule.Name;
  if (row > 0) s += " of " + std::string(rowName) + " " + std::to_string(row);
  return s;
}

// Reads what the user typed: whether it was blank, whether it read as a
// number, and the SI value.
struct TypedNumber {
  bool Blank = false;
  bool Readable = true;
  double Si = 0.0;
};

TypedNumber Typed(const std::string& text, double shown, int error, const NumberFieldRule& rule,
                  const UnitTable& units) {
  TypedNumber t;
  t.Blank = TrimBlanks(text).empty();
  t.Readable = error == 0 && std::isfinite(shown);
  t.Si = shown * FromDisplay(rule.Units, units);
  return t;
}

}  // namespace

NumberProblem NumberValueProblem(const NumberFieldRule& rule, bool blank, bool readable,
                                 double si) {
  if (blank) return NumberProblem::kEmpty;
  if (!readable || std::isnan(si)) return NumberProblem::kNotNumber;
  if (std::fabs(si) > kLargestInput) return NumberProblem::kTooLarge;
  InputValueRule limits;
  limits.Low = rule.Low;
  limits.High = rule.High;
  limits.Limits = rule.Limits;
  limits.Integer = rule.Integer;
  return InputValuePasses(limits, si) ? NumberProblem::kNone : NumberProblem::kOutOfRange;
}

std::string FieldNameOfLabel(const std::string& label) {
  return label.substr(0, label.rfind(" ("));
}

std::string NumberRefusalText(const NumberFieldRule& rule, NumberProblem problem,
                              const UnitTable& units, int row, std::string_view rowName) {
  const std::string subject = Subject(rule, row, rowName);
  switch (problem) {
    case NumberProblem::kNone: return {};
    case NumberProblem::kEmpty: return subject + " must not be empty.";
    case NumberProblem::kNotNumber: return subject + " must be a number.";
    case NumberProblem::kTooLarge: return subject + " is too large.";
    case NumberProblem::kOutOfRange: break;
  }
  // A limit at the largest input is no limit a user needs to read; only an
  // overflow passes it, and that is refused as too large.
  const double toDisplay = ToDisplay(rule.Units, units);
  std::string low, high;
  if (std::fabs(rule.Low) < kLargestInput)
    low = ((rule.Limits & kAboveLow) != 0 ? "greater than " : "at least ") +
          LimitText(rule.Low * toDisplay, rule.Units, units);
  if (std::fabs(rule.High) < kLargestInput)
    high = ((rule.Limits & kBelowHigh) != 0 ? "less than " : "at most ") +
           LimitText(rule.High * toDisplay, rule.Units, units);
  std::string text = subject + " must be ";
  if (rule.Integer) text += "a whole number";
  if (low.empty() && high.empty()) return rule.Integer ? text + "." : subject + " is too large.";
  if (rule.Integer) text += " ";
  if (!low.empty() && !high.empty()) return text + low + " and " + high + ".";
  return text + low + high + ".";
}

FieldRefusal CheckNumberFields(std::span<const NumberFieldRule> rules, const UnitTable& units) {
  for (const NumberFieldRule& rule : rules) {
    // A field the dialog hides is not read in that state: nothing to refuse.
    if (WDialogGetFieldState(rule.Control) == kFieldHidden) continue;
    std::string text;
    WDialogGetString(rule.Control, text);
    InfoError();
    double shown = 0.0;
    WDialogGetDouble(rule.Control, shown);
    int error = InfoError();
    // An entry the user typed outside the field's own range (a value the
    // program put is not one).
    const bool outsideRange = error == kErrEntryOutOfRange;
    if (outsideRange) {
      // The field reads as its last value within the range; the check is
      // of the entry shown.
      std::string packed;
      for (char ch : text)
        if (ch != ' ' && ch != '\t') packed.push_back(ch);
      error = IStringToDouble(packed, shown) ? 0 : kErrBadChar;
      InfoError();
    }
    const TypedNumber t = Typed(text, shown, error, rule, units);
    NumberProblem problem = NumberValueProblem(rule, t.Blank, t.Readable, t.Si);
    NumberFieldRule refusing = rule;
    double lo = 0.0, hi = 0.0;
    if (problem == NumberProblem::kNone && outsideRange && WDialogGetRange(rule.Control, lo, hi)) {
      // Within the rule but outside the field's own range, which the field
      // no longer takes back as the focus leaves: refused with that range.
      const double from = FromDisplay(rule.Units, units);
      refusing.Low = lo * from;
      refusing.High = hi * from;
      refusing.Limits = kBothIncluded;
      problem = NumberProblem::kOutOfRange;
    }
    if (problem != NumberProblem::kNone) {
      FieldRefusal r;
      r.Control = rule.Control;
      r.Message = NumberRefusalText(refusing, problem, units);
      return r;
    }
  }
  return {};
}

FieldRefusal CheckGridRow(int grid, int row, std::span<const NumberFieldRule> columns,
                          const UnitTable& units, std::string_view rowName) {
  for (const NumberFieldRule& rule : columns) {
    std::string text;
    WGridGetCellString(grid, rule.Control, row, text);
    InfoError();
    double shown = 0.0;
    WGridGetCellDouble(grid, rule.Control, row, shown);
    const int error = InfoError();
    const TypedNumber t = Typed(text, shown, error, rule, units);
    const NumberProblem problem = NumberValueProblem(rule, t.Blank, t.Readable, t.Si);
    if (problem != NumberProblem::kNone) {
      FieldRefusal r;
      r.Control = grid;
      r.Row = row;
      r.Column = rule.Control;
      r.Message = NumberRefusalText(rule, problem, units, row, rowName);
      return r;
    }
  }
  return {};
}

FieldRefusal CheckGridNumbers(int grid, int rows, std::span<const NumberFieldRule> columns,
                              const UnitTable& units, std::string_view rowName) {
  for (int row = 1; row <= rows; ++row) {
    FieldRefusal r = CheckGridRow(grid, row, columns, units, rowName);
    if (r.Refused()) return r;
  }
  return {};
}

bool PassOrShowRefusal(const FieldRefusal& refusal, int dialog, std::string_view title) {
  if (!refusal.Refused()) return true;
  // What was refused, as typed: a field that takes back an entry outside its
  // range when the focus leaves it (to the message box) would otherwise show
  // the stored value again instead of the entry to correct.
  std::string typed;
  if (refusal.Row == 0) {
    WDialogSelect(dialog);
    WDialogGetString(refusal.Control, typed);
    InfoError();
  }
  ShowRefusal(refusal.Message, title, kMessageExclamation);
  WDialogSelect(dialog);
  if (refusal.Row > 0)
    WGridSetCell(refusal.Control, refusal.Column, refusal.Row);
  else
    WDialogSelectEntry(refusal.Control, typed);
  return false;
}

bool RefusalLeaves(const std::string& message, std::string_view title) {
  WMessageBox(kMessageOkCancel, kMessageExclamation, 1,
              message + "\r\nOK to correct it, Cancel to " + std::string(LeaveWords()) + ".",
              title);
  return WInfoDialog(15) != 1;
}

bool RefuseEntryLeftOutOfRange(const WindowMessage& msg, std::span<const NumberFieldRule> rules,
                               const UnitTable& units, std::string_view title) {
  if (msg.value3 != kFieldOutOfRange) return false;
  const int dialog = msg.win;
  // Left as the dialog hid (the close box answered "leave"): nothing to say.
  if (!WDialogVisible(dialog)) return true;
  for (const NumberFieldRule& rule : rules) {
    if (rule.Control != msg.value2) continue;
    WDialogSelect(dialog);
    PassOrShowRefusal(CheckNumberFields(std::span(&rule, 1), units), dialog, title);
    break;
  }
  return true;
}

bool NumberFieldsPass(std::span<const NumberFieldRule> rules, const UnitTable& units, int dialog,
                      std::string_view title) {
  WDialogSelect(dialog);
  return PassOrShowRefusal(CheckNumberFields(rules, units), dialog, title);
}

}  // namespace quelmar
