/*
 * Edits two series of depth-value pairs through a form that is copied out of the settings and
 * back. FillUserDataForm takes one series from the settings, PutForm shows it, GetForm lays the
 * contents of the controls over a fresh copy, and ApplyUserDataForm stores that. Apply, OK and the
 * include check store the form, while a change of row count alters only the grid. A newly chosen
 * colour waits outside the form until one of the storing steps picks it up.
 */
#include "results/windows/user_data_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "results/plots/multiple_load_case_plot.h"
#include "results/windows/core/user_data_edits.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;

// The colour chosen in the dialog and not yet applied.
struct UserDataColourState {
  // PutForm sets this back to -1, so a colour chosen for one series does not pass to the other.
  int Colour = -1;  // -1: the stored one
};

// The result is held to 1 or 2 because the colour button uses it, less one, as an index into the
// sets. The dialog is left selected.
int ChosenSeries() {
  int s = 1;
  WDialogSelect(kUserAnalysisDataDialog);
  WDialogGetMenu(kUserDataSeriesList, s);
  return std::clamp(s, 1, 2);
}

// The grid gets its row count before its cells are written; grid rows count from 1, the arrays
// from 0.
void PutGrid(const UserDataForm& f) {
  WDialogSelect(kUserAnalysisDataDialog);
  WGridRows(kUserDataGrid, f.Rows);
  WGridColourLines(kUserDataGrid, kGridLines);
  for (int r = 1; r <= f.Rows; ++r) {
    WGridPutCellDouble(kUserDataGrid, 1, r, f.Depth[static_cast<std::size_t>(r - 1)]);
    WGridPutCellDouble(kUserDataGrid, 2, r, f.Value[static_cast<std::size_t>(r - 1)]);
  }
}

void PutForm(DialogContext& ctx, const UserDataForm& f) {
  const UserDataSeries& data = UserData(ctx.Settings);
  std::vector<std::string> names;
  for (const UserDataSet& s : data.Sets) names.push_back(s.Name.Trimmed());
  WDialogSelect(kUserAnalysisDataDialog);
  WDialogPutMenu(kUserDataSeriesList, names, 2, f.Series);
  WDialogPutMenu(kUserDataLineTypeCombo, LineTypeItems(), 2, f.LineTypeItem);
  WDialogPutInteger(kUserDataRowsSpin, f.Rows);
  WDialogPutString(kUserDataNameField, f.Name);
  PutGrid(f);
  WDialogSelect(kUserAnalysisDataDialog);
  WDialogPutCheckBox(kUserDataIncludeCheck, f.Include);
  WDialogColour(kUserDataColourLabel, f.Colour, f.Colour);
  WDialogPutInteger(kUserDataThicknessSpin, f.Thickness);
  WGridLabelColumn(kUserDataGrid, 1, UserDataDepthHeading(ctx.Store.Options.UnitSystem));
  ctx.Settings.Get<UserDataColourState>().Colour = -1;
}

// What the dialog holds now, for the series chosen in the list.
UserDataForm GetForm(DialogContext& ctx) {
  const UserDataSeries& data = UserData(ctx.Settings);
  // Starting from the stored series keeps the values that no control returns, such as the colour.
  UserDataForm f = FillUserDataForm(data, ChosenSeries());
  int rows = f.Rows;
  WDialogSelect(kUserAnalysisDataDialog);
  WDialogGetInteger(kUserDataRowsSpin, rows);
  ResizeUserDataRows(f, rows);
  WDialogGetString(kUserDataNameField, f.Name);
  WDialogGetCheckBox(kUserDataIncludeCheck, f.Include);
  WDialogGetInteger(kUserDataThicknessSpin, f.Thickness);
  WDialogGetMenu(kUserDataLineTypeCombo, f.LineTypeItem);
  const int gridRows = WInfoGrid(kUserDataGrid, 3);
  // The grid may still have the old number of rows when the spin has changed. With 10 rows in the
  // spin and 6 in the grid, 6 are read and rows 7 to 10 keep what the resized form holds.
  for (int r = 1; r <= std::min(f.Rows, gridRows); ++r) {
    WGridGetCellDouble(kUserDataGrid, 1, r, f.Depth[static_cast<std::size_t>(r - 1)]);
    WGridGetCellDouble(kUserDataGrid, 2, r, f.Value[static_cast<std::size_t>(r - 1)]);
  }
  const int chosen = ctx.Settings.Get<UserDataColourState>().Colour;
  // A packed colour is 0 or more, so -1 cannot be mistaken for one.
  if (chosen >= 0) f.Colour = chosen;
  return f;
}

