#pragma once
// Values typed in English units into the dialogs' number fields and grid
// cells, on the example project through the program's routers: what is
// stored must be the typed number times the unit table's factor for the
// quantity the field holds, and the dialog opened again shows the typed
// number. Which quantity each field holds is listed here once, by the unit
// table's names, so a field that converts with another quantity's factor
// (or the wrong way) fails; the coverage test checks that every number
// field of every template is listed or exempted with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/example_dialog_fixture.h"
#include "kit/gui/grids.h"
#include "model/model_store.h"
#include "model/unit_table.h"
#include "ui/close_box.h"

namespace quelmar::app_test {

// The kinds of quantity of the unit table.
enum class Quantity {
  kNone,  // dimensionless, an angle, a count: not converted
  kLength,
  kPileDimension,
  kForce,
  kLineLoad,  // force per length, also a strut's spring
  kMoment,    // also a rotational spring per radian
  kSpringModulus,
  kArea,
  kSecondMoment,
  kStress,
  kUnitWeight,  // also a stress per length
  kUnitWeightGradient,
  kCurvature,
  kConeResistance,
  kSleeveFriction,
  kPorePressure,
};

inline const char* QuantityName(Quantity q) {
  switch (q) {
    case Quantity::kNone: return "no unit";
    case Quantity::kLength: return "length";
    case Quantity::kPileDimension: return "pile dimension";
    case Quantity::kForce: return "force";
    case Quantity::kLineLoad: return "force per length";
    case Quantity::kMoment: return "moment";
    case Quantity::kSpringModulus: return "spring modulus";
    case Quantity::kArea: return "area";
    case Quantity::kSecondMoment: return "second moment of area";
    case Quantity::kStress: return "stress";
    case Quantity::kUnitWeight: return "unit weight";
    case Quantity::kUnitWeightGradient: return "unit weight per length";
    case Quantity::kCurvature: return "curvature";
    case Quantity::kConeResistance: return "cone resistance";
    case Quantity::kSleeveFriction: return "sleeve friction";
    case Quantity::kPorePressure: return "pore pressure";
  }
  return "?";
}

// The unit table's factor from a typed value to SI, by the quantity's name.
inline double FromDisplay(Quantity q, const UnitTable& u) {
  switch (q) {
    case Quantity::kNone: return 1.0;
    case Quantity::kLength: return u.LengthFromDisplay;
    case Quantity::kPileDimension: return u.PileDimensionFromDisplay;
    case Quantity::kForce: return u.ForceFromDisplay;
    case Quantity::kLineLoad: return u.LineLoadFromDisplay;
    case Quantity::kMoment: return u.MomentFromDisplay;
    case Quantity::kSpringModulus: return u.SpringModulusFromDisplay;
    case Quantity::kArea: return u.AreaFromDisplay;
    case Quantity::kSecondMoment: return u.SecondMomentFromDisplay;
    case Quantity::kStress: return u.StressFromDisplay;
    case Quantity::kUnitWeight: return u.UnitWeightFromDisplay;
    case Quantity::kUnitWeightGradient: return u.UnitWeightGradientFromDisplay;
    case Quantity::kCurvature: return u.CurvatureFromDisplay;
    case Quantity::kConeResistance: return u.ConeResistanceFromDisplay;
    case Quantity::kSleeveFriction: return u.SleeveFrictionFromDisplay;
    case Quantity::kPorePressure: return u.PorePressureFromDisplay;
  }
  return NAN;
}

// One number field of a dialog (column 0) or one column of a dialog's grid
// (control = the grid), with the quantity it holds. A field whose quantity
// depends on a choice in the dialog is listed once per choice (`variant`).
struct FieldUnit {
  int dialog, control, column;
  Quantity quantity;
  const char* variant;
};

// A dialog (control 0: all its fields), a field or a grid (column -1: all
// its columns) not typed here, and why.
struct FieldExemption {
  int dialog, control, column;
  const char* reason;
};

// One typed value: where, the quantity the list gives the field, what the
// store holds it in, and what the case needs before the dialog opens.
struct TypedCase {
  int dialog, mode;
  int control, column, row;  // column 0: an edit field
  Quantity quantity;
  const char* variant;
  const char* typed;
  std::function<double(const ModelStore&)> stored;
  std::function<void(ModelStore&)> before = nullptr;  // on the model, before opening
  int button = 0;  // what stores: 0 the button the close-box table names
};

class EnglishUnitsTest : public ExampleDialogTest {
 protected:
  // Opens a dialog as a user reaches it; a test file adds its own ways.
  virtual void OpenDialog(const TypedCase& c) {
    const DialogModule* m = FindDialogModule(ProgramDialogs(), c.dialog);
    ASSERT_NE(m, nullptr) << c.dialog;
    if (c.mode != 0) {
      ASSERT_TRUE(OpenDialogModule(c.dialog, c.mode));
      Dispatch();
    } else {
      ASSERT_TRUE(OpenForTest(*m));
    }
    ASSERT_TRUE(KitTest::DialogShown(c.dialog));
  }
  bool reopened_ = false;  // the dialog opens again to show what was stored

