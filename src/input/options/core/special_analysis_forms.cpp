/*
 * Fills, applies and checks the options of the special analyses through one form type. ValuesOf
 * maps an analysis kind to pointers into the stored settings, which lets the fill and the apply
 * share their code across kinds. Only the length variation converts units, has labels here and
 * depends on the thickness of null-material layers. Its closing check reads the store, not the
 * form, so the form must be applied first.
 */
#include "input/options/core/special_analysis_forms.h"

#include <algorithm>
#include <type_traits>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// SpecialAnalysisFamilyOf indexes this table by the enum value, so the rows must stay in the order
// of SpecialAnalysisKind.
const SpecialAnalysisFamily kFamilies[] = {
    {SpecialAnalysisKind::StrengthReduction, 232, 2050, 1590, 1591, 1592, 1593, 1594, 1595, 0.05,
     0.5},
    {SpecialAnalysisKind::Pushover, 236, 2051, 1600, 1601, 1602, 1603, 1604, 1605, 0.1, 0.5},
    {SpecialAnalysisKind::LengthVariation, 240, 0, 1617, 1618, 1619, 1620, 1616, 1615, 1.0, 1.0},
    {SpecialAnalysisKind::StiffnessMatrix, 266, 2058, 1726, 0, 0, 1727, 1730, 1729, 0.0, 0.0},
};

// Pointers into the settings rather than copies, so writing through them changes the store. They
// are pointers to const when the settings are const, which lets the fill use the same lookup
// without write access.
template <class Int, class Real>
struct Values {
  Int* Increments;
  Real* First;
  Real* Last;
  Int* LoadCase;
};

// The stored values of one analysis (First and Last null when it has none).
template <class Settings>
auto ValuesOf(Settings& s, SpecialAnalysisKind kind) {
  using Int = std::conditional_t<std::is_const_v<Settings>, const int, int>;
  using Real = std::conditional_t<std::is_const_v<Settings>, const double, double>;
  using V = Values<Int, Real>;
  switch (kind) {
    case SpecialAnalysisKind::StrengthReduction:
      return V{&s.StrengthReductionSteps, &s.StrengthReductionMinimum, &s.StrengthReductionMaximum,
               &s.StrengthReductionLoadCase};
    case SpecialAnalysisKind::Pushover:
      return V{&s.PushoverSteps, &s.PushoverMinimum, &s.PushoverMaximum, &s.PushoverLoadCase};
    case SpecialAnalysisKind::LengthVariation:
      return V{&s.LengthVariationSteps, &s.LengthVariationMinimum, &s.LengthVariationMaximum,
               &s.LengthVariationLoadCase};
    case SpecialAnalysisKind::StiffnessMatrix:
      // This analysis steps no first and last value; callers test First for null before they touch
      // either pointer.
      return V{&s.PileHeadStiffnessSteps, nullptr, nullptr, &s.PileHeadStiffnessLoadCase};
  }
  return V{nullptr, nullptr, nullptr, nullptr};
}

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

}  // namespace

const SpecialAnalysisFamily& SpecialAnalysisFamilyOf(SpecialAnalysisKind kind) {
  return kFamilies[static_cast<int>(kind)];
}

// Null when no family uses the dialog, so the result needs a test before use.
const SpecialAnalysisFamily* SpecialAnalysisFamilyOfDialog(int dialog) {
  for (const SpecialAnalysisFamily& f : kFamilies)
    if (f.Dialog == dialog) return &f;
  return nullptr;
}