DialogOutcome Open(DialogContext& ctx, int) {
  const UserDataSeries& data = UserData(ctx.Settings);
  WDialogLoad(kUserAnalysisDataDialog);
  PutForm(ctx, FillUserDataForm(data, data.Current));
  WDialogSelect(kUserAnalysisDataDialog);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

void RedrawPlot(DialogContext& ctx) {
  MultipleLoadCaseSources src{ctx.Store, ctx.Units, UserData(ctx.Settings),
                              ShowMinMaxLocation(ctx.Settings)};
  DrawMultipleLoadCasePlot(src);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kUserDataApplyButton: {
      const UserDataForm f = GetForm(ctx);
      ApplyUserDataForm(f, UserData(ctx.Settings));
      // Opening again refills the controls from the settings, so the series list shows a changed
      // name.
      return Open(ctx, 0);
    }
    case kCloseBox: return CloseBox(ctx, msg, Button);
    case kUserDataOkButton: {
      // The controls are read before the dialog is hidden, and the form is stored before the
      // redraw because the plot takes the series from the settings.
      const UserDataForm f = GetForm(ctx);
      WDialogSelect(kUserAnalysisDataDialog);
      WDialogHide();
      ApplyUserDataForm(f, UserData(ctx.Settings));
      RedrawPlot(ctx);
      return DialogOutcome::Done();
    }
    case kUserDataColourButton: {
      const UserDataSeries& data = UserData(ctx.Settings);
      int rgb = data.Sets[static_cast<std::size_t>(ChosenSeries() - 1)].Colour;
      WSelectColour(rgb, "User Data Color");
      // Any other way out of the colour chooser leaves the waiting colour as it was.
      if (WInfoDialog(15) != 1) return DialogOutcome::Done();
      ctx.Settings.Get<UserDataColourState>().Colour = rgb;
      WDialogSelect(kUserAnalysisDataDialog);
      WDialogColour(kUserDataColourLabel, rgb, rgb);
      return DialogOutcome::Done();
    }
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value2) {
    case kUserDataSeriesList: {
      UserDataSeries& data = UserData(ctx.Settings);
      const int s = ChosenSeries();
      // Remembered so that the next opening shows this series. The form is then filled from the
      // settings, which drops edits of the previous series that were not stored.
      data.Current = s;
      PutForm(ctx, FillUserDataForm(data, s));
      return DialogOutcome::Done();
    }
    case kUserDataRowsSpin: {
      // Only the grid follows; nothing is stored before Apply or OK.
      UserDataForm f = GetForm(ctx);
      int rows = f.Rows;
      WDialogSelect(kUserAnalysisDataDialog);
      WDialogGetInteger(kUserDataRowsSpin, rows);
      // The old row count must be read before PutGrid resizes the grid. Going from 6 to 9 rows,
      // rows 7 to 9 start at zero instead of showing values left in the form.
      const int shown = WInfoGrid(kUserDataGrid, 3);
      ResizeUserDataRows(f, rows);
      for (int r = shown + 1; r <= f.Rows; ++r) {
        f.Depth[static_cast<std::size_t>(r - 1)] = 0.0;
        f.Value[static_cast<std::size_t>(r - 1)] = 0.0;
      }
      PutGrid(f);
      return DialogOutcome::Done();
    }
    case kUserDataIncludeCheck: {
      // The check takes effect at once and stores the whole form with it, including other edits
      // and a waiting colour; the plot is not redrawn here.
      const UserDataForm f = GetForm(ctx);
      ApplyUserDataForm(f, UserData(ctx.Settings));
      return DialogOutcome::Done();
    }
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

const DialogModule& UserAnalysisDataDialog() {
  static const DialogModule module{
      .Dialog = kUserAnalysisDataDialog,
      .Name = "User Analysis Data",
      .Controls = {kUserDataGrid, kUserDataRowsSpin, kUserDataApplyButton, kUserDataNameField,
                   kUserDataIncludeCheck, kUserDataOkButton, kUserDataSeriesList,
                   kUserDataThicknessSpin, kUserDataColourButton, kUserDataColourLabel,
                   kUserDataLineTypeCombo},
      .Open = Open,
      .Button = Button,
      .Field = Field,
  };
  return module;
}

}  // namespace quelmar