  // The button that stores what the dialog shows (OK, or the close box
  // where that is the dialog's only way).
  static int StoreButton(int dialog) {
    const CloseBoxRow* row = FindCloseBoxRow(dialog);
    return row != nullptr ? row->StoreButton : 0;
  }

  std::string Shown(const TypedCase& c) {
    return c.column == 0 ? KitTest::FieldText(c.dialog, c.control)
                         : KitTest::CellText(c.dialog, c.control, c.column, c.row);
  }

  // Types the case's value in English units, stores it, checks the SI value
  // against the unit table, and reads it back from the dialog opened again.
  void Run(const TypedCase& c) {
    SCOPED_TRACE(std::to_string(c.dialog) + " control " + std::to_string(c.control) + " column " +
                 std::to_string(c.column) + " (" + QuantityName(c.quantity) +
                 (c.variant[0] != '\0' ? std::string(", ") + c.variant : std::string()) + ") \"" +
                 c.typed + "\"");
    HideDialogs();
    UseUnits(kUnitsEnglish);
    if (c.before) c.before(*App().Store);
    // A failed assertion ends this case only: whether the dialog came up
    // says whether to go on.
    reopened_ = false;
    OpenDialog(c);
    if (!KitTest::DialogShown(c.dialog)) return;
    const double si = std::strtod(c.typed, nullptr) * FromDisplay(c.quantity, App().Units);
    // The value shown must differ from the typed one, or nothing is read.
    ASSERT_NE(Shown(c), c.typed);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    if (c.column == 0) {
      ASSERT_TRUE(KitTest::Type(c.dialog, c.control, c.typed));
    } else {
      ASSERT_TRUE(KitTest::EditCell(c.dialog, c.control, c.column, c.row, c.typed));
    }
    Dispatch();
    const int button = c.button != 0 ? c.button : StoreButton(c.dialog);
    ASSERT_NE(button, 0) << "no store button";
    PressRouted(c.dialog, button);
    Dispatch();
    for (std::size_t i = boxes; i < KitTest::MessageBoxes().size(); ++i)
      ADD_FAILURE() << "message: " << KitTest::MessageBoxes()[i].text;
    EXPECT_DOUBLE_EQ(c.stored(*App().Store), si);
    HideDialogs();
    reopened_ = true;
    OpenDialog(c);
    if (!KitTest::DialogShown(c.dialog)) return;
    const std::string shown = Shown(c);
    const double back = std::strtod(shown.c_str(), nullptr);
    EXPECT_NEAR(back, std::strtod(c.typed, nullptr), 1e-9 * std::fabs(back))
        << "shown again as \"" << shown << "\"";
    HideDialogs();
  }

  // Every case's field is listed with the case's quantity, and every listed
  // field of `dialogs` is typed by a case.
  static void ExpectListedAndTyped(const std::vector<TypedCase>& cases,
                                   const std::vector<FieldUnit>& listed,
                                   const std::vector<int>& dialogs) {
    const auto same = [](const FieldUnit& f, const TypedCase& c) {
      return f.dialog == c.dialog && f.control == c.control && f.column == c.column &&
             std::string(f.variant) == c.variant;
    };
    for (const TypedCase& c : cases) {
      bool found = false;
      for (const FieldUnit& f : listed) {
        if (!same(f, c)) continue;
        found = true;
        EXPECT_EQ(QuantityName(f.quantity), QuantityName(c.quantity))
            << c.dialog << " " << c.control << " " << c.column;
      }
      EXPECT_TRUE(found) << "not listed: " << c.dialog << " " << c.control << " " << c.column << " "
                         << c.variant;
    }
    for (const FieldUnit& f : listed) {
      bool area = false;
      for (int d : dialogs) area |= d == f.dialog;
      if (!area) continue;
      bool typed = false;
      for (const TypedCase& c : cases) typed |= same(f, c);
      EXPECT_TRUE(typed) << "listed, never typed: " << f.dialog << " " << f.control << " "
                         << f.column << " " << f.variant;
    }
  }
};

}  // namespace quelmar::app_test
