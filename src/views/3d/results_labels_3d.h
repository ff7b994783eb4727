#pragma once
// The texts of the 3D results view: a value beside every diagram point, a
// depth beside every node, a level at every layer top and the axis names,
// each written where its scene vertex is projected. Node labels that would
// cover one another are thinned out where they are drawn; a depth always
// gives way to a value and never stands level with another node's value,
// so every value written reads beside its own node's depth.
#include <span>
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
// deflection, tiny) stored values, always for a rotation, and for a value
// below 1 that the decimals would leave with fewer than three significant
// digits.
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
  int Node = -1;  // 0-based node of a value or depth label; -1 for the others
  // Of a value: always drawn (moved sideways clear of the lines where they
  // would cross them), the values a user reads first, the pile head's, the
  // tip's and the largest and smallest. Of a depth: the head's and the
  // tip's, kept first among the depths.
  bool Extreme = false;
  // Written before its anchor, ending where the blanks would start: a
  // negative value stands on its own side of the pile, clear of its line.
  bool BeforeAnchor = false;
  // A node's depth: written on the side of the pile away from the node's
  // diagram point (where the tie from the pile to the point would cross
  // it), on the other side only where a line crosses that one; never moved
  // off its node and never kept in a value's place.
  bool Depth = false;
};

// Where a label's characters lie around its projected anchor (x, y), as
// fractions of the area: a character cell high, centred on y.
struct LabelBox {
  double Left = 0.0, Bottom = 0.0, Right = 0.0, Top = 0.0;
};
LabelBox Label3dBox(const Label3d& label, double x, double y);
bool BoxesOverlap(const LabelBox& a, const LabelBox& b);

// Which labels to draw, given their projected anchors: the extreme values
// (the head's and the tip's among them) and the labels that are no node's
// always; then every other value, then the head's and the tip's depth, then
// every other depth, each only where it covers none of the labels kept
// before it, so that a long pile's values stay readable instead of piling
// up along the diagram and no value is left out for a depth. No depth is
// drawn level with (its height meeting that of) another node's value.
std::vector<bool> VisibleLabels3d(const std::vector<Label3d>& labels, std::span<const double> xs,
                                  std::span<const double> ys);

// Every label of the view, in drawing order: node values, node depths,
// layer levels, axis names.
std::vector<Label3d> Results3dLabels(const ModelStore& store, const UnitTable& units,
                                     const Plot3dSettings& settings, int quantity,
                                     const Results3dScene& scene);

}  // namespace quelmar
