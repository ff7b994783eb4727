#pragma once
// The output window's results plot (a head line, a title and one to three
// depth-profile charts side by side) with its results grid, and its copies:
// the clipboard bitmap and a page of the printed report. The head line, the
// title and the foot end before the picture's right margin: a longer one is
// cut with "…" (the path at its start, so that the file's name stays).
#include <array>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "results/plots/core/plot_settings.h"

namespace quelmar {

struct ResultsPlotSources {
  ModelStore& Store;  // the count of plotted load cases is written back
  const UnitTable& Units;
  ResultChartSettings& Chart;
  std::string ProgramName;  // with the version, the plot's head line
  std::string ProgramVersion;
  std::string ProjectPath;  // the open project's path as shown, at the foot of the plot
};

// Draws the plot into picture 1030 of pane 185 for the load cases chosen in
// list 1507 of pane 189 and refills grid 1505 of pane 186 (headings and
// every column) for the tabulated load case. With no load case chosen it
// shows the program's message and changes nothing; returns whether it drew.
// During a hard copy the drawing goes to the page.
bool DrawResultsPlot(ResultsPlotSources& sources);

// The same plot into the current target (the Copy command's bitmap) with
// fixed title sizes; nothing is drawn, and false returned, when no load case
// is chosen, so the caller leaves the clipboard alone.
bool CopyResultsPlot(ResultsPlotSources& sources);

// The plot of the given load cases (in number order) into the whole of the
// current target, cleared first; the title block's sizes follow the text
// scale unless fixed (the copy's).
void DrawResultsPlotOf(ResultsPlotSources& sources, const std::vector<int>& loadCases,
                       bool fixedTitleSizes);

// One results page of the printed report: three charts of the given
// quantities for every load case inside x and y 0.1 .. 0.95 of the page,
// the legend after the third; the drawing target is left as it was.
void DrawReportResultsPlot(ResultsPlotSources& sources, const std::array<int, 3>& quantities);

// Grid 1505: headings, row labels and all 13 columns of the tabulated load case.
void FillResultGrid(const ModelStore& store, const UnitTable& units, int tabulatedLoadCase);

}  // namespace quelmar
