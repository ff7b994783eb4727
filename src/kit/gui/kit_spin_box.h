#pragma once
// Spin boxes that keep what the user typed. A plain Qt spin box drops a key
// it cannot place ("0x10" becomes "010"), reads a comma as a group separator
// ("1,5" becomes 15) and puts its old value back over text it cannot read,
// so a dialog never learns that the entry was bad. These take any text:
// text that is no number of the field stays shown, and the kit's reads
// report it as unreadable (error 12) so the dialog's check can name the
// field. A readable entry outside the range is refused as an edit field's
// is: it stays shown as typed, a read gives the spin's value with error
// kErrEntryOutOfRange, and the dialog hears of it as the focus leaves
// (HoldsEntryOutOfRange), so its check names the range.
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>

#include <type_traits>
#include <utility>

#include "kit/base/kit_error.h"
#include "kit/gui/gui_errors.h"

namespace quelmar::kit {

// The number a spin's text stands for, in the kit's number syntax with
// blanks only around it; false when it reads as none, or, with `whole`, as
// no whole number. An all-blank text reads as none.
bool ReadSpinText(const QString& text, bool whole, double& x);

template <class Base>
class KitSpinBox : public Base {
 public:
  using Value = decltype(std::declval<const Base&>().value());
  static constexpr bool kWhole = std::is_integral_v<Value>;

  explicit KitSpinBox(QWidget* parent = nullptr) : Base(parent) {
    // Values are shown as the kit writes numbers, whatever the user's locale.
    this->setLocale(QLocale::c());
  }

  // What the spin holds now: false when the text shown is no number of the
  // spin; else `x` is the entry, or the spin's value when the entry lies
  // outside the range (with error kErrEntryOutOfRange).
  bool Read(double& x) const {
    double typed = 0.0;
    x = static_cast<double>(this->value());
    if (!ReadSpinText(this->text(), kWhole, typed)) return false;
    if (Within(typed))
      x = typed;
    else
      RecordKitError(kErrEntryOutOfRange);
    return true;
  }

  // Whether the text shown is a number of the spin outside its range: an
  // entry refused and kept for the user to correct.
  bool HoldsEntryOutOfRange() const {
    double typed = 0.0;
    return ReadSpinText(this->text(), kWhole, typed) && !Within(typed);
  }

  // A value put by the program replaces whatever was typed.
  void Put(Value v) {
    unreadable_ = false;
    Base::setValue(v);
  }

 protected:
  QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }

  Value valueFromText(const QString& text) const override {
    double x = 0.0;
    // Text that is no number, or a number outside the range, stays shown.
    unreadable_ = !ReadSpinText(text, kWhole, x) || !Within(x);
    if (unreadable_) {
      typed_ = text;
      return this->value();
    }
    return static_cast<Value>(x);
  }

  QString textFromValue(Value v) const override {
    if (unreadable_ && v == this->value()) return typed_;
    return Base::textFromValue(v);
  }

  void stepBy(int steps) override {
    unreadable_ = false;
    Base::stepBy(steps);
  }

 private:
  bool Within(double x) const {
    return x >= static_cast<double>(this->minimum()) && x <= static_cast<double>(this->maximum());
  }

  mutable bool unreadable_ = false;
  mutable QString typed_;
};

using KitIntegerSpin = KitSpinBox<QSpinBox>;
using KitRealSpin = KitSpinBox<QDoubleSpinBox>;

}  // namespace quelmar::kit