SpecialAnalysisForm FillSpecialAnalysisForm(const ModelStore& store, const UnitTable& units,
                                            SpecialAnalysisKind kind) {
  const auto v = ValuesOf(store.Special, kind);
  const bool lengths = kind == SpecialAnalysisKind::LengthVariation;
  const double f = lengths ? units.LengthToDisplay : 1.0;
  SpecialAnalysisForm form;
  form.Increments = *v.Increments;
  if (v.First != nullptr) {
    form.SourceFirst = *v.First;
    form.SourceLast = *v.Last;
    form.First = *v.First * f;
    form.Last = *v.Last * f;
  }
  // At least one case is listed even when the store has none. This also keeps the upper limit of
  // the next clamp from falling below 1.
  const int cases = std::clamp(store.LoadCases.Count, 1, kMaxLoadCases);
  for (int c = 1; c <= cases; ++c)
    form.LoadCaseItems.push_back("Load Case " + Trimmed(IntegerToString(c, "(I3)")));
  // Only the shown selection is held to the list; the stored case changes when the form is
  // applied.
  form.LoadCase = std::clamp(*v.LoadCase, 1, cases);
  if (lengths) {
    const std::string unit = Trimmed(std::string(units.LengthLabel.View()));
    form.FirstLabel = "Minimum Pile Length (" + unit + ")";
    form.LastLabel = "Maximum Pile Length (" + unit + ")";
  }
  return form;
}

double NullMaterialThickness(const ModelStore& store) {
  double total = 0.0;
  const int n = std::clamp(store.Layers.Count, 0, kMaxLayers);
  for (int i = 1; i <= n; ++i) {
    const SoilLayer& layer = store.Layers(i);
    // Layers without a valid material set add nothing, and the test keeps the lookup below within
    // the table.
    if (layer.MaterialSet < 1 || layer.MaterialSet > kMaxMaterialSets) continue;
    if (PyModelIdOf(store.MaterialSets(layer.MaterialSet).Parameters) == 1)
      total += layer.Thickness;
  }
  return total;
}

void ApplySpecialAnalysisForm(const SpecialAnalysisForm& form, ModelStore& store,
                              const UnitTable& units, SpecialAnalysisKind kind) {
  const auto v = ValuesOf(store.Special, kind);
  const bool lengths = kind == SpecialAnalysisKind::LengthVariation;
  const double to = lengths ? units.LengthToDisplay : 1.0;
  const double from = lengths ? units.LengthFromDisplay : 1.0;
  *v.Increments = form.Increments;
  // Each end is compared with its source as it was shown, so editing one length leaves the other
  // exactly as stored. For kinds other than length variation both factors are 1.
  if (v.First != nullptr) {
    *v.First = form.First == form.SourceFirst * to ? form.SourceFirst : form.First * from;
    *v.Last = form.Last == form.SourceLast * to ? form.SourceLast : form.Last * from;
  }
  *v.LoadCase = form.LoadCase;
  // CheckLengthVariationOnClose compares against this stored total and does not recompute it.
  if (lengths) store.Special.LengthVariationNullThickness = NullMaterialThickness(store);
}

std::string CheckLengthVariationOnClose(const ModelStore& store, bool closeBox) {
  const SpecialAnalysisSettings& s = store.Special;
  const double lo = s.LengthVariationMinimum, hi = s.LengthVariationMaximum;
  // The smaller of the two: the first when it is not above the second.
  const double shorter = closeBox ? lo : (lo <= hi ? lo : hi);
  // With lengths entered as 20 and 10 and a null thickness of 15, the ordinary close compares 15
  // with 10 and refuses here. The close box compares 15 with 20, passes, and is refused by the
  // order check below.
  if (s.LengthVariationNullThickness > shorter)
    return "The total null soil layer thickness of " +
           Trimmed(IDoubleToString(s.LengthVariationNullThickness, "(F10.2)")) +
           " is greater than the pile length of " + Trimmed(IDoubleToString(shorter, "(F10.2)")) +
           ". Please modify before saving and closing the dialog.";
  // Written as a negation so that equal lengths are refused as well, and so is a comparison with
  // NaN.
  if (!(lo < hi))
    return "The minimum pile length is greater than the maximum pile length. Please modify before "
           "saving and closing the dialog.";
  return {};
}

}  // namespace quelmar
