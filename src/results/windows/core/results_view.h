#pragma once
// The results view of the main window's ground-profile picture: the soil
// and pile against elevation with the deflection, moment and shear diagrams
// of the drawn load case. Its texts, steps and diagram values; values shown
// in the current units.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/core/model_view_options.h"

namespace quelmar {

// Depths and heights in metres as the store holds them; elevations too.
struct ResultsViewFrame {
  double Top = 0.0;     // pile top level T
  double Length = 0.0;  // L
  double H = 0.0;       // the soil, at least 1.5 L when thinner than the pile
  double S = 0.0;       // 1.25 H, the drawing's height
  double Step = 0.1;    // w of the elevation scale
};
ResultsViewFrame ResultsViewFrameOf(const ModelStore& store);

// The layer's strength line and p-y model line; the description block of
// the flags on (name, strength, model), joined by carriage returns.
std::string ResultsViewStrengthText(const PyMaterialSet& set, const UnitTable& units, int system);
std::string ResultsViewLayerText(const PyMaterialSet& set, const ModelViewDisplayOptions& o,
                                 const UnitTable& units, int system);

// The label step of a diagram: k c (k = 1..1000) nearest to 0.2 m, the
// smaller on a tie, doubled when whole steps fall short of m.
double DiagramLabelStep(double m, double c);

// The smallest and largest deflection of the whole deflection table (every
// load case and node, filled or not) in mm, or inches in English units.
std::pair<float, float> ResultsViewDeflectionExtremes(const ModelStore& store);

// One diagram of the drawn load case in display units. The deflection's
// extremes, and so its label step, are those of the whole table; the
// moment's and shear's those of the drawn load case.
struct ResultsDiagram {
  std::vector<float> Values;
  float Minimum = 0.0f, Maximum = 0.0f;
  double Step = 1.0;
  std::string AxisName;
};
// kind 1 deflection (mm / in), 2 moment, 3 shear.
ResultsDiagram ResultsViewDiagram(const ModelStore& store, const UnitTable& units, int loadCase,
                                  int kind);

// "Horizontal displacement - Maximum value = ... (mm) and Minimum value = ... (mm)".
std::string ResultsViewStatusText(const ResultsDiagram& deflection, int system);

// The five lines of the pile box and the three load texts (axial, lateral,
// moment) of the drawn load case.
std::string ResultsViewPileBox(const ModelStore& store, const UnitTable& units, int loadCase);
std::array<std::string, 3> ResultsViewLoadTexts(const ModelStore& store, const UnitTable& units,
                                                int loadCase);

}  // namespace quelmar
