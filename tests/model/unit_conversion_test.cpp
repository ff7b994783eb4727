/*
 * Checks the two model-wide unit conversions, ConvertModelUnits and
 * ConvertModelUnitsForLengthVariation, against factors worked out here from the unit definitions.
 * BuildModel fills a store with distinct values, and most tables also get entries beyond their
 * count. The tests convert that store, or a copy of it, and compare it with the original. Values
 * with a unit go through ExpectEnglish with a relative tolerance, while values that must stay put
 * are compared exactly. The round-trip and direction tests instead compare raw byte snapshots of
 * the whole store, so they also cover fields that no other test names. The last test uses counts
 * at or below zero and far above the table sizes.
 */
#include "model/unit_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "model/model_store.h"

namespace quelmar {
namespace {

// Independent English units, from the definitions: ft = 0.3048 m, in = 0.0254 m,
// lbf = 4.4482216152605 N, kip = 1000 lbf, long ton = 2240 lbf. The program's
// constants carry a pound-force rounded to 0.00444822162 kN (one part in 1e9),
// so checks against these are made to 1e-8.
constexpr double kFt = 0.3048;                                 // m
constexpr double kIn = 0.0254;                                 // m
constexpr double kLbf = 4.4482216152605e-3;                    // kN
constexpr double kKip = 1000 * kLbf;                           // kN
constexpr double kPsf = kLbf / (kFt * kFt);                    // kPa
// kN/m^3 is also kPa per metre, so this factor serves both unit weights and the rate at which a
// pressure grows with depth, such as the intact rock modulus rate.
constexpr double kPcf = kLbf / (kFt * kFt * kFt);              // kN/m^3
constexpr double kLbfPerFt4 = kLbf / (kFt * kFt * kFt * kFt);  // kN/m^4
constexpr double kPsi = kLbf / (kIn * kIn);                    // kPa
// The division by 1000 takes kPa to MPa, the unit in which qc is stored: 2240 lbf/ft^2 is about
// 107.25 kPa, or 0.10725 MPa.
constexpr double kTsfLong = 2240 * kLbf / (kFt * kFt) / 1000;  // MPa
constexpr double kRel = 1e-8;

// Snapshot copies the store as raw bytes with memcpy, which is only defined for a trivially
// copyable type. A member such as a std::vector would break that, and the byte comparisons would
// then see pointers instead of values.
static_assert(std::is_trivially_copyable_v<ModelStore>);

// ------------------------------------------------------------------ the model

// Distinct, non-zero values so that a value converted twice, by the wrong
// factor or not at all shows.
double V(int i) { return 1.25 + 0.37 * i; }

// Appends a section by raising the count first and writing to the slot it then names, so calls
// must follow the order in which the tests number the sections. The slot number n goes into the
// values to keep sections apart: the first dimension of section 1 is V(11) = 5.32, that of section
// 2 would be V(21) = 9.02.
void AddSection(ModelStore& s, int kind, int option, int pairs) {
  PileSection& p = s.Sections(++s.Sections.Count);
  const int n = s.Sections.Count;
  p.Kind = kind;
  p.ElasticModulus = 3.5e7 + n;
  for (int d = 1; d <= 4; ++d) p.Dimensions(d) = V(10 * n + d);
  p.Length = V(10 * n + 5);
  p.PoissonsRatio = 0.2;
  p.BendingStiffnessOption = option;
  p.PlasticMoment = 10000.0 + n;
  p.MomentCurvaturePairCount = pairs;
  // All four pairs are filled whatever the pair count says, so a test can see that a pair beyond
  // the count is left alone.
  for (int k = 1; k <= 4; ++k) {
    p.MomentCurvatureCurvature(k) = 0.001 * k * n;
    p.MomentCurvatureMoment(k) = 100.0 * k + n;
  }
}

// Material sets, one per slot-5 value below, in this order.
const double kModelIds[] = {1.0, 2,  3,  4,  5,  6,  7,  8,  9,   10,  11,  12, 13,
                            14,  15, 16, 17, 18, 19, 20, 21, 22,  23,  24,  25, 26,
                            27,  28, 29, 30, 31, 32, 33, 34, 7.9, 0.0, -2.0};
// 37 sets: the ids 1 to 34, then 7.9, 0 and -2. It also becomes the material set count, so a new
// id added to the array is converted without further changes.
constexpr int kSetCount = sizeof(kModelIds) / sizeof(kModelIds[0]);

// Builds the SI model that the tests start from. Tables are usually filled one or more entries
// further than their count, and those extra entries must come through a conversion unchanged. Each
// call returns a fresh store with the same values, which lets one test convert several stores and
// compare them.
std::unique_ptr<ModelStore> BuildModel() {
  auto store = std::make_unique<ModelStore>();
  ModelStore& s = *store;
  s.Options.MaxDeflection = 0.5;
  // Four elements have nodes 0 to 4, so the nodes 5 and 6 filled below lie outside the mesh and
  // must not be converted.
  s.Options.PileElementCount = 4;
  s.MinElementLength = 0.2;
  s.MaxElementLength = 1.1;
  for (int i = 0; i <= 6; ++i) {
    s.NodeDepths(i) = 1.5 * i;  // node 0 at 0: a zero stays zero
    s.LengthVariationNodeDepths(i) = 1.25 * i + 0.5;
  }
  s.Special.LengthVariationMinimum = 10.0;
  s.Special.LengthVariationMaximum = 30.0;

  // The third argument selects what is converted besides the dimensions: with option 1 the plastic
  // moment stays, with option 2 it is converted, and with option 3 the moment-curvature pairs are
  // converted instead.
  AddSection(s, 1, 1, 0);
  AddSection(s, 7, 2, 0);
  // Replaces the generated dimensions of the kind 7 section, whose four slots carry different
  // units: length, length^4, length^2 and length. Simple values make the expected results easy to
  // check by hand.
  s.Sections(2).Dimensions(1) = 0.5;
  s.Sections(2).Dimensions(2) = 0.01;
  s.Sections(2).Dimensions(3) = 1.0;
  s.Sections(2).Dimensions(4) = 2.0;
  AddSection(s, 4, 3, 3);
  AddSection(s, 6, 3, 2);
  AddSection(s, 2, 3, 2);  // beyond the count below
  // AddSection has raised the count to 5. Lowering it to 4 leaves section 5 filled but outside the
  // model, and makes section 4, of kind 6, the last one.
  s.Sections.Count = 4;
  // Must differ from 6, the kind of section 4, or the tests could not tell that a conversion
  // copies the last section's kind here.
  s.NewSection.Kind = 2;

  for (int i = 1; i <= kSetCount; ++i) {
    PyMaterialSet& m = s.MaterialSets(i);
    for (int k = 0; k < 8; ++k) m.Parameters[k] = V(100 * i + k);
    // Has to follow the loop above, which writes a generated value into this slot too. The id
    // decides which of the other slots are converted and by what factor.
    m.Parameters[kParamPyModelId] = kModelIds[i - 1];
    m.UserPointCount = 3;
    for (int k = 1; k <= 3; ++k) {
      m.UserDeflection(k) = 0.01 * k;
      m.UserResistance(k) = 0.3 * k;
    }
    m.UserUltimateResistanceTop = V(7 * i);
    m.UserUltimateResistanceRate = V(7 * i + 1);
    // Filled for every set and not just for the rock models, so that a test can see the moduli of
    // all other sets left alone.
    s.IntactRockModuli(i).Modulus = 1.0e6 + i;
    s.IntactRockModuli(i).Rate = 500.0 + i;
    s.IntactRockModuli(i).Gsi = 50.0;
  }
  s.MaterialSets.Count = kSetCount;

  for (int i = 1; i <= 4; ++i) {
    SoilLayer& l = s.Layers(i);
    l.Thickness = V(200 + i);
    // Layer 2 gets a zero shaft resistance to check that a zero comes out as exactly zero.
    l.UltimateShaftResistance = i == 2 ? 0.0 : V(210 + i);
    l.UltimateEndBearingResistance = V(220 + i);
    l.Surcharge = V(230 + i);
    // The levels are negative, so the conversion is also checked on values below zero.
    l.TopLevel = -V(240 + i);
    l.BottomLevel = -V(250 + i);
    l.PMultiplier = 0.8;
  }
  // Layer 4 is filled but lies beyond the count.
  s.Layers.Count = 3;
  s.Site.WaterTableDepth = 2.5;
  s.Site.PileHeadElevation = 12.0;
  s.Site.PileTopLevel = 12.5;
  s.Site.GroundSlope = 5.0;
  s.Settlement.BaseStiffnessEb = 5.0e4;

  for (int i = 1; i <= 3; ++i) {
    CptSounding& t = s.CptSoundings(i);
    t.ReadingCount = 4;
    // Five readings are written against a count of four, and three soundings against a count of
    // two, so both the inner and the outer limit have an entry just past them.
    for (int k = 1; k <= 5; ++k) {
      t.Depth(k) = 0.02 * k + i;
      t.Qc(k) = V(300 + 10 * i + k);
      t.Fs(k) = V(400 + 10 * i + k);
      t.U2(k) = V(500 + 10 * i + k);
    }
  }
  s.CptSoundings.Count = 2;
  s.CptProfile.PointCount = 3;
  for (int k = 1; k <= 4; ++k) {
    s.CptProfile.Depth(k) = 0.5 * k;
    s.CptProfile.Qc(k) = V(600 + k);
  }
  s.CptProfile.MaxQc = 22.0;
  s.CurrentCpt.GroundLevel = 3.0;
  // The settings are filled for every slot, not just for the two soundings in use, because the
  // whole-model conversion covers all slots whatever the sounding count is.
  for (int i = 1; i <= kMaxCptSoundings; ++i) {
    CptSoundingSetting& c = s.CptSettings(i);
    c.SoilUnitWeight = 18.0 + i;
    c.WaterUnitWeight = 9.81;
    c.AtmosphericPressure = 101.3;
    c.DrillOutDepth = 0.1 * i;
    c.GroundwaterDepth = 1.0 + i;
    c.GroundLevel = 2.0 + i;
  }

  for (int i = 1; i <= 3; ++i) {
    s.Restraints(i).StrutStiffness = V(700 + i);
    s.Restraints(i).RotationalStiffness = V(710 + i);
    s.PointLoads(i).Force = V(720 + i);
    s.PointLoads(i).Moment = V(730 + i);
    s.LineLoads(i).Intensity = V(740 + i);
    s.DisplacementLoads(i).Displacement = V(750 + i);
  }
  // Entry 3 of each of the four tables was filled above and now falls outside the count.
  s.Restraints.Count = s.PointLoads.Count = s.LineLoads.Count = s.DisplacementLoads.Count = 2;

  const int conditions[] = {0, 1, 2, 3, 4, 5, 6};
  for (int i = 1; i <= 8; ++i) {
    LoadCase& l = s.LoadCases(i);
    // Cases 1 to 7 take conditions 0 to 6. Case 8 lies beyond the count but gets condition 1,
    // which would convert three of its values, so a loop running one case too far would show.
    l.Condition = i <= 7 ? conditions[i - 1] : 1;
    l.AxialLoad = V(800 + 10 * i);
    l.ShearOrDeflection = V(801 + 10 * i);
    l.MomentOrRotation = V(802 + 10 * i);
    l.RotationalSpring = V(803 + 10 * i);
  }
  s.LoadCases.Count = 7;

  s.PyToolDepths.Count = 3;
  for (int i = 1; i <= 4; ++i) s.PyToolDepths.Depths(i) = 0.75 * i;
  return store;
}

// ------------------------------------------------------------------ helpers

std::vector<unsigned char> Snapshot(const ModelStore& s) {
  // Takes the bytes of the entire store, so a field added to ModelStore later is compared without
  // any change here.
  std::vector<unsigned char> bytes(sizeof(ModelStore));
  std::memcpy(bytes.data(), &s, sizeof(ModelStore));
  return bytes;
}

// Compares two snapshots word by word (every double of the store sits on an
// 8-byte boundary): equal bytes, or two doubles a few units in the last
// place apart.
void ExpectSameUpToRounding(const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b) {
  int failures = 0;
  // Both snapshots must have the same size, as two results of Snapshot do. Bytes left over after
  // the last full group of eight are not compared.
  for (std::size_t at = 0; at + 8 <= a.size(); at += 8) {
    if (std::memcmp(&a[at], &b[at], 8) == 0) continue;
    double x, y;
    std::memcpy(&x, &a[at], 8);
    std::memcpy(&y, &b[at], 8);
    // The tolerance scales with x: for x = 10 it is about 9e-15. For x = 0 it is zero, so a zero
    // has to come back as zero. A NaN or infinity in x passes only with identical bytes, and a NaN
    // in y fails because the comparison is then false.
    const bool close = std::isfinite(x) &&
                       std::abs(x - y) <= 4 * std::numeric_limits<double>::epsilon() * std::abs(x);
    // The counter goes up on each mismatch but only the first ten are reported, which keeps the
    // output readable when a whole table is wrong.
    if (!close && ++failures <= 10)
      ADD_FAILURE() << "store offset " << at << ": " << x << " became " << y;
  }
}

// Counts words whose bits differ, with no tolerance for rounding. A result of 0 proves two stores
// identical, and a large result proves that a conversion did change the model.
int CountDifferingWords(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (std::size_t at = 0; at + 8 <= a.size(); at += 8) n += std::memcmp(&a[at], &b[at], 8) != 0;
  return n;
}

// SI value converted to English by an independent factor (SI per English unit).
void ExpectEnglish(double english, double si, double siPerUnit, const char* what) {
  // Example: 0.5 m / 0.3048 m per ft = 1.6404 ft, accepted within 1.6e-8. With si = 0 the
  // tolerance is also 0, so only an exact zero passes.
  const double expected = si / siPerUnit;
  EXPECT_NEAR(english, expected, std::abs(expected) * kRel) << what;
}

// ------------------------------------------------------------------ round trips

TEST(UnitConversionTest, RoundTripsReturnEveryValue) {
  using Fn = void (*)(ModelStore&, int);
  // Runs each conversion in both orders. With first = 2 the stored numbers are simply taken as
  // English values, which is enough here since only the return to the starting values is checked.
  for (Fn convert : {&ConvertModelUnits, &ConvertModelUnitsForLengthVariation}) {
    for (int first : {1, 2}) {
      auto store = BuildModel();
      const auto before = Snapshot(*store);
      convert(*store, first);
      // Taken between the two conversions for the last check of the loop: without it, a conversion
      // that did nothing would pass the round trip.
      const auto converted = Snapshot(*store);
      convert(*store, first == 1 ? 2 : 1);
      // The section kind of the new-section defaults moves to the last
      // section's kind and stays there; put it back for the comparison.
      EXPECT_EQ(store->NewSection.Kind, 6);
      store->NewSection.Kind = 2;
      ExpectSameUpToRounding(before, Snapshot(*store));
      // Some two hundred values of the model carry a unit.
      EXPECT_GT(CountDifferingWords(before, converted), 200);
    }
  }
}

// Any direction but 1 converts English to SI.
TEST(UnitConversionTest, EveryOtherDirectionMeansToSI) {
  // Direction 2 gives the reference. Every other store starts from the same model and must match
  // it bit for bit, so no rounding is allowed for.
  auto reference = BuildModel();
  ConvertModelUnits(*reference, 2);
  const auto expected = Snapshot(*reference);
  for (int direction : {0, 3, -1}) {
    auto store = BuildModel();
    ConvertModelUnits(*store, direction);
    EXPECT_EQ(CountDifferingWords(expected, Snapshot(*store)), 0) << direction;
  }
}

// ------------------------------------------------------------------ whole model, SI -> English

TEST(UnitConversionTest, WholeModelMeshSectionsAndSite) {
  auto original = BuildModel();
  // The copy is converted and the original keeps the SI values, so each expected number below
  // comes from data the conversion has not touched.
  auto store = std::make_unique<ModelStore>(*original);
  ConvertModelUnits(*store, 1);
  const ModelStore& o = *original;
  const ModelStore& s = *store;

  ExpectEnglish(s.Options.MaxDeflection, o.Options.MaxDeflection, kFt, "max deflection");
  ExpectEnglish(s.MinElementLength, 0.2, kFt, "min element");
  ExpectEnglish(s.MaxElementLength, 1.1, kFt, "max element");
  // The mesh has one node more than elements, so the last converted index is 4, equal to the
  // element count.
  for (int i = 0; i <= 4; ++i) ExpectEnglish(s.NodeDepths(i), o.NodeDepths(i), kFt, "node depth");
  EXPECT_EQ(s.NodeDepths(5), o.NodeDepths(5));
  EXPECT_EQ(s.NodeDepths(0), 0.0);
  // The trial nodes belong to the other conversion, which in turn leaves NodeDepths alone. Each
  // conversion scales just one of the two depth tables.
  EXPECT_EQ(s.LengthVariationNodeDepths(1), o.LengthVariationNodeDepths(1));
  ExpectEnglish(s.Special.LengthVariationMaximum, 30.0, kFt, "length variation");

  // 3.5e7 kPa = 3.5e7 / (kip/ft^2 in kPa) = 730990.5 kip/ft^2.
  ExpectEnglish(s.Sections(1).ElasticModulus, o.Sections(1).ElasticModulus, kKip / (kFt * kFt),
                "E");
  for (int d = 1; d <= 4; ++d)
    ExpectEnglish(s.Sections(1).Dimensions(d), o.Sections(1).Dimensions(d), kFt, "dim");
  ExpectEnglish(s.Sections(1).Length, o.Sections(1).Length, kFt, "length");
  EXPECT_EQ(s.Sections(1).PlasticMoment, o.Sections(1).PlasticMoment);  // elastic section

  // User-defined 0.5 m, 0.01 m^4, 1 m^2, 2 m.
  const PileSection& u = s.Sections(2);
  ExpectEnglish(u.Dimensions(1), 0.5, kFt, "width");
  ExpectEnglish(u.Dimensions(2), 0.01, std::pow(kFt, 4), "second moment");
  // Compared exactly: the area factor depends only on the foot, 1 / 0.3048^2, and not on the
  // rounded pound-force. A different order of multiplications in the conversion could change the
  // last digit and fail here.
  EXPECT_EQ(u.Dimensions(3), 10.763910416709722);  // 1 m^2 in ft^2
  ExpectEnglish(u.Dimensions(4), 2.0, kFt, "perimeter");
  // Plastic moment in lbf.ft: 10002 kN.m is 7.3771e6 lbf.ft.
  ExpectEnglish(u.PlasticMoment, 10002.0, kLbf * kFt, "plastic moment");
  // Section 2 has a pair count of 0, so even its first pair stays in SI.
  EXPECT_EQ(u.MomentCurvatureMoment(1), o.Sections(2).MomentCurvatureMoment(1));

  // Moment-curvature pairs up to the count: kip.ft and 1/ft.
  for (int k = 1; k <= 3; ++k) {
    // Pair 1 of section 3 holds 103 kN.m, which is 103 / 1.355818 = 75.97 kip.ft. Its curvature of
    // 0.003 1/m becomes 0.003 * 0.3048 = 0.0009144 1/ft: a curvature shrinks where a length grows.
    ExpectEnglish(s.Sections(3).MomentCurvatureMoment(k), o.Sections(3).MomentCurvatureMoment(k),
                  kKip * kFt, "M");
    ExpectEnglish(s.Sections(3).MomentCurvatureCurvature(k),
                  o.Sections(3).MomentCurvatureCurvature(k), 1 / kFt, "phi");
  }
  // The fourth pair lies beyond the count of three. The plastic moment below stays as well, since
  // this section uses option 3.
  EXPECT_EQ(s.Sections(3).MomentCurvatureMoment(4), o.Sections(3).MomentCurvatureMoment(4));
  EXPECT_EQ(s.Sections(3).PlasticMoment, o.Sections(3).PlasticMoment);
  EXPECT_EQ(s.Sections(5).Length, o.Sections(5).Length);  // beyond the count
  EXPECT_EQ(s.NewSection.Kind, 6);

  for (int i = 1; i <= 3; ++i) {
    ExpectEnglish(s.Layers(i).Thickness, o.Layers(i).Thickness, kFt, "thickness");
    ExpectEnglish(s.Layers(i).UltimateEndBearingResistance,
                  o.Layers(i).UltimateEndBearingResistance, kPsf, "qb");
    ExpectEnglish(s.Layers(i).Surcharge, o.Layers(i).Surcharge, kPsf, "surcharge");
    ExpectEnglish(s.Layers(i).TopLevel, o.Layers(i).TopLevel, kFt, "top");
    ExpectEnglish(s.Layers(i).BottomLevel, o.Layers(i).BottomLevel, kFt, "bottom");
    EXPECT_EQ(s.Layers(i).PMultiplier, 0.8);
  }
  EXPECT_EQ(s.Layers(2).UltimateShaftResistance, 0.0);
  ExpectEnglish(s.Layers(1).UltimateShaftResistance, o.Layers(1).UltimateShaftResistance, kPsf,
                "qs");
  EXPECT_EQ(s.Layers(4).Thickness, o.Layers(4).Thickness);
  ExpectEnglish(s.Site.WaterTableDepth, 2.5, kFt, "water table");
  ExpectEnglish(s.Site.PileHeadElevation, 12.0, kFt, "head elevation");
  ExpectEnglish(s.Site.PileTopLevel, 12.5, kFt, "top level");
  // The slope carries no length or force unit and must not be scaled.
  EXPECT_EQ(s.Site.GroundSlope, 5.0);
  ExpectEnglish(s.Settlement.BaseStiffnessEb, 5.0e4, kKip / (kFt * kFt), "Eb");
  for (int i = 1; i <= 3; ++i) ExpectEnglish(s.PyToolDepths.Depths(i), 0.75 * i, kFt, "tool depth");
  // Depth 4 is beyond the count of three and keeps 0.75 * 4 = 3.
  EXPECT_EQ(s.PyToolDepths.Depths(4), 3.0);
}

// The units of each slot of PyMaterialParameters by model: N unchanged,
// C lbf/ft^3, S lbf/ft^2, F lbf/ft^4.
struct SlotUnits {
  // One row of the expected units. The letter at position k applies to Parameters[k]; position 5
  // holds the model id itself and is N in each row.
  int id;
  const char* slots;
};
const SlotUnits kSlotUnits[] = {
    {2, "CSNNNNCN"},  {3, "CSNNNNCN"},  {4, "CSNNNNCN"},  {12, "CSNNNNCN"}, {13, "CSNNNNCN"},
    {15, "CSNNNNCN"}, {29, "CSNNNNCN"}, {32, "CSNNNNCN"}, {33, "CSNNNNCN"}, {5, "CSNNCNCN"},
    {6, "CSNNCNCN"},  {18, "CSNNCNCN"}, {7, "CSNSNNCC"},  {19, "CSNSNNCC"}, {8, "CNNNCNNN"},
    {9, "CNNNCNNN"},  {27, "CNNNCNNN"}, {10, "CNNNNNNN"}, {11, "CNNSNNNC"}, {30, "CNNSNNNC"},
    {14, "CSNSNNCC"}, {16, "CSNSNNCC"}, {17, "CSNSNNCC"}, {20, "CSNCNNNN"}, {21, "CNNCNNNF"},
    {31, "CNNCNNNF"}, {22, "CNNNNNNN"}, {23, "NNNNNNNN"}, {24, "NNNNNNNN"}, {25, "NNNNNNNN"},
    {26, "NNNNNNNN"}, {28, "CNNNSNNN"},
};

// Finds the 1-based set number for a model id, or 0 if the id is not in kModelIds; callers pass
// listed ids only. Comparing doubles with == works because the ids are whole numbers or the same
// literal: 12 gives set 12, and 7.9 gives set 35.
int SetOfValue(double id) {
  for (int i = 0; i < kSetCount; ++i)
    if (kModelIds[i] == id) return i + 1;
  return 0;
}

TEST(UnitConversionTest, WholeModelMaterialSets) {
  auto original = BuildModel();
  auto store = std::make_unique<ModelStore>(*original);
  ConvertModelUnits(*store, 1);
  const ModelStore& o = *original;
  const ModelStore& s = *store;

  // Compares one set slot by slot. N demands exact equality, so a slot scaled by mistake fails
  // even if the change is tiny. A letter other than N, C, S or F would check nothing, so a new
  // unit needs its own case here.
  auto check = [&](int set, const char* slots) {
    for (int k = 0; k < 8; ++k) {
      const double before = o.MaterialSets(set).Parameters[k];
      const double after = s.MaterialSets(set).Parameters[k];
      switch (slots[k]) {
        case 'N': EXPECT_EQ(after, before) << "set " << set << " slot " << k; break;
        case 'C': ExpectEnglish(after, before, kPcf, "pcf"); break;
        case 'S': ExpectEnglish(after, before, kPsf, "psf"); break;
        case 'F': ExpectEnglish(after, before, kLbfPerFt4, "lbf/ft4"); break;
      }
    }
  };
  // The rows cover models 2 to 33, which makes 32. The count catches a row that is lost or added
  // by accident.
  EXPECT_EQ(sizeof(kSlotUnits) / sizeof(kSlotUnits[0]), 32u);
  for (const SlotUnits& u : kSlotUnits) {
    SCOPED_TRACE(u.id);
    check(SetOfValue(u.id), u.slots);
  }
  // 7.9 is model 7; 1, 34, 0 and -2 are no model to convert.
  check(SetOfValue(7.9), "CSNSNNCC");
  // Even the unit weight in slot 0 stays in SI for these ids.
  for (double id : {1.0, 34.0, 0.0, -2.0}) check(SetOfValue(id), "NNNNNNNN");

  for (int set = 1; set <= kSetCount; ++set) {
    const double id = kModelIds[set - 1];
    // The moduli sit in a separate table with the same index as the material sets, and are
    // converted only where the set's model is 14, 16 or 17.
    const bool rock = id == 14 || id == 16 || id == 17;
    const bool user = id == 22;
    if (rock) {
      ExpectEnglish(s.IntactRockModuli(set).Modulus, o.IntactRockModuli(set).Modulus, kPsf, "Ei");
      ExpectEnglish(s.IntactRockModuli(set).Rate, o.IntactRockModuli(set).Rate, kPcf, "Ei rate");
    } else {
      EXPECT_EQ(s.IntactRockModuli(set).Modulus, o.IntactRockModuli(set).Modulus) << id;
      EXPECT_EQ(s.IntactRockModuli(set).Rate, o.IntactRockModuli(set).Rate) << id;
    }
    EXPECT_EQ(s.IntactRockModuli(set).Gsi, 50.0);
    // Model 22 alone has its ultimate resistance converted: the top value is a force per length,
    // kN/m to lbf/ft, and the rate is that per metre of depth, kN/m^2 to lbf/ft^2.
    if (user) {
      ExpectEnglish(s.MaterialSets(set).UserUltimateResistanceTop,
                    o.MaterialSets(set).UserUltimateResistanceTop, kLbf / kFt, "Pu top");
      ExpectEnglish(s.MaterialSets(set).UserUltimateResistanceRate,
                    o.MaterialSets(set).UserUltimateResistanceRate, kPsf, "Pu rate");
    } else {
      EXPECT_EQ(s.MaterialSets(set).UserUltimateResistanceTop,
                o.MaterialSets(set).UserUltimateResistanceTop);
    }
    // The user-defined curve points stay as entered in all sets, including the one of model 22.
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(s.MaterialSets(set).UserDeflection(k), o.MaterialSets(set).UserDeflection(k));
      EXPECT_EQ(s.MaterialSets(set).UserResistance(k), o.MaterialSets(set).UserResistance(k));
    }
  }
}

TEST(UnitConversionTest, WholeModelCptAndLoads) {
  auto original = BuildModel();
  auto store = std::make_unique<ModelStore>(*original);
  ConvertModelUnits(*store, 1);
  const ModelStore& o = *original;
  const ModelStore& s = *store;

  for (int i = 1; i <= 2; ++i) {
    for (int k = 1; k <= 4; ++k) {
      ExpectEnglish(s.CptSoundings(i).Depth(k), o.CptSoundings(i).Depth(k), kFt, "depth");
      // qc is stored in MPa and becomes long tons per square foot, while fs and u2 are stored in
      // kPa and become psi. The divisors therefore also differ by the factor 1000 between MPa and
      // kPa.
      ExpectEnglish(s.CptSoundings(i).Qc(k), o.CptSoundings(i).Qc(k), kTsfLong, "qc");
      ExpectEnglish(s.CptSoundings(i).Fs(k), o.CptSoundings(i).Fs(k), kPsi, "fs");
      ExpectEnglish(s.CptSoundings(i).U2(k), o.CptSoundings(i).U2(k), kPsi, "u2");
    }
    // Reading 5 is past the reading count, and sounding 3 below is past the sounding count.
    EXPECT_EQ(s.CptSoundings(i).Qc(5), o.CptSoundings(i).Qc(5));
  }
  EXPECT_EQ(s.CptSoundings(3).Qc(1), o.CptSoundings(3).Qc(1));
  for (int k = 1; k <= 3; ++k) {
    ExpectEnglish(s.CptProfile.Depth(k), o.CptProfile.Depth(k), kFt, "profile depth");
    ExpectEnglish(s.CptProfile.Qc(k), o.CptProfile.Qc(k), kTsfLong, "profile qc");
  }
  EXPECT_EQ(s.CptProfile.Qc(4), o.CptProfile.Qc(4));
  // 22 MPa / 0.10725 = about 205.1 long tons per square foot.
  ExpectEnglish(s.CptProfile.MaxQc, 22.0, kTsfLong, "max qc");
  ExpectEnglish(s.CurrentCpt.GroundLevel, 3.0, kFt, "current ground level");
  for (int i = 1; i <= kMaxCptSoundings; ++i) {  // all ten slots
    const CptSoundingSetting& c = s.CptSettings(i);
    ExpectEnglish(c.SoilUnitWeight, 18.0 + i, kPcf, "soil unit weight");
    ExpectEnglish(c.WaterUnitWeight, 9.81, kPcf, "water unit weight");
    ExpectEnglish(c.AtmosphericPressure, 101.3, kPsf, "pa");
    ExpectEnglish(c.DrillOutDepth, 0.1 * i, kFt, "drill-out");
    // These two depths of a setting stay in metres although DrillOutDepth is converted, and
    // although the ground level of CurrentCpt is converted as well.
    EXPECT_EQ(c.GroundwaterDepth, 1.0 + i);
    EXPECT_EQ(c.GroundLevel, 2.0 + i);
  }

  for (int i = 1; i <= 2; ++i) {
    ExpectEnglish(s.Restraints(i).StrutStiffness, o.Restraints(i).StrutStiffness, kKip / kFt,
                  "strut");
    ExpectEnglish(s.Restraints(i).RotationalStiffness, o.Restraints(i).RotationalStiffness,
                  kKip * kFt, "rot");
    ExpectEnglish(s.PointLoads(i).Force, o.PointLoads(i).Force, kKip, "point force");
    ExpectEnglish(s.PointLoads(i).Moment, o.PointLoads(i).Moment, kKip * kFt, "point moment");
    ExpectEnglish(s.LineLoads(i).Intensity, o.LineLoads(i).Intensity, kKip / kFt, "line load");
    ExpectEnglish(s.DisplacementLoads(i).Displacement, o.DisplacementLoads(i).Displacement, kFt,
                  "disp");
  }
  EXPECT_EQ(s.PointLoads(3).Force, o.PointLoads(3).Force);

  // Per pile-head condition: units of axial, shear/deflection, moment/rotation,
  // rotational spring (K kip, L ft, M kip.ft, N unchanged). Cases 1..7 hold
  // conditions 0..6; case 8 lies beyond the count.
  const char* units[] = {"NNNN", "KKMN", "KKNN", "KKMM", "KLMN", "KLNN", "NNNN", "NNNN"};
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    const LoadCase& a = s.LoadCases(i);
    const LoadCase& b = o.LoadCases(i);
    const double after[] = {a.AxialLoad, a.ShearOrDeflection, a.MomentOrRotation,
                            a.RotationalSpring};
    const double before[] = {b.AxialLoad, b.ShearOrDeflection, b.MomentOrRotation,
                             b.RotationalSpring};
    for (int k = 0; k < 4; ++k) {
      switch (units[i - 1][k]) {
        case 'N': EXPECT_EQ(after[k], before[k]) << k; break;
        case 'K': ExpectEnglish(after[k], before[k], kKip, "kip"); break;
        case 'L': ExpectEnglish(after[k], before[k], kFt, "ft"); break;
        case 'M': ExpectEnglish(after[k], before[k], kKip * kFt, "kip.ft"); break;
      }
    }
  }
}

