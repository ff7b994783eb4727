// One rule per input value, held alike by the dialogs, the project reader
// and the runs: for each rule of the table a value just outside it (and,
// where the low limit is excluded, the limit itself) is typed into the
// example project's dialog, which refuses it naming the field; and the same
// value in a project file is refused, by the reader or by the run, naming
// the item. A rule no case covers must say why.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/example_dialog_fixture.h"
#include "input/pile/pile_section_dialog.h"
#include "input/soil/core/py_model_layout.h"
#include "input/soil/soil_layers_dialog.h"
#include "kit/gui/kit_test.h"
#include "model/input_value_rules.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/run_checks.h"

namespace quelmar {
namespace {

using namespace input_rules;  // NOLINT: the table's own names

// Dialog and control ids of the cases (the dialogs' own headers name most).
constexpr int kSlopeDialog = 133, kSlopeField = 1078, kSlopeOk = 1247;
constexpr int kSettlementDialog = 201, kMsField = 1524, kKeField = 1525, kEbField = 1526,
              kSettlementOk = 1529;
constexpr int kSraDialog = 232, kSraLastField = 1592, kSraOk = 1594;
constexpr int kLengthDialog = 240, kLengthLastField = 1619, kLengthOk = 1616;
constexpr int kCptOption = 264, kCptAreaRatio = 1051, kCptPressure = 1053, kCptNkt = 1156,
              kCptOptionOkButton = 1681;
constexpr int kSettingDialog = 235, kMaxDeflectionField = 1158, kToleranceField = 1159,
              kSettingOk = 1599;
constexpr int kSandSet = 6, kClaySet = 2;  // the example's layers 1 and 2

int MaterialField(MaterialRow row) { return RowControls(row).Field; }

struct RuleCase {
  const char* what;
  const InputValueRule* rule;
  // Where a user types it (dialog 0: the value has no field of its own).
  int dialog, field, button, set;
  double outside;  // SI, just outside the rule
  const char* fieldName;
  void (*change)(ModelStore&, double);
  const char* itemName;
  bool notInFile = false;  // the file keeps no such value: the run checks the model
};

const std::vector<RuleCase>& Cases() {
  static const std::vector<RuleCase> cases = {
      {"section length", &kSectionLength, kPileSectionDialog, kSectionLengthField, kSectionOkButton,
       0, -0.001, "Section Length", [](ModelStore& s, double v) { s.Sections(1).Length = v; },
       "the length of pile section 1"},
      {"elastic modulus", &kElasticModulus, kPileSectionDialog, kModulusField, kSectionOkButton, 0,
       -1.0, "Young's Modulus, E",
       [](ModelStore& s, double v) { s.Sections(1).ElasticModulus = v; },
       "the elastic modulus of pile section 1"},
      {"section Poisson's ratio", &kSectionPoissonsRatio, kPileSectionDialog, kPoissonsRatioField,
       kSectionOkButton, 0, 0.51, "Poisson's Ratio",
       [](ModelStore& s, double v) { s.Sections(1).PoissonsRatio = v; },
       "Poisson's ratio of pile section 1"},
      {"diameter", &kSectionDimension, kPileSectionDialog, kDimensionFields[0], kSectionOkButton, 0,
       -0.1, "Diameter, D", [](ModelStore& s, double v) { s.Sections(1).Dimensions(1) = v; },
       "the diameter of pile section 1"},
      {"water table", &kWaterTableDepth, kSoilLayersDialogId, kSoilLayersWaterDepth, kSoilLayersOk,
       0, -0.5, "Depth of water table below pile head",
       [](ModelStore& s, double v) { s.Site.WaterTableDepth = v; },
       "the depth of the water table below the pile head"},
      {"ground slope", &kSlopeAngle, kSlopeDialog, kSlopeField, kSlopeOk, 0, 45.5, "Ground slope",
       [](ModelStore& s, double v) { s.Site.GroundSlope = v; }, "the ground slope"},
      {"Ms", &kFlexibilityFactorMs, kSettlementDialog, kMsField, kSettlementOk, 0, -1.0,
       "Flexibility factor, Ms",
       [](ModelStore& s, double v) { s.Settlement.FlexibilityFactorMs = v; },
       "the pile flexibility factor Ms"},
      {"Ke", &kEffectiveLengthKe, kSettlementDialog, kKeField, kSettlementOk, 0, 1e300,
       "Effective length coefficient, Ke",
       [](ModelStore& s, double v) { s.Settlement.EffectiveLengthCoefficientKe = v; },
       "the effective length coefficient Ke"},
      {"Eb", &kBaseStiffnessEb, kSettlementDialog, kEbField, kSettlementOk, 0, -1.0,
       "Base stiffness, Eb", [](ModelStore& s, double v) { s.Settlement.BaseStiffnessEb = v; },
       "the soil stiffness at the pile base Eb"},
      {"strength reduction factor", &kSpecialFactor, kSraDialog, kSraLastField, kSraOk, 0, -1.0,
       "Maximum strength reduction factor",
       [](ModelStore& s, double v) { s.Special.StrengthReductionMaximum = v; },
       "the last strength reduction factor"},
      {"varied pile length", &kVariedPileLength, kLengthDialog, kLengthLastField, kLengthOk, 0,
       1.0e6, "Maximum Pile Length",
       [](ModelStore& s, double v) { s.Special.LengthVariationMaximum = v; },
       "the last pile length of the pile length variation"},
      {"atmospheric pressure", &kAtmosphericPressure, kCptOption, kCptPressure, kCptOptionOkButton,
       0, -1.0, "Atmosphere Pressure, Pa",
       [](ModelStore& s, double v) { s.CptSettings(1).AtmosphericPressure = v; },
       "the atmospheric pressure of CPT sounding 1"},
      {"cone area ratio", &kConeAreaRatio, kCptOption, kCptAreaRatio, kCptOptionOkButton, 0, 1.1,
       "Cone Area Ratio", [](ModelStore& s, double v) { s.CptSettings(1).AreaRatio = v; },
       "the cone area ratio of CPT sounding 1", true},
      {"cone factor", &kConeFactorNkt, kCptOption, kCptNkt, kCptOptionOkButton, 0, 0.5,
       "Cone Factor, Nkt", [](ModelStore& s, double v) { s.CptSettings(1).Nkt = v; },
       "the cone factor Nkt of CPT sounding 1"},
      {"friction angle", &kFrictionAngle, kSoilMaterialDialogId, MaterialField(MaterialRow::B1),
       kSoilMaterialOk, kSandSet, 90.0, "Friction Angle",
       [](ModelStore& s, double v) { s.MaterialSets(kSandSet).Parameters[1] = v; },
       "Friction Angle (Deg) of material set 6 (soil layer 1)"},
      {"unit weight", &kSoilUnitWeight, kSoilMaterialDialogId, MaterialField(MaterialRow::G),
       kSoilMaterialOk, kClaySet, 1001.0, "Total Unit Weight",
       [](ModelStore& s, double v) { s.MaterialSets(kClaySet).Parameters[0] = v; },
       "Total Unit Weight of material set 2 (soil layer 2)"},
      {"undrained shear strength", &kMaterialValueAboveZero, kSoilMaterialDialogId,
       MaterialField(MaterialRow::B1), kSoilMaterialOk, kClaySet, 0.0,
       "Undrained shear strength must be greater than zero",
       [](ModelStore& s, double v) { s.MaterialSets(kClaySet).Parameters[1] = v; },
       "Undrained Shear Strength, Su of material set 2 (soil layer 2)"},
      // Values without a field of their own: a combo, or a table whose
      // dialog refuses with its own row check.
      {"p-y model code", &kPyModelCode, 0, 0, 0, 0, 34.0, "",
       [](ModelStore& s, double v) { s.MaterialSets(kSandSet).Parameters[5] = v; },
       "the p-y model code of material set 6"},
      {"layer thickness", &kLayerThickness, 0, 0, 0, 0, -1.0, "",
       [](ModelStore& s, double v) { s.Layers(1).Thickness = v; }, "the thickness of soil layer 1"},
      {"p-multiplier", &kPMultiplier, 0, 0, 0, 0, -0.5, "",
       [](ModelStore& s, double v) { s.Layers(1).PMultiplier = v; },
       "the p-multiplier of soil layer 1"},
      {"strut stiffness", &kSpringStiffness, 0, 0, 0, 0, -1.0, "",
       [](ModelStore& s, double v) {
         s.Restraints.Count = 1;
         s.Restraints(1).Node = 3;
         s.Restraints(1).StrutStiffness = v;
       },
       "the strut stiffness of pile restraint 1"},
      {"maximum deflection", &kMaxDeflection, kSettingDialog, kMaxDeflectionField, kSettingOk, 0,
       20000.0, "Maximum deflection", [](ModelStore& s, double v) { s.Options.MaxDeflection = v; },
       "the maximum deflection of the analysis options"},
      {"convergence tolerance", &kConvergenceTolerance, kSettingDialog, kToleranceField, kSettingOk,
       0, 0.02, "Convergence tolerance",
       [](ModelStore& s, double v) { s.Options.ConvergenceTolerance = v; },
       "the convergence tolerance of the analysis options"},
      // Settings no dialog shows: the reader refuses them.
      {"initial load step", &kInitialLoadStep, 0, 0, 0, 0, -0.1, "",
       [](ModelStore& s, double v) { s.Options.InitialLoadStep = v; },
       "the initial load step of the analysis options"},
      {"iterations per step", &kIterationsPerStep, 0, 0, 0, 0, 0.0, "",
       [](ModelStore& s, double v) { s.Options.MaxIterationsPerStep = static_cast<int>(v); },
       "the maximum iterations per step of the analysis options"},
      // Grids and spins (the kit keeps a spin's range; a grid refuses as the
      // hostile typing test shows).
      {"surcharge", &kSurcharge, 0, 0, 0, 0, 1e300, "",
       [](ModelStore& s, double v) { s.Layers(1).Surcharge = v; }, "the surcharge of soil layer 1"},
      {"point load", &kAnyFiniteValue, 0, 0, 0, 0, -1e300, "",
       [](ModelStore& s, double v) {
         s.PointLoads.Count = 1;
         s.PointLoads(1).Node = 3;
         s.PointLoads(1).Force = v;
       },
       "the force of point load 1"},
      {"load cycles", &kLoadCycles, 0, 0, 0, 0, 0.0, "",
       [](ModelStore& s, double v) { s.LoadCases(1).LoadCycleNumber = static_cast<int>(v); },
       "the number of load cycles of load case 1"},
  };
  return cases;
}

// Rules no case above covers, with the reason.
const std::map<const InputValueRule*, const char*> kNotCovered = {
    {&kInsideDiameter, "the pipe's own dimension, checked with the section kind (run checks test)"},
    {&kSoilLevel, "a level beyond any site, refused by the level-length check of every file"},
    {&kSoilPoissonsRatio, "no model of the example shows it"},
    {&kSettlementResistance, "a grid of the settlement dialog; file side as Eb"},
    {&kPartialFactor, "a grid of the design approach dialog; the run tests refuse a file's"},
    {&kSpecialSteps, "the run checks the step counts by their own range"},
    {&kConeResistance, "a reading of the CPT data grid"},
    {&kCptUnitWeight, "as the atmospheric pressure, in the same dialog"},
    {&kCptReadingDepth, "a reading of the CPT data grid; the import tests refuse one beyond it"},
    {&kCptReadingPressure, "a reading of the CPT data grid; the import tests refuse one beyond it"},
};

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

class InputRulesTest : public app_test::ExampleDialogTest {
 protected:
  // The dialog of `c` opened on the example as a user does.
  bool OpenDialog(const RuleCase& c) {
    if (c.dialog == kSoilMaterialDialogId) {
      if (!OpenDialogModule(kMaterialSetsDialogId)) return false;
      KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, c.set);
      Dispatch();
      PressRouted(kMaterialSetsDialogId, app_test::kEditMaterialSetButton);
      Dispatch();
      return KitTest::DialogShown(c.dialog);
    }
    for (const DialogModule* m : ProgramDialogs())
      if (m->Dialog == c.dialog) return OpenForTest(*m);
    return false;
  }

