#pragma once
// The settings of the results charts that last while the program runs and
// are not saved: each record is held in the program's settings bag and
// reached through its one accessor. A new or opened project resets a few of
// their fields (ResetResultsPlotSettings). Also the read-back of the "Plot
// Selection" and "Plot Style" dialogs as plain operations on the records.
#include <array>
#include <vector>

#include "kit/base/fixed_text.h"
#include "model/model_store.h"
#include "ui/program_settings.h"

namespace quelmar {

inline constexpr int kChartSlots = 5;
inline constexpr int kMaxChartCount = 3;

// The output window's results plot.
struct ResultChartSettings {
  std::array<int, kChartSlots> ChartQuantity{1, 1, 1, 1, 1};  // slot c at [c - 1]
  int ChartCount = 3;                                         // 1..3 charts side by side
  int CurrentChart = 1;          // the chart the "Plot Selection" dialog shows
  int TabulatedLoadCase = 1;     // the load case of the results grid
  int ResultPlotTextScale = 10;  // ten times the text factor of the plot
  int SavedPlotPaneWidth = 1;    // pixels of the plot when the window opened
  int SavedPlotPaneHeight = 1;
  int ClickedChartPanel = 0;  // chart under the last right click; 0 before any

  int Quantity(int chart) const {
    return chart >= 1 && chart <= kChartSlots ? ChartQuantity[chart - 1] : 1;
  }
  // The chart a right-click command acts on (chart 1 before any click).
  int ClickedChart() const { return ClickedChartPanel >= 1 ? ClickedChartPanel : 1; }
};

// Line type and thickness per chart slot of the older "Plot Style" dialog.
struct PlotStyleSettings {
  std::array<int, kMaxChartCount> LineType{1, 1, 1};
  std::array<int, kMaxChartCount> Thickness{2, 2, 2};
};

inline constexpr int kMaxUserDataPoints = 500;

struct UserDataSet {
  int PointCount = 2;
  FixedText<64> Name{"User Data"};
  int Include = 0;
  int Thickness = 1;
  int LineType = 1;       // 1-based item of the line-type list
  int Colour = 0xFF0000;  // blue
  std::vector<double> Depth = std::vector<double>(kMaxUserDataPoints, 0.0);
  std::vector<double> Value = std::vector<double>(kMaxUserDataPoints, 0.0);
};

// Two series typed by the user, drawn over the multiple-load-case plot.
struct UserDataSeries {
  std::array<UserDataSet, 2> Sets;  // series s at [s - 1]
  int Current = 1;
};

struct MinMaxLocationSetting {
  int ShowMinMaxLocation = 0;
};

// The curve of the output dialog's chart against pile length.
struct OutputDialogLineStyle {
  int OutputDialogLineColour = 0xFF0000;  // blue
  int OutputDialogLineThickness = 3;
};

// Depth at the bottom, depth at the top, value at the right end and at the
// left end of the last chart against pile length, for the cursor read-out.
struct CursorReadoutRange {
  std::array<float, 4> Values{};
};

inline ResultChartSettings& ResultChart(ProgramSettings& s) { return s.Get<ResultChartSettings>(); }
inline PlotStyleSettings& PlotStyle(ProgramSettings& s) { return s.Get<PlotStyleSettings>(); }
inline UserDataSeries& UserData(ProgramSettings& s) { return s.Get<UserDataSeries>(); }
inline int& ShowMinMaxLocation(ProgramSettings& s) {
  return s.Get<MinMaxLocationSetting>().ShowMinMaxLocation;
}
inline OutputDialogLineStyle& OutputDialogLine(ProgramSettings& s) {
  return s.Get<OutputDialogLineStyle>();
}
inline CursorReadoutRange& CursorReadout(ProgramSettings& s) { return s.Get<CursorReadoutRange>(); }

// What a new project or an opened file resets: chart quantities 1..4 to
// 1, 3, 4, 5; plot style types 0 and thicknesses 2; the user series names;
// the output dialog's line blue and 3 wide. The rest stays.
void ResetResultsPlotSettings(ProgramSettings& settings);

// A tabulated load case past the project's load cases (another project was
// opened) becomes 1.
void HoldTabulatedLoadCase(ResultChartSettings& chart, int loadCaseCount);

// --- "Plot Selection" (267) and "Plot Style" (239) --------------------------------

// Combo item (1 solid, 2 dashed) shown for a stored line type: every broken
// type shows as the dashed item.
int LineTypeComboItem(int lineType);
// The line type after the combo was read back as `item`: changed only when
// the item differs from what the stored type shows.
int LineTypeFromComboItem(int item, int lineType);

// What dialog 267 holds when its OK is pressed.
struct PlotSelectionReadBack {
  int Chart = 1;         // list 1648
  int LoadCase = 1;      // list 1650
  int LineTypeItem = 1;  // combo 1614
  int Thickness = 2;     // spin 1613
  int ChartCount = 3;    // spin 1651
};
void ApplyPlotSelection(const PlotSelectionReadBack& read, int loadCaseCount,
                        ResultChartSettings& chart, LoadCaseLineStyleTable& styles);

// What dialog 239 holds when "Apply" or its close box is pressed.
struct PlotStyleReadBack {
  int LineTypeItem = 1;    // combo 1614
  int Thickness = 2;       // spin 1613
  double Minimum = 0.0;    // field 1707
  double Maximum = 0.0;    // field 1708, read and not used
  double Increment = 0.0;  // field 1709
};
// For chart `chart` (0 counts as 1) and load case `loadCase` (0 the default
// entry): the slot's style and seven levels minimum + j increment of the
// chart's quantity.
void ApplyPlotStyle(const PlotStyleReadBack& read, int chart, int loadCase,
                    const ResultChartSettings& chartSettings, PlotStyleSettings& style,
                    ResultAxisLevelTable& levels);

}  // namespace quelmar
