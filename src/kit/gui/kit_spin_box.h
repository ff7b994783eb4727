#pragma once
// Spin boxes that keep what the user typed. A plain Qt spin box drops a key
// it cannot place ("0x10" becomes "010"), reads a comma as a group separator
// ("1,5" becomes 15) and puts its old value back over text it cannot read,
// so a dialog never learns that the entry was bad. These take any text:
// text that is no number of the field stays shown, and the kit's reads
// report it as unreadable (error 12) so the dialog's check can name the
// field. A readable entry outside the range is refused and the spin shows
// its value again, as for any ranged field.
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>

#include <type_traits>
#include <utility>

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
  // outside the range (the spin goes back to it when the user leaves).
  bool Read(double& x) const {
    double typed = 0.0;
    x = static_cast<double>(this->value());
    if (!ReadSpinText(this->text(), kWhole, typed)) return false;
    if (typed >= static_cast<double>(this->minimum()) &&
        typed <= static_cast<double>(this->maximum()))
      x = typed;
    return true;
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
    unreadable_ = !ReadSpinText(text, kWhole, x);
    if (unreadable_) {
      typed_ = text;
      return this->value();
    }
    if (x < static_cast<double>(this->minimum()) || x > static_cast<double>(this->maximum()))
      return this->value();  // refused: the spin shows its value again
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
  mutable bool unreadable_ = false;
  mutable QString typed_;
};

using KitIntegerSpin = KitSpinBox<QSpinBox>;
using KitRealSpin = KitSpinBox<QDoubleSpinBox>;

}  // namespace quelmar::kit