  // How the dialog refused the value: the text of the message box the
  // press brought up, or "(reverted)" when the field itself took no such
  // entry (its range, kept by the kit) and nothing of it was stored; ""
  // when the value went through.
  std::string TypeAndPress(const RuleCase& c, double value) {
    if (!OpenDialog(c)) return "(not opened)";
    const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    // An edit field's entry is typed and the button pressed at once, as a
    // click on it does: the button's check refuses it, not the field's
    // leaving. A spin keeps its own range as the focus leaves it.
    bool spin = false;
    for (const KitTest::TemplateControl& t : KitTest::TemplateControlKinds(c.dialog))
      spin |= t.id == c.field && t.kind == KitTest::ControlKind::kSpin;
    EXPECT_TRUE(KitTest::Type(c.dialog, c.field, text, spin));
    Dispatch();
    const bool reverted =
        std::strtod(KitTest::FieldText(c.dialog, c.field).c_str(), nullptr) != value;
    KitTest::Press(c.dialog, c.button);
    Dispatch();
    std::string shown;
    if (KitTest::MessageBoxes().size() > boxes) shown = KitTest::MessageBoxes()[boxes].text;
    if (shown.empty() && reverted && EncodeProjectFile(*App().Store) == before)
      shown = "(reverted)";
    HideDialogs();
    return shown;
  }

