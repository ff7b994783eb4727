#pragma once
// Field bindings: a table of {control, form member, kind, edit descriptor,
// unit factor} rows, and one routine that puts a form into its dialog and one
// that reads it back. A dialog's glue then reads
//
//   constexpr FieldBinding<SoilLayersForm> kFields[] = {
//       {1433, &SoilLayersForm::WaterDepth, FieldKind::Double, "(F12.3)"}, ...};
//   PutFormFields(form, kFields, ctx.Units);   GetFormFields(form, kFields, ctx.Units);
//
// Forms normally hold display units already; a row with a factor holds SI in
// the form and shows member × factor (read back ÷ factor, and left exactly as
// it was when the field comes back unedited).
#include <span>
#include <string>
#include <variant>

#include "kit/gui/dialogs.h"
#include "model/unit_table.h"

namespace quelmar {

enum class FieldKind {
  Double,    // edit field with a number, shown with Format
  Integer,   // edit field or spin with a whole number
  Text,      // edit field, label or multi-line text
  CheckBox,  // 1 on, 0 off
  Menu,      // combo or list: the 1-based selected item (items are put apart)
  Radio,     // group starting at Control: the 1-based position of the set button
};

template <class Form>
struct FieldBinding {
  using Member = std::variant<double Form::*, int Form::*, std::string Form::*>;
  int Control = 0;
  Member Value;
  FieldKind Kind = FieldKind::Double;
  const char* Format = "";                 // edit descriptor of a Double, "" the field's own
  double UnitTable::*ToDisplay = nullptr;  // factor SI → display, nullptr when none
};

// The display value of a bound SI value, and back. Back gives `stored` itself
// when the shown value comes back as it was shown.
double ShownValue(double stored, double factor);
double StoredValue(double shown, double stored, double factor);

// Sets `stored` from a form value only when the user changed it since the
// fill: a formatted field never rounds the model. `filled` is the value the
// form had when it was filled (its snapshot), `fromDisplay` the unit factor.
void ApplyIfEdited(double shown, double filled, double& stored, double fromDisplay);

template <class Form>
void PutFormFields(const Form& form, std::span<const FieldBinding<Form>> rows,
                   const UnitTable& units) {
  for (const FieldBinding<Form>& b : rows) {
    const double factor = b.ToDisplay != nullptr ? units.*(b.ToDisplay) : 1.0;
    switch (b.Kind) {
      case FieldKind::Double:
        WDialogPutDouble(b.Control, ShownValue(form.*std::get<double Form::*>(b.Value), factor),
                         b.Format);
        break;
      case FieldKind::Integer:
        WDialogPutInteger(b.Control, form.*std::get<int Form::*>(b.Value));
        break;
      case FieldKind::Text:
        WDialogPutString(b.Control, form.*std::get<std::string Form::*>(b.Value));
        break;
      case FieldKind::CheckBox:
        WDialogPutCheckBox(b.Control, form.*std::get<int Form::*>(b.Value) == 1 ? 1 : 0);
        break;
      case FieldKind::Menu: break;  // the items and the selection are put with WDialogPutMenu
      case FieldKind::Radio: {
        const int k = form.*std::get<int Form::*>(b.Value);
        if (k >= 1) WDialogPutRadioButton(b.Control + k - 1);
        break;
      }
    }
  }
}

template <class Form>
void GetFormFields(Form& form, std::span<const FieldBinding<Form>> rows, const UnitTable& units) {
  for (const FieldBinding<Form>& b : rows) {
    const double factor = b.ToDisplay != nullptr ? units.*(b.ToDisplay) : 1.0;
    switch (b.Kind) {
      case FieldKind::Double: {
        double shown = 0.0;
        WDialogGetDouble(b.Control, shown);
        double& member = form.*std::get<double Form::*>(b.Value);
        member = StoredValue(shown, member, factor);
        break;
      }
      case FieldKind::Integer:
        WDialogGetInteger(b.Control, form.*std::get<int Form::*>(b.Value));
        break;
      case FieldKind::Text:
        WDialogGetString(b.Control, form.*std::get<std::string Form::*>(b.Value));
        break;
      case FieldKind::CheckBox:
        WDialogGetCheckBox(b.Control, form.*std::get<int Form::*>(b.Value));
        break;
      case FieldKind::Menu: WDialogGetMenu(b.Control, form.*std::get<int Form::*>(b.Value)); break;
      case FieldKind::Radio:
        WDialogGetRadioButton(b.Control, form.*std::get<int Form::*>(b.Value));
        break;
    }
  }
}

}  // namespace quelmar
