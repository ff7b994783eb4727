#pragma once
// "Define Soil Layers": what the dialog shows (levels in m, SI) and the level
// arithmetic of its row buttons and its grid. The form carries the whole
// record of every layer, so that a layer's surcharge, p-multiplier and
// resistances move with it when rows are inserted or deleted.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// A layer with an absolute thickness at or below this counts as zero.
inline constexpr double kZeroLayerThickness = 1.0e-8;
inline constexpr double kAddedLayerThickness = 5.0;     // m, Add
inline constexpr double kInsertedLayerThickness = 1.0;  // m, Insert
inline constexpr const char* kZeroThicknessLayerText =
    "Soil layer with zero thickness is found. Please check the top and bottom levels of soil layers.";

struct SoilLayersForm {
  std::vector<SoilLayer> Layers;  // Layers[i - 1] is layer i; levels in m
  double WaterTableDepth = 0.0;   // m below the pile head
  double GroundLevel = 0.0;       // m, the top of layer 1
  int Correction = 1;             // SoilLayeringCorrection 1, 2 or 3

  int Count() const { return static_cast<int>(Layers.size()); }
  SoilLayer& Layer(int i) { return Layers[static_cast<std::size_t>(i - 1)]; }
  const SoilLayer& Layer(int i) const { return Layers[static_cast<std::size_t>(i - 1)]; }
};

// The levels a row of the grid holds, in m.
struct LayerLevels {
  double Top = 0.0;
  double Bottom = 0.0;
};

// Field states of Add, Insert and Delete (1 enabled, 2 read-only) for n
// layers; `locked` (results stored) makes all three read-only.
struct SoilLayerButtonStates {
  int Add = 1;
  int Insert = 1;
  int Delete = 1;
};
SoilLayerButtonStates GetSoilLayerButtonStates(int n, bool locked);

// The store's layers and site values; the ground level is the top of layer 1
// and every thickness is top minus bottom.
SoilLayersForm FillSoilLayersForm(const ModelStore& store);

// The material set a row's menu shows: the layer's set, the last set when
// the number is beyond the set count.
int ShownMaterialSet(int materialSet, int setCount);

// The zero-thickness refusal: the text above, then each layer of no
// thickness with its levels in display units ("Layer 3: top -6.000 m,
// bottom -6.000 m").
std::string ZeroThicknessLayerMessage(const SoilLayersForm& form, const UnitTable& units);

// Appends a layer 5 m thick below the last one. It takes the material set
// of the layer above (shown capped at the set count) with that layer's
// p-multiplier and resistances, and no surcharge.
void AddSoilLayerRow(SoilLayersForm& form, int setCount);

// Inserts a 1 m layer before row r; the layers from r down keep their
// thicknesses and move down 1 m. Before row 1 the new layer takes the set of
// the old layer 1 and the ground level stays; otherwise the set of the layer
// above.
void InsertSoilLayerRow(SoilLayersForm& form, int r);

// Removes row r; the rows below move up with their own levels until the
// boundary update closes the gap.
void DeleteSoilLayerRow(SoilLayersForm& form, int r);

// Takes the grid's levels (one pair per row, m) into the form under the
// collapse rule: a bottom at or above its top, or at or below the bottom of
// the next row, ends the pass and gives every deeper layer zero thickness at
// that level. Then the ground level is the top of layer 1 and every
// thickness is top minus bottom.
void UpdateSoilLayerBoundaries(SoilLayersForm& form, const std::vector<LayerLevels>& grid);

// Whether some layer has zero thickness.
bool HasZeroThicknessLayer(const SoilLayersForm& form);

// Pile longer than the soil: the last layer deepened so that the soil
// reaches 1.5 times the pile length. Returns whether it changed anything.
bool DeepenSoilUnderPile(SoilLayersForm& form, double pileLength);

// The sum of the section lengths of the store.
double TotalPileLength(const ModelStore& store);

// Writes the form into the store: layer count and records, water table,
// ground level and correction; `setPileTop` also sets the pile top level to
// the ground level (Apply and OK).
void ApplySoilLayersForm(const SoilLayersForm& form, ModelStore& store, bool setPileTop);

}  // namespace quelmar
