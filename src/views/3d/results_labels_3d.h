#pragma once
// The texts of the 3D results view: a value beside every diagram point, a
// depth beside every node, a level at every layer top and the axis names,
// each written where its scene vertex is projected.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/3d/plot3d_settings.h"
#include "views/3d/results_scene_3d.h"

namespace quelmar {

// The fixed-point format of d decimals: width 10 for 1..4, 15 for 5..9;
// d is held to 1..9.
std::string LabelNumberFormat(int decimals);

// "  " and the shown value of a node; exponent form for large (and, for a
// deflection, tiny) stored values, always for a rotation.
std::string NodeValueLabel(int quantity, double stored, const UnitTable& units,
                           const std::string& format);
// "  " and a node depth, never in exponent form.
std::string NodeDepthLabel(double depth, const UnitTable& units, const std::string& format);
// " ", a layer's top level and its unit, "  RL(m)" or "  RL(ft)".
std::string LayerLevelLabel(double level, const UnitTable& units, bool si,
                            const std::string& format);

struct Label3d {
  int Vertex = 0;  // the scene vertex the text stands at
  std::string Text;
  int Colour = 0;
  int Align = 0;  // 0 left, 1 centred
  bool Bold = false;
  float Width = 0.0f;  // character cell as fractions of the area
  float Height = 0.0f;
};

// Every label of the view, in drawing order: node values, node depths,
// layer levels, axis names.
std::vector<Label3d> Results3dLabels(const ModelStore& store, const UnitTable& units,
                                     const Plot3dSettings& settings, int quantity,
                                     const Results3dScene& scene);

}  // namespace quelmar
