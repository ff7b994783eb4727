#pragma once
// What the CPT Manager, the option dialog, the data editor, the data table
// and the file manager grid show, and what their buttons do to the store,
// without any dialog: lists, combos, switches, settings and grid contents.
#include <string>
#include <vector>

#include "cpt/cpt_status.h"
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr const char* kCptPlaceholder = "<<Click add button to import CPT file>>";

// The Manager's contents.
struct CptManagerView {
  std::vector<std::string> List;  // sounding names, or the placeholder
  int ListSelected = 1;
  std::vector<std::string> Combo;  // "None" and the names
  int ComboSelected = 1;           // the stored analysis selection + 1
  std::string PathLabel;           // source path of the list's sounding
  std::string OffsetLabel;         // "Distance of CPT testing top from pile head (m)"
  double Offset = 0.0;             // m
  bool HasSoundings = false;       // Delete, Edit, Display, Option, offset and combo on
  bool AddOn = true;               // off at ten soundings
};

// The Manager for the list entry `listSelected` (0: the last sounding).
CptManagerView FillCptManagerView(const ModelStore& store, const UnitTable& units,
                                  int listSelected = 0);

// Opening the Manager: every sounding's groundwater depth is the site's
// water table, below the sounding's top (CptGroundwaterDepth).
void CopySiteGroundwaterToSoundings(ModelStore& store);

// OK, Apply and close: the combo's entry e (1 = "None") becomes the analysis
// selection with the offset typed (display units; kept exact when unedited);
// with no soundings the selection is 0 and the offset stays. Refused with a
// message for a negative offset.
CptStatus ApplyCptManager(ModelStore& store, const UnitTable& units, int comboEntry,
                          double shownOffset, double filledOffset);

// The list entry to select after deleting entry k of `count` soundings.
int CptListEntryAfterDelete(int k, int count);

// The analysis combo's entry after deleting sounding k, for the entry
// `shown` the user left it on (1 = "None"): the same sounding, renumbered,
// and "None" when it was sounding k itself.
int CptAnalysisEntryAfterDelete(int shown, int k);

// The option dialog's form, SI units, for the sounding it was filled for.
struct CptOptionForm {
  int Sounding = 0;
  double GroundLevel = 0.0;       // the site's, shown only
  double GroundwaterDepth = 0.0;  // below the sounding's top, as interpreted; shown only
  double WaterUnitWeight = 0.0;
  double SoilUnitWeight = 0.0;
  double AreaRatio = 0.0;
  double AtmosphericPressure = 0.0;
  double Nkt = 0.0;
  int Averaging = 2;
  double DrillOutDepth = 0.0;
  int PlotLevels = 0;
};
CptOptionForm FillCptOptionForm(const ModelStore& store, int s);
std::vector<std::string> CptAveragingMenu();  // "1 Point", "3 Points", "5 Points"
std::string CptOptionLabel(int control, const UnitTable& units);  // labels with their units

// Stores the form into its sounding's settings and makes the sounding the
// current CPT again. Refused, with nothing stored, for settings the
// interpretation cannot use (the status carries the message).
CptStatus ApplyCptOptionForm(ModelStore& store, CptWorkingTable& working, const UnitTable& units,
                             const CptOptionForm& form);

// The data editor: the readings of one sounding as shown (display units).
struct CptEditForm {
  int Sounding = 0;
  std::string Name;
  std::vector<double> Depth, Qc, Fs, U2;  // shown values
};
CptEditForm FillCptEditForm(const ModelStore& store, const UnitTable& units, int s);
std::vector<std::string> CptEditHeadings(const UnitTable& units);  // columns 1..5

// Writes the name and every value that differs from what the fill showed
// back into the sounding the form was filled for; unedited values stay
// bit-identical. `shown` is the form as read back from the grid.
CptStatus ApplyCptEditForm(ModelStore& store, const UnitTable& units, const CptEditForm& filled,
                           const CptEditForm& shown);

// The data table of the current CPT: 13 values per reading.
struct CptDataTable {
  std::string Title;
  std::vector<std::string> Headings;      // 13
  std::vector<std::vector<double>> Rows;  // 13 values each; column 8 a whole number
};
CptDataTable MakeCptDataTable(const ModelStore& store, const CptWorkingTable& working,
                              const UnitTable& units);

// The file manager grid (up to ten rows of 4 cells) after its rows were set
// to the soundings held, and the removal of the last sounding.
std::vector<std::vector<std::string>> CptFileManagerRows(const ModelStore& store);
CptStatus RemoveLastCptRecord(ModelStore& store);

}  // namespace quelmar