// ------------------------------------------------------------------ length variation

TEST(UnitConversionTest, LengthVariationDiffersWhereItSays) {
  // Forces, moments and stiffnesses come out in pounds here where the whole-model conversion gives
  // kips, so those numbers are 1000 times larger. Several fields that the other conversion changes
  // must stay in SI. The checks below sample the tables and concentrate on these differences.
  auto original = BuildModel();
  auto store = std::make_unique<ModelStore>(*original);
  ConvertModelUnitsForLengthVariation(*store, 1);
  const ModelStore& o = *original;
  const ModelStore& s = *store;

  for (int i = 0; i <= 4; ++i) {
    ExpectEnglish(s.LengthVariationNodeDepths(i), o.LengthVariationNodeDepths(i), kFt,
                  "trial node");
    EXPECT_EQ(s.NodeDepths(i), o.NodeDepths(i));
  }
  EXPECT_EQ(s.LengthVariationNodeDepths(5), o.LengthVariationNodeDepths(5));
  ExpectEnglish(s.Options.MaxDeflection, 0.5, kFt, "max deflection");
  ExpectEnglish(s.Special.LengthVariationMinimum, 10.0, kFt, "min length");

  // Modulus in lbf/ft^2; moment-curvature moments and plastic moment in lbf.ft.
  ExpectEnglish(s.Sections(1).ElasticModulus, o.Sections(1).ElasticModulus, kPsf, "E");
  ExpectEnglish(s.Sections(2).PlasticMoment, o.Sections(2).PlasticMoment, kLbf * kFt, "Mp");
  ExpectEnglish(s.Sections(3).MomentCurvatureMoment(2), o.Sections(3).MomentCurvatureMoment(2),
                kLbf * kFt, "M");
  ExpectEnglish(s.Sections(3).MomentCurvatureCurvature(2),
                o.Sections(3).MomentCurvatureCurvature(2), 1 / kFt, "phi");
  ExpectEnglish(s.Sections(2).Dimensions(2), o.Sections(2).Dimensions(2), std::pow(kFt, 4), "I");
  EXPECT_EQ(s.NewSection.Kind, 6);

  // The qc-based models: qc in psi (MPa stored), its rate in psi/ft:
  // 1 psi/ft = 0.006894757 MPa / 0.3048 m = 0.0226206 MPa/m.
  for (double id : {12.0, 13.0, 29.0, 32.0}) {
    // kPsi is in kPa, so dividing by 1000 gives MPa per psi. The same slots 1 and 6 are converted
    // as lbf/ft^2 and lbf/ft^3 by the whole-model conversion.
    const int set = SetOfValue(id);
    const PyMaterialParameters& a = s.MaterialSets(set).Parameters;
    const PyMaterialParameters& b = o.MaterialSets(set).Parameters;
    ExpectEnglish(a[0], b[0], kPcf, "unit weight");
    ExpectEnglish(a[1], b[1], kPsi / 1000, "qc");
    ExpectEnglish(a[6], b[6], kPsi / 1000 / kFt, "qc rate");
    for (int k : {2, 3, 4, 5, 7}) EXPECT_EQ(a[k], b[k]);
  }
  // Other models as in the whole-model conversion; the rock moduli stay.
  const int clay = SetOfValue(2.0);
  ExpectEnglish(s.MaterialSets(clay).Parameters[1], o.MaterialSets(clay).Parameters[1], kPsf, "su");
  for (double id : {14.0, 16.0, 17.0}) {
    const int set = SetOfValue(id);
    // Only the separate modulus table is skipped for the rock models; their parameter slots are
    // still converted.
    EXPECT_EQ(s.IntactRockModuli(set).Modulus, o.IntactRockModuli(set).Modulus);
    ExpectEnglish(s.MaterialSets(set).Parameters[3], o.MaterialSets(set).Parameters[3], kPsf,
                  "slot 3");
  }

  ExpectEnglish(s.Layers(1).Thickness, o.Layers(1).Thickness, kFt, "thickness");
  // The thickness is converted but the layer's top and bottom levels are not, so after this
  // conversion the levels are still in metres.
  EXPECT_EQ(s.Layers(1).TopLevel, o.Layers(1).TopLevel);
  EXPECT_EQ(s.Layers(1).BottomLevel, o.Layers(1).BottomLevel);
  ExpectEnglish(s.Layers(1).Surcharge, o.Layers(1).Surcharge, kPsf, "surcharge");
  ExpectEnglish(s.Settlement.BaseStiffnessEb, 5.0e4, kPsf, "Eb");
  ExpectEnglish(s.Site.PileTopLevel, 12.5, kFt, "top level");

  ExpectEnglish(s.CptSoundings(1).Fs(1), o.CptSoundings(1).Fs(1), kPsi, "fs");
  // Here u2 goes to lbf/ft^2 while fs stays with psi; the whole-model conversion gives psi for
  // both.
  ExpectEnglish(s.CptSoundings(1).U2(1), o.CptSoundings(1).U2(1), kPsf, "u2");
  ExpectEnglish(s.CptSoundings(1).Qc(1), o.CptSoundings(1).Qc(1), kTsfLong, "qc");
  ExpectEnglish(s.CptProfile.Qc(1), o.CptProfile.Qc(1), kTsfLong, "profile qc");
  // The profile's maximum, the current ground level and the settings table are left in SI, unlike
  // the profile's own readings above.
  EXPECT_EQ(s.CptProfile.MaxQc, 22.0);
  EXPECT_EQ(s.CurrentCpt.GroundLevel, 3.0);
  EXPECT_EQ(s.CptSettings(1).SoilUnitWeight, 19.0);
  EXPECT_EQ(s.CptSettings(10).DrillOutDepth, 1.0);

  ExpectEnglish(s.Restraints(1).StrutStiffness, o.Restraints(1).StrutStiffness, kLbf / kFt,
                "strut");
  ExpectEnglish(s.Restraints(1).RotationalStiffness, o.Restraints(1).RotationalStiffness,
                kLbf * kFt, "rot");
  const LoadCase& spring = s.LoadCases(4);  // condition 3
  ExpectEnglish(spring.AxialLoad, o.LoadCases(4).AxialLoad, kLbf, "axial");
  ExpectEnglish(spring.ShearOrDeflection, o.LoadCases(4).ShearOrDeflection, kLbf, "shear");
  ExpectEnglish(spring.MomentOrRotation, o.LoadCases(4).MomentOrRotation, kLbf * kFt, "moment");
  ExpectEnglish(spring.RotationalSpring, o.LoadCases(4).RotationalSpring, kLbf * kFt, "spring");
  // Case 5 has condition 4, where this field is a deflection and takes the length factor.
  ExpectEnglish(s.LoadCases(5).ShearOrDeflection, o.LoadCases(5).ShearOrDeflection, kFt,
                "deflection");
  ExpectEnglish(s.PointLoads(1).Force, o.PointLoads(1).Force, kLbf, "point force");
  ExpectEnglish(s.PointLoads(1).Moment, o.PointLoads(1).Moment, kLbf * kFt, "point moment");
  ExpectEnglish(s.LineLoads(1).Intensity, o.LineLoads(1).Intensity, kLbf / kFt, "line load");
  ExpectEnglish(s.DisplacementLoads(1).Displacement, o.DisplacementLoads(1).Displacement, kFt,
                "disp");
  ExpectEnglish(s.PyToolDepths.Depths(1), 0.75, kFt, "tool depth");
}