  // The refusal of the project file holding the value: the reader's, or
  // else the run's ("" when both take it).
  static std::string FileRefusal(const ModelStore& pristine, const RuleCase& c, double value) {
    auto changed = std::make_unique<ModelStore>(pristine);
    c.change(*changed, value);
    const std::vector<unsigned char> bytes = EncodeProjectFile(*changed);
    auto opened = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*opened);
    const ProjectReadResult read = ReadProjectFileBytes(bytes, *opened);
    if (read.Status != ProjectReadStatus::kDone) return "reader: " + read.Reason;
    RefreshMeshAfterOpen(*opened);  // as opening a project does
    if (c.notInFile) *opened = *changed;
    RunInputCheck check = CheckStandardRunInputs(*opened);
    if (check.Valid) check = CheckLengthVariationLengths(*opened);
    if (check.Valid)
      check = CheckSpecialAnalysisInputs(*opened, SpecialAnalysisKind::StrengthReduction);
    return check.Valid ? std::string() : "run: " + check.Message;
  }
};

TEST_F(InputRulesTest, AValueOutsideItsRuleIsRefusedByTheDialogAndFromAFile) {
  ImportSounding();
  HideDialogs();
  ModelStore& store = *App().Store;
  // Special analyses and the sounding set up so that the example passes
  // every check as it stands.
  // (switched on, so that the file keeps their ranges)
  store.Special.RunStrengthReduction = store.Special.RunLengthVariation = 1;
  store.Special.StrengthReductionSteps = store.Special.LengthVariationSteps = 5;
  store.Special.StrengthReductionMinimum = 0.5;
  store.Special.StrengthReductionMaximum = 1.0;
  store.Special.LengthVariationMinimum = 20.0;
  store.Special.LengthVariationMaximum = 24.0;
  store.Special.StrengthReductionLoadCase = store.Special.LengthVariationLoadCase = 1;
  store.CptProfile.Selection = 1;
  const auto pristine = std::make_unique<ModelStore>(store);
  ASSERT_EQ(
      FileRefusal(*pristine, {"none", nullptr, 0, 0, 0, 0, 0.0, "", [](ModelStore&, double) {}, ""},
                  0.0),
      "");

  std::set<const InputValueRule*> covered;
  for (const RuleCase& c : Cases()) {
    covered.insert(c.rule);
    // Just outside, and the excluded limits themselves.
    std::vector<double> values = {c.outside};
    if ((c.rule->Limits & kAboveLow) != 0) values.push_back(c.rule->Low);
    if ((c.rule->Limits & kBelowHigh) != 0) values.push_back(c.rule->High);
    for (const double v : values) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(v));
      ASSERT_FALSE(InputValuePasses(*c.rule, v));
      if (c.dialog != 0) {
        *App().Store = *pristine;
        const std::string refusal = TypeAndPress(c, v);
        EXPECT_TRUE(refusal == "(reverted)" || refusal.find(c.fieldName) != std::string::npos)
            << "dialog: \"" << refusal << "\"";
      }
      const std::string refusal = FileRefusal(*pristine, c, v);
      EXPECT_NE(Lower(refusal).find(Lower(c.itemName)), std::string::npos)
          << "file: \"" << refusal << "\"";
      // Where the reader refuses, the rule says so (and the other way round).
      EXPECT_EQ(refusal.rfind("reader: ", 0) == 0, c.rule->ReaderRefuses) << refusal;
    }
  }
  *App().Store = *pristine;
  for (const InputValueRule* rule : AllInputValueRules())
    EXPECT_TRUE(covered.count(rule) != 0 || kNotCovered.count(rule) != 0)
        << "no case for the rule of the " << rule->Name;
}

}  // namespace
}  // namespace quelmar
