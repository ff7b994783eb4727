/*
 * Stores a range on a control's record and passes it, or a text length, on to the Qt widget behind
 * it where the control's kind has such a limit.
 */
#include "kit/gui/field_ranges.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "kit/gui/kit_internal.h"

namespace quelmar {

namespace {

void SetRange(int ctl, double lo, double hi, bool integer) {
  kit::Control* c = kit::CurrentControl(ctl);
  if (c == nullptr) return;
  c->hasRange = true;
  c->lo = lo;
  c->hi = hi;
  // Only a text field changes type; one that is already integer or real keeps its type, whichever
  // routine sets the range.
  if (c->type == kit::FieldType::kText)
    c->type = integer ? kit::FieldType::kInteger : kit::FieldType::kReal;
  // The casts cut fractions off, so 0.5..9.9 becomes 0..9.
  if (c->kind == kit::CtlKind::kSpin)
    static_cast<QSpinBox*>(c->widget)->setRange(static_cast<int>(lo), static_cast<int>(hi));
  if (c->kind == kit::CtlKind::kDoubleSpin)
    static_cast<QDoubleSpinBox*>(c->widget)->setRange(lo, hi);
}

}  // namespace

void WDialogRangeDouble(int ctl, double lo, double hi) { SetRange(ctl, lo, hi, false); }
void WDialogRangeInteger(int ctl, int lo, int hi) { SetRange(ctl, lo, hi, true); }

bool WDialogGetRange(int ctl, double& lo, double& hi) {
  kit::Control* c = kit::CurrentControl(ctl);
  // Spins answer false here too, and lo and hi are then left untouched.
  if (c == nullptr || !c->hasRange || c->kind != kit::CtlKind::kEdit) return false;
  lo = c->lo;
  hi = c->hi;
  return true;
}

void WDialogFieldLength(int ctl, int n) {
  kit::Control* c = kit::CurrentControl(ctl);
  if (c == nullptr) return;
  if (c->kind == kit::CtlKind::kEdit) static_cast<QLineEdit*>(c->widget)->setMaxLength(n);
}

}  // namespace quelmar
