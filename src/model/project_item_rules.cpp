/*
 * Builds one constant table that says, for each named item of a project file, what keeps its value
 * usable, and offers it as a whole or by name. Five small builder functions each fill the fields
 * that belong to one kind of guard and leave the others null or empty, so a row's Guard tells a
 * caller which field to read. The table is fixed at compile time and nothing here changes it, so
 * lookups share no mutable state and need no set-up call. The code describes the guards; it does
 * not test a value itself.
 */
#include "model/project_item_rules.h"

#include "model/code_tables.h"

namespace quelmar {

namespace {

using G = ProjectItemGuard;
namespace rules = input_rules;
namespace codes = code_tables;

// Keeps the address of the rule, not a copy, so the row follows the bounds set in input_rules. The
// rule must be an object with static storage: a constexpr table cannot hold the address of a
// temporary, and the build fails if one is passed. Rule is non-null in rows made here and null in
// those of the other four builders, so test Guard before using it.
constexpr ProjectItemRule Number(const char* item, const InputValueRule& rule) {
  return {item, G::kNumberRule, &rule, {}, ""};
}
// The span views the caller's code list without copying it, so a code added to that list in
// code_tables is part of the row at once. As with a number rule, the list needs static storage for
// the table to stay a constant expression.
constexpr ProjectItemRule Code(const char* item, std::span<const int> values) {
  return {item, G::kCodeTable, nullptr, values, ""};
}
// The bounds are kept in Note as text for a reader; nothing here parses them. Changing "0..300" in
// a row therefore does not move a limit: the check that holds the count lies with the code that
// reads it, and the text has to be changed together with that check.
constexpr ProjectItemRule Bounded(const char* item, const char* bounds) {
  return {item, G::kCountOrRow, nullptr, {}, bounds};
}
// Meant for items whose valid values depend on something else in the project, such as a node that
// must exist in the mesh, so no fixed range could be given. The dependence is told in words in
// Note; Rule and Codes stay empty.
constexpr ProjectItemRule Tied(const char* item, const char* rule) {
  return {item, G::kConsistency, nullptr, {}, rule};
}
// Fills the same fields as Bounded and Tied, and only the Guard differs. Choose it when no value
// needs refusing for its size or meaning; the reason has to say why, since a caller sees no rule
// or code list in such a row.
constexpr ProjectItemRule Because(const char* item, const char* reason) {
  return {item, G::kReason, nullptr, {}, reason};
}

// Shared by the name, title and note rows, so that one change of wording reaches them all.
constexpr const char* kFreeText = "free text: any characters are a name or a note";
// Holds only while the value is used for drawing alone. An item that starts to steer a calculation
// needs a guard of its own.
constexpr const char* kDisplayOnly = "a display choice (colour or line width): any value draws";
// Fits results that a run overwrites and does not take as input. The text also says that the
// reader refuses a number that is not finite, so give it only to items for which that is so.
// "result node depth" has a consistency row instead, because its values are compared with the
// mesh.
constexpr const char* kStoredResult =
    "a stored result: any finite number (the reader refuses one that is not); the next run "
    "replaces it";
// For values of the version 2.0 layout that are dropped after reading. They still need a row,
// since the table goes by the names the reader reads and not by what the model keeps.
constexpr const char* kNotKept = "read past and not kept";

// One row per item name, grouped by the part of the project it belongs to. The names are keys:
// they must match the reader's spelling letter for letter, so renaming an item means changing both
// places. The order does not matter to a lookup unless a name stands twice; then the first row
// wins and the second is never found. Some limits belong together: 300 elements in a line have 301
// nodes, which agrees with the "0..301" of the restraint and load counts, so a change to the
// element limit touches those rows too.
constexpr ProjectItemRule kItems[] = {
    // Title block.
    Because("title", kFreeText),
    Because("job number", kFreeText),
    Because("design engineer", kFreeText),
    Because("client", kFreeText),
    Because("date", kFreeText),
    Because("description", kFreeText),

    // Analysis options.
    Because("soil data source",
            "any value is kept: every run sets it from the CPT sounding selected before it is "
            "read, and the dialogs read any value other than 1 as the sounding chosen"),
    Because("maximum number of load steps",
            "above 1500 it is held to 1500 as the file opens (the steps every run took and the "
            "history holds); below 100 a run refuses it by the rule of the analysis setting "
            "(input_rules::kMaxLoadSteps)"),
    Number("maximum iterations per step", rules::kIterationsPerStep),
    Number("maximum deflection", rules::kMaxDeflection),
    Number("convergence tolerance", rules::kConvergenceTolerance),
    Number("initial load step", rules::kInitialLoadStep),
    Code("mesh generation mode", codes::kMeshGenerationModes),
    Code("mesh density", codes::kMeshDensities),
    Bounded("pile element count", "0..300"),
    Code("unit system", codes::kUnitSystems),

    // Pile.
    Bounded("pile section count", "0..100"),
    Code("pile type", codes::kPileTypes),
    Code("kind of a pile section", codes::kSectionKinds),
    Number("elastic modulus of a pile section", rules::kElasticModulus),
    Tied("dimension of a pile section",
         "the section dimension rules of the section's kind, at a run (a diameter above 0, an "
         "inside diameter of 0 or more)"),
    Number("length of a pile section", rules::kSectionLength),
    Number("Poisson's ratio of a pile section", rules::kSectionPoissonsRatio),
    Code("bending option of a pile section", codes::kBendingOptions),
    Number("plastic moment of a pile section", rules::kAnyFiniteValue),
    Bounded("moment-curvature pair count", "0..150"),
    Number("curvature of a moment-curvature pair", rules::kAnyFiniteValue),
    Number("moment of a moment-curvature pair", rules::kAnyFiniteValue),
    Because("line thickness of a pile section", kDisplayOnly),
    Because("colour of a pile section", kDisplayOnly),

    // Soil.
    Bounded("material set count", "0..50"),
    Because("name of a material set", kFreeText),
    Tied("p-y parameter of a material set",
         "the model code by the p-y model code rule at opening; every other slot by the rule of "
         "its row in the model's dialog, at a run"),
    Tied("user p-y point count",
         "consistency: a user p-y curve holds its start point and at least one more"),
    Number("user ultimate resistance at the top", rules::kAnyFiniteValue),
    Number("rate of the user ultimate resistance", rules::kAnyFiniteValue),
    Number("y/D of a user p-y point", rules::kAnyFiniteValue),
    Number("p/Pu of a user p-y point", rules::kAnyFiniteValue),
    Because("colour of a material set", kDisplayOnly),
    Bounded("soil layer count", "0..50"),
    Number("thickness of a soil layer", rules::kLayerThickness),
    Bounded("material set of a soil layer", "1..50, and a set in use (checked at opening)"),
    Number("ultimate shaft resistance of a soil layer", rules::kSettlementResistance),
    Number("ultimate end-bearing resistance of a soil layer", rules::kSettlementResistance),
    Number("water table depth", rules::kWaterTableDepth),
    Number("pile-head elevation", rules::kSoilLevel),
    Code("soil-layering correction", codes::kLayeringCorrections),
    Number("flexibility factor Ms", rules::kFlexibilityFactorMs),
    Number("effective length coefficient Ke", rules::kEffectiveLengthKe),
    Number("base stiffness Eb", rules::kBaseStiffnessEb),
    Number("surcharge of a soil layer", rules::kSurcharge),
    Code("group-effect option", codes::kGroupEffectOptions),
    Number("p-multiplier of a soil layer", rules::kPMultiplier),
    Number("pile top level", rules::kSoilLevel),
    Number("pile batter", rules::kSlopeAngle),
    Number("ground slope", rules::kSlopeAngle),

    // CPT soundings.
    Tied("CPT sounding count", "consistency: 0..10 soundings; a negative count is refused"),
    Because("file name of a CPT sounding", kFreeText),
    Bounded("CPT reading count", "0..the readings a sounding holds"),
    Number("depth of a CPT reading", rules::kCptReadingDepth),
    Number("cone resistance of a CPT reading", rules::kConeResistance),
    Number("sleeve friction of a CPT reading", rules::kCptReadingPressure),
    Number("pore pressure of a CPT reading", rules::kCptReadingPressure),
    Number("soil unit weight of a CPT sounding", rules::kCptUnitWeight),
    Number("water unit weight of a CPT sounding", rules::kCptUnitWeight),
    Number("atmospheric pressure of a CPT sounding", rules::kAtmosphericPressure),
    Number("cone factor Nkt of a CPT sounding", rules::kConeFactorNkt),
    Code("averaging of a CPT sounding", codes::kCptAveragings),
    Code("plot-levels switch of a CPT sounding", codes::kSwitch),
    Because("drill-out depth of a CPT sounding",
            "drawn on the CPT plots only; any finite depth draws"),
    Tied("selected CPT sounding",
         "consistency: 0 or a sounding the file holds, refused by a run naming the CPT Manager; "
         "the run sets the soil data source from it"),
    Because("depth of the CPT top",
            "the offset the CPT file manager takes as typed; any finite depth shifts the "
            "profile"),

    // Restraints and loads.
    Bounded("pile restraint count", "0..301"),
    Tied("node of a pile restraint", "consistency: a node of the pile's mesh"),
    Number("strut stiffness of a pile restraint", rules::kSpringStiffness),
    Number("rotational stiffness of a pile restraint", rules::kSpringStiffness),
    Bounded("load case count", "0..the load cases the model holds"),
    Tied("pile-head condition of a load case",
         "a run refuses a condition outside 1..5 naming the load case; the file opens (no "
         "values follow such a condition) and the pile-head load dialog mends it"),
    Number("axial load of a load case", rules::kAnyFiniteValue),
    Number("shear or deflection of a load case", rules::kAnyFiniteValue),
    Number("moment or rotation of a load case", rules::kAnyFiniteValue),
    Number("rotational spring of a load case", rules::kSpringStiffness),
    Number("number of load cycles of a load case", rules::kLoadCycles),
    Code("point-load switch of a load case", codes::kSwitch),
    Code("line-load switch of a load case", codes::kSwitch),
    Code("displacement-load switch of a load case", codes::kSwitch),
    Bounded("point load count", "0..301"),
    Tied("node of a point load", "consistency: a node of the pile's mesh"),
    Number("force of a point load", rules::kAnyFiniteValue),
    Number("moment of a point load", rules::kAnyFiniteValue),
    Bounded("displacement load count", "0..301"),
    Tied("node of a displacement load", "consistency: a node of the pile's mesh"),
    Number("displacement of a displacement load", rules::kAnyFiniteValue),
    Bounded("line load count", "0..301"),
    Tied("node of a line load", "consistency: a node of the pile's mesh"),
    Number("intensity of a line load", rules::kAnyFiniteValue),

    // Results of the last run.
    Bounded("results flag", "0 or 1"),
    Because("result deflection", kStoredResult),
    Because("result rotation", kStoredResult),
    Because("result soil reaction", kStoredResult),
    Because("result spring stiffness", kStoredResult),
    Because("result ultimate resistance", kStoredResult),
    Tied("result node depth",
         "consistency: stored results whose nodes disagree with the model's mesh are refused"),
    Because("result bending stiffness", kStoredResult),
    Because("result bending moment", kStoredResult),
    Because("result shear force", kStoredResult),
    Because("load steps used by a load case",
            "a stored result: the count a load case took, only shown"),
    Because("load-step history value", kStoredResult),
    Bounded("load-settlement point count", "0..the points the curve holds"),
    Because("load of a load-settlement point", kStoredResult),
    Because("settlement of a load-settlement point", kStoredResult),
    Because("ultimate end-bearing resistance of the pile", kStoredResult),
    Because("ultimate shaft resistance of the pile", kStoredResult),
    Because("result total vertical stress", kStoredResult),
    Because("result effective vertical stress", kStoredResult),
    Because("result pore pressure", kStoredResult),
    Because("result average unit weight", kStoredResult),

    // Special analyses.
    Bounded("strength reduction switch", "0 or 1"),
    Bounded("pushover switch", "0 or 1"),
    Bounded("length variation switch", "0 or 1"),
    Code("pile-head stiffness switch", codes::kSwitch),
    Bounded("strength reduction increment count", "0..1000"),
    Number("first strength reduction factor", rules::kSpecialFactor),
    Number("last strength reduction factor", rules::kSpecialFactor),
    Bounded("pushover increment count", "0..1000"),
    Number("first pushover multiplier", rules::kSpecialFactor),
    Number("last pushover multiplier", rules::kSpecialFactor),
    Bounded("length variation increment count", "0..1000"),
    Number("first varied pile length", rules::kVariedPileLength),
    Number("last varied pile length", rules::kVariedPileLength),
    Bounded("pile-head stiffness increment count", "0..1000"),
    Code("status of a special-analysis step", codes::kStepStatuses),
    Because("factor of a strength reduction step", kStoredResult),
    Because("deflection of a strength reduction step", kStoredResult),
    Because("multiplier of a pushover step", kStoredResult),
    Because("head deflection of a pushover step", kStoredResult),
    Because("moment of a pushover step", kStoredResult),
    Because("shear of a pushover step", kStoredResult),
    Because("length of a length variation step", kStoredResult),
    Because("deflection of a length variation step", kStoredResult),
    Because("shear of a pile-head stiffness step", kStoredResult),
    Because("moment of a pile-head stiffness step", kStoredResult),
    Because("rotation of a pile-head stiffness step", kStoredResult),
    Because("deflection of a pile-head stiffness step", kStoredResult),

    // Design approach, result views, equivalent depths.
    Code("design-approach switch", codes::kSwitch),
    Number("load partial factor", rules::kPartialFactor),
    Number("material partial factor", rules::kPartialFactor),
    Because("name of a design approach", kFreeText),
    Code("design load type", codes::kDesignLoadTypes),
    Because("axis level of a result",
            "the range a result view draws: any finite number (the reader refuses one that is "
            "not)"),
    Because("equivalent depth of a soil layer", kStoredResult),
    Code("correction flag of an equivalent depth", codes::kEquivalentDepthFlags),

    // The version-2.0 layout of its own.
    Because("version 2.0 element count", "replaced by 100 elements, as that version is opened"),
    Because("version 2.0 unit system",
            "that version took any value but 1 for English units; kept as 1 or 2"),
    Because("version 2.0 bending option", kNotKept),
    Because("version 2.0 segment mode",
            "1 or 2 decide which segment values follow; any other value reads none"),
    Bounded("pile segment count", "0..100"),
    Because("version 2.0 segment length", kNotKept),
    Because("version 2.0 section code",
            "a code outside that version's table keeps the kind of the new-section defaults"),
    Because("version 2.0 second moment of area",
            "kept only as the new-section default; the section's own is computed"),
    Code("version 2.0 pile-head condition", codes::kVersion20HeadConditions),
    Because("version 2.0 layer code", kNotKept),
    Because("version 2.0 soil category",
            "a pair of category and model code outside that version's table leaves the "
            "library parameters of the set, whose model code is then checked"),
    Because("version 2.0 static-load flag", "1 shows \"Static\", any other value \"Cyclic\""),
    Because("version 2.0 distributed-load switch",
            "1 no rows; any other value reads rows that are not kept"),
    Bounded("distributed load row count", "0..301"),
    Because("version 2.0 distributed-load node", kNotKept),
    Because("version 2.0 distributed-load value", kNotKept),
    Because("version 2.0 group-effect switch",
            "1 no group effect, any other value user p-multipliers (kept as 0)"),
    Because("version 2.0 layer display value", kNotKept),
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and costs no copy.
// The rows come in the order written above, and a caller cannot change them through it.
std::span<const ProjectItemRule> AllProjectItemRules() { return kItems; }

// Compares the names one after the other by their characters, with upper and lower case distinct:
// "pile type" finds its row, "Pile type" does not. The pointer leads into the static table, so it
// stays valid and the caller must not free it.
const ProjectItemRule* FindProjectItemRule(std::string_view item) {
  // The loop variable has to be a reference. With a copy, the address returned would be that of a
  // local object that is gone once the function ends.
  for (const ProjectItemRule& r : kItems)
    if (item == r.Item) return &r;
  // Null keeps an unknown name apart from a sound one. A default ProjectItemRule would carry the
  // guard kReason and so pass for an item that may hold any value. Callers have to test for null
  // before they use the row; an empty name ends here too, as no row has one.
  return nullptr;
}

}  // namespace quelmar
