#pragma once
// The options of the four special analyses (strength reduction, pushover,
// pile length variation, pile-head stiffness matrix): increments, the first
// and last value of the stepped quantity, the load case, and the closing
// checks of the length variation.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

enum class SpecialAnalysisKind { StrengthReduction, Pushover, LengthVariation, StiffnessMatrix };

struct SpecialAnalysisFamily {
  SpecialAnalysisKind Kind;
  int Dialog;
  int Icon;                               // 0 none
  int Increments, First, Last, LoadCase;  // field ids; First/Last 0 when none
  int Ok, Apply;
  double FirstLow, LastLow;  // lower bounds
};
const SpecialAnalysisFamily& SpecialAnalysisFamilyOf(SpecialAnalysisKind kind);
const SpecialAnalysisFamily* SpecialAnalysisFamilyOfDialog(int dialog);

struct SpecialAnalysisForm {
  int Increments = 1;
  double First = 0.0, Last = 0.0;              // display units (lengths) or factors
  double SourceFirst = 0.0, SourceLast = 0.0;  // as stored
  int LoadCase = 1;                            // shown selection, held to the count
  std::vector<std::string> LoadCaseItems;
  std::string FirstLabel, LastLabel;  // length variation only
};

SpecialAnalysisForm FillSpecialAnalysisForm(const ModelStore& store, const UnitTable& units,
                                            SpecialAnalysisKind kind);
// Stores the form; the length variation also recomputes the null-material
// thickness.
void ApplySpecialAnalysisForm(const SpecialAnalysisForm& form, ModelStore& store,
                              const UnitTable& units, SpecialAnalysisKind kind);

// Total thickness of the layers whose material set is the null material.
double NullMaterialThickness(const ModelStore& store);

// The closing checks of the length variation: empty when the dialog may
// close, else the message. closeBox: the first check takes the minimum
// length alone.
std::string CheckLengthVariationOnClose(const ModelStore& store, bool closeBox);
inline constexpr const char* kLengthVariationTitle = "Pile Length Variation Input";

}  // namespace quelmar