// Counts at and beyond the tables' edges: no count reaches past its table,
// and counts of zero or less convert nothing of their kind.
TEST(UnitConversionTest, CountsAtTheEdges) {
  auto store = std::make_unique<ModelStore>();
  // With no elements there is still node 0, since nodes run from 0 to the count inclusive. Node 0
  // therefore becomes 3.048 / 0.3048 = 10 ft and node 1 keeps its value.
  store->Options.PileElementCount = 0;
  store->NodeDepths(0) = 3.048;
  store->NodeDepths(1) = 3.048;
  store->Sections.Count = 0;
  // With no sections there is no last section to take a kind from, so the 3 must survive.
  store->NewSection.Kind = 3;
  store->LoadCases.Count = -4;
  // Condition 1 would convert the axial load, so an unchanged 100 shows that the negative count
  // stopped the loop.
  store->LoadCases(1).Condition = 1;
  store->LoadCases(1).AxialLoad = 100.0;
  ConvertModelUnits(*store, 1);
  EXPECT_NEAR(store->NodeDepths(0), 10.0, 1e-12);
  EXPECT_EQ(store->NodeDepths(1), 3.048);
  EXPECT_EQ(store->NewSection.Kind, 3);
  EXPECT_EQ(store->LoadCases(1).AxialLoad, 100.0);

  auto big = std::make_unique<ModelStore>();
  big->Options.PileElementCount = 100000;
  big->Sections.Count = 1000;
  big->Sections(1).Kind = 1;
  // Option 3 is needed for the pair count to be used at all; with another option the oversized
  // count on the next line would test nothing.
  big->Sections(1).BendingStiffnessOption = 3;
  big->Sections(1).MomentCurvaturePairCount = 99999;
  big->MaterialSets.Count = 77;
  big->CptSoundings.Count = 11;
  big->CptSoundings(1).ReadingCount = 20000;
  big->CptProfile.PointCount = 20000;
  big->PyToolDepths.Count = 5000;
  big->LoadCases.Count = 101;
  // The last node the table can hold. It must still be converted when the count is cut down, so a
  // limit set one too low shows as well.
  big->NodeDepths(kMaxElements) = 0.3048;
  ConvertModelUnits(*big, 1);
  // Puts the second conversion through the same oversized counts. It does not touch NodeDepths, so
  // the 1 ft from the first call is still there to check afterwards.
  ConvertModelUnitsForLengthVariation(*big, 2);
  EXPECT_NEAR(big->NodeDepths(kMaxElements), 1.0, 1e-12);
  EXPECT_EQ(big->NewSection.Kind, 0);  // the kind of section 100, never set
}

}  // namespace
}  // namespace quelmar
