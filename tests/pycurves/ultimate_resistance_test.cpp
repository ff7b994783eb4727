// The ultimate-resistance dispatch: common inputs (σ'v with the surcharge,
// the signed effective slope angle), the model inputs handed to each model,
// the reference-deflection rule of every id, the load cycle number rule and
// the ids that reach no model. Expected numbers are hand evaluations of the
// models' published formulas (noted beside each case).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "model/unit_table.h"
#include "pycurves/ultimate_resistance.h"

namespace quelmar {
namespace {

// Builds a fresh table for each call. The trace tests below pin the two codes used: 1 prints
// metres and kPa, 2 prints feet.
UnitTable Units(int system) {
  UnitTable t;
  SetUnitTable(system, t);
  return t;
}

// The tables below fill this by position, so the field order is part of every row: id, D, γ', P1
// to P4, q, N, slope, batter, z. It differs from ComputeUltimateResistance, which takes the id
// after P4; Dispatch does the reordering. Inserting or swapping a double here would still compile
// and would silently shift the inputs of all the rows.
struct Call {
  int id;
  double D, gamma, p1, p2, p3, p4, q;
  int n;
  double slope, batter, z;
};

// Runs one call on a new result, so nothing carries over between cases. Tests that need a
// pre-filled result or other units than these two systems call ComputeUltimateResistance directly.
UltimateResistanceResult Dispatch(const Call& c, int system = 1) {
  UltimateResistanceResult r;
  ComputeUltimateResistance(c.D, c.gamma, c.p1, c.p2, c.p3, c.p4, c.id, c.q, c.n, c.slope, c.batter,
                            c.z, r, Units(system));
  return r;
}

// Picks one line out of a trace, which is a heading, an empty line, then lines separated by single
// carriage returns. The index must be one the trace has, because the searches for the next return
// are not checked.
std::string Line(const UltimateResistanceResult& r, int index) {
  // index 0 is the heading; line k follows the k-th carriage-return group.
  const std::string t = r.Trace.Trimmed();
  // The first double return ends the heading. Without one, start is npos and index 0 gives the
  // whole text.
  std::size_t start = t.find("\r\r");
  if (index == 0) return t.substr(0, start);
  start += 2;
  // Each pass steps over one return, so index 1 makes no pass and index 3 makes two, landing on
  // the third line after the heading.
  for (int i = 1; i < index; ++i) start = t.find('\r', start) + 1;
  // The last line has no return after it once the padding is trimmed; end is then npos and the
  // rest of the text is taken.
  const std::size_t end = t.find('\r', start);
  return t.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Id 1 belongs here although it has a catalogue name: the null material has no resistance. The
// other ids lie outside 1 to 33, two of them (0 and 34) right at the edges.
TEST(UltimateResistance, IdsOutsideTheModelsGiveZerosAndABlankTrace) {
  for (int id : {-5, 0, 1, 34, 99}) {
    UltimateResistanceResult r;
    // Non-zero numbers and an old text are put in first, so the test shows that the call clears a
    // reused result. Starting from a new result could pass even if the call wrote nothing.
    r.PuPlus = r.PuMinus = r.SPlus = r.SMinus = r.Yref = 7.0;
    r.Trace = "left over";
    ComputeUltimateResistance(1.0, 9.0, 30.0, 0.01, 0.5, 0.0, id, 10.0, 1, 5.0, 3.0, 4.0, r,
                              Units(1));
    EXPECT_EQ(r.PuPlus, 0.0) << id;
    EXPECT_EQ(r.PuMinus, 0.0) << id;
    EXPECT_EQ(r.SPlus, 0.0) << id;
    EXPECT_EQ(r.SMinus, 0.0) << id;
    EXPECT_EQ(r.Yref, 0.0) << id;
    // View gives the full fixed width, so a blank trace is 1024 spaces and not an empty string.
    EXPECT_EQ(std::string(r.Trace.View()), std::string(1024, ' ')) << id;
  }
}

TEST(UltimateResistance, CatalogueNames) {
  EXPECT_EQ(PyModelName(1), "Null Material");
  EXPECT_EQ(PyModelName(2), "API Clay RP2A");
  EXPECT_EQ(PyModelName(9), "Sand - Reese et al. (1974)");
  EXPECT_EQ(PyModelName(22), "User p-y Curves");
  EXPECT_EQ(PyModelName(24), "Non-liquefied crust for cohesive soils (NZTA 553)");
  EXPECT_EQ(PyModelName(31), "Piedmont Residual Soil - Simpson and Brown (2003)");
  // The material list writes id 33 with "&", every other text with "and".
  EXPECT_EQ(PyModelName(33), "Hybrid Liquefied Sand - Franke & Rollins (2013)");
  EXPECT_EQ(PyModelNameInText(33), "Hybrid Liquefied Sand - Franke and Rollins (2013)");
  EXPECT_EQ(PyModelNameInText(10), "Liquefied Sand - Rollins et al. (2005)");
  // An id just outside the catalogue gives an empty name, which fixes the valid range at both
  // ends, 1 and 33.
  EXPECT_TRUE(PyModelName(0).empty());
  EXPECT_TRUE(PyModelName(34).empty());
  for (int id = 1; id <= kPyModelCount; ++id) {
    EXPECT_FALSE(PyModelName(id).empty()) << id;
    // The complete set of cone-resistance ids. Comparing the flag for each id catches a wrongly
    // added id as well as a missing one.
    const bool cone = id == 12 || id == 13 || id == 29 || id == 32;
    EXPECT_EQ(PyModelUsesConeResistance(id), cone) << id;
  }
  EXPECT_FALSE(PyModelUsesConeResistance(0));
}

TEST(UltimateResistance, SlopeAndBatterThatCancelAreLevelGround) {
  // Slope 5 and batter −5: β = 0, so both directions agree and equal the
  // level-ground values, for a clay and a sand model.
  for (int id : {2, 6, 8, 9}) {
    const bool clay = id < 8;
    // One row serves both kinds of model: P1 is a strength of 40 for the clays and a friction
    // angle of 33 for the sands, and P3 is 40 for the clays and 0 for the sands.
    Call level{id,  1.0, 9.0, clay ? 40.0 : 33.0, 0.01, clay ? 40.0 : 0.0, 0.0, 0.0, 1,
               0.0, 0.0, 3.0};
    // Id 2 reads J from P3, so the 40 that suits id 6 has to be replaced.
    if (id == 2) level.p3 = 0.5;  // J
    Call cancel = level;
    cancel.slope = 5.0;
    cancel.batter = -5.0;
    const UltimateResistanceResult a = Dispatch(level), b = Dispatch(cancel);
    // Exact equality is right here: 5 + (−5) is exactly 0, so both calls do the same arithmetic.
    // Comparing b's negative side with a's positive side also checks that the two directions
    // agree.
    EXPECT_EQ(b.PuPlus, a.PuPlus) << id;
    EXPECT_EQ(b.PuMinus, a.PuPlus) << id;
    EXPECT_EQ(b.SPlus, a.SPlus) << id;
    EXPECT_EQ(b.SMinus, a.SPlus) << id;
    const std::string t = b.Trace.Trimmed();
    // The returns on both sides make the match a whole line, which also rules out a printed
    // "-0.00000". The slope and batter keep their own values in the trace, so the two traces
    // differ even though the numbers match.
    EXPECT_NE(t.find("\rEffective Slope Angle (deg) = 0.00000\r"), std::string::npos) << id;
    EXPECT_NE(t.find("\rGround Surface Slope Angle (deg) = 5.00000\r"), std::string::npos);
    EXPECT_NE(t.find("\rPile Batter Angle (deg) = -5.00000\r"), std::string::npos);
  }
}

TEST(UltimateResistance, EffectiveStressIncludesTheSurcharge) {
  // γ' = 8, z = 2.5, q = 10: σ'v = 30. Sand resistance depends on σ'v only,
  // so γ' = 12 with no surcharge gives the same Pu.
  const Call withSurcharge{8, 1.0, 8.0, 35.0, 0, 0, 0, 10.0, 1, 0.0, 0.0, 2.5};
  // 12·2.5 = 30 equals 8·2.5 + 10. Depth and diameter stay the same, because the API factor A
  // depends on z/D.
  const Call without{8, 1.0, 12.0, 35.0, 0, 0, 0, 0.0, 1, 0.0, 0.0, 2.5};
  const UltimateResistanceResult a = Dispatch(withSurcharge), b = Dispatch(without);
  EXPECT_EQ(Line(a, 3), "Effective Vertical Stress (kPa) = 30.00000");
  EXPECT_EQ(Line(a, 2), "Average Effective Unit Weight (kN/m\xC2\xB3) = 8.00000");
  EXPECT_DOUBLE_EQ(a.PuPlus, b.PuPlus);
}

TEST(UltimateResistance, FirstTraceLineFollowsAnEmptyLine) {
  const Call c{3, 1.0, 6.0, 30.0, 0.02, 0.5, 0.0, 0.0, 1, 0.0, 0.0, 5.0};
  const std::string si = Dispatch(c, 1).Trace.Trimmed();
  const std::string en = Dispatch(c, 2).Trace.Trimmed();
  // The inner search starts just past the double return, so the piece compared holds the heading,
  // the empty line and the first line. In feet, 5·3.28084 gives 16.40420.
  EXPECT_EQ(si.substr(0, si.find('\r', si.find("\r\r") + 2)),
            "Matlock Soft Clay - Ultimate Lateral Resistance Calculation\r\r"
            "Calculation Depth (m) = 5.00000");
  EXPECT_EQ(en.substr(0, en.find('\r', en.find("\r\r") + 2)),
            "Matlock Soft Clay - Ultimate Lateral Resistance Calculation\r\r"
            "Calculation Depth (ft) = 16.40420");
}

// Holds just what the reference deflection rules read; the loop fixes the rest at γ' = 9, z = 2,
// static, level ground and no surcharge.
struct YrefCase {
  int id;
  double D, p1, p2, p3, p4;
  double yref;
};

// The parameters in a row are far enough apart to expose a wrong slot. For id 4, P3 gives
// 2.5·0.005·0.8 = 0.01, while P2 would give 2.5·110·0.8 = 220. Ids 10 and 33 depend on σ'v and
// have their own test below.
TEST(UltimateResistance, ReferenceDeflectionRules) {
  // 2.5·ε50·D with ε50 from P2 (ids 2, 3, 23) or P3 (4, 5); ε50·D with ε50
  // from P2 (6, 18); 0.025·D (7, 24, 26); 3D/80 = 0.037500000000000006·D for
  // the rest; 0.0029718 m for 32 whatever the diameter.
  const double d = 0.8;
  const double e = 0.037500000000000006 * d;
  const YrefCase cases[] = {
      {2, d, 40, 0.01, 0.5, 0, 0.02},
      {3, d, 40, 0.01, 0.5, 0, 0.02},
      {23, d, 40, 0.01, 0.5, 0, 0.02},
      {4, d, 100, 110, 0.005, 0.5, 0.01},
      {5, d, 100, 110, 0.005, 0.5, 0.01},
      {6, d, 100, 0.005, 100, 0, 0.004},
      {18, d, 0.2, 0.004, 0.3, 20, 0.0032},
      {7, d, 100, 100, 0.5, 0, 0.02},
      {24, d, 30, 0, 5000, 0, 0.02},
      {26, d, 10, 0.1, 5000, 0, 0.02},
      {8, d, 33, 0, 0, 0, e},
      {9, d, 33, 0, 0, 0, e},
      {11, d, 33, 0, 30000, 0.3, e},
      {12, d, 5000, 0, 0, 0, e},
      {13, d, 5000, 2, 0.72, 0.5, e},
      {15, d, 5, 0, 0, 0, e},
      {16, d, 10, 10, 50, 0, e},
      {17, d, 2, 0, 0, 0, e},
      {19, d, 5, 0, 0, 0, e},
      {21, d, 20000, 0, 0, 0, e},
      {22, d, 80, 0, 0, 0, e},
      {25, d, 30, 0.8, 0, 0, e},
      {27, d, 33, 0, 0, 0, e},
      {28, d, 33, 0, 0, 0, e},
      {29, d, 10000, 0, 0, 0, e},
      {30, d, 33, 0.5, 0.5, 0, e},
      {31, d, 20000, 0, 0, 0, e},
      {32, d, 2000, 0, 0, 0, 0.0029718},
      {32, 0.3, 2000, 0, 0, 0, 0.0029718},
      {32, 2.5, 2000, 0, 0, 0, 0.0029718},
  };
  for (const YrefCase& c : cases) {
    const Call call{c.id, c.D, 9.0, c.p1, c.p2, c.p3, c.p4, 0.0, 1, 0.0, 0.0, 2.0};
    EXPECT_NEAR(Dispatch(call).Yref, c.yref, 1e-15) << "id " << c.id;
  }
}

TEST(UltimateResistance, RollinsReferenceDeflectionIsCappedAt15Centimetres) {
  // zn = 0.1·σ'v; A = 3e-7 (1+zn)^6.05, B = 2.8 (1+zn)^0.11, C = 2.85 (1+zn)^-0.41;
  // yref = min(0.15, 0.001·(15/A)^(1/C)/B):
  //   σ'v = 0:  (15/3e-7)^(1/2.85)/2.8 mm = 443 mm → capped at 0.15 m;
  //   σ'v = 50: 0.04520522415879106 m;  σ'v = 20: 0.1411511087931071 m.
  struct Case {
    double sigmaV, yref;
  };
  // The 20 kPa row lies just under the cap: zn = 2 gives about 141 mm, so a cap set slightly too
  // low would fail there, while the 0 kPa row fails if the cap is missing.
  const Case cases[] = {{0.0, 0.15}, {50.0, 0.04520522415879106}, {20.0, 0.1411511087931071}};
  for (int id : {10, 33}) {
    for (const Case& c : cases) {
      // σ'v through the surcharge alone: z = 1, γ' = 0.
      const Call call{id, 1.0, 0.0, 20.0, 0.01, 0, 0, c.sigmaV, 1, 0.0, 0.0, 1.0};
      const UltimateResistanceResult r = Dispatch(call);
      EXPECT_NEAR(r.Yref, c.yref, 1e-12) << "id " << id << " sigma'v " << c.sigmaV;
      // The tolerance above would let a value slightly over the cap through; this check does not.
      EXPECT_LE(r.Yref, 0.15);
    }
  }
}

// The cases use level ground, so one positive value per resistance is enough and the negative Pu
// is compared with it. Id 2, for example: γ'z/c = 8·1.5/40 = 0.3 and Jz/D = 0.5·1.5/0.6 = 1.25, so
// Pu = 4.55·24 = 109.2.
TEST(UltimateResistance, ModelInputsReachEachModel) {
  // One independently computed resistance per model, through the dispatch's
  // argument order (D, γ', P1..P4, id, q, N, slope, batter, z).
  struct Case {
    Call call;
    // S equals Pu in most rows. It differs for ids 23, 6, 33 and 18, and those rows show that the
    // two outputs are not mixed up.
    double puPlus, sPlus;
    // Printed when a check fails, so the hand calculation appears next to the wrong number.
    const char* derivation;
  };
  const Case cases[] = {
      {{2, 0.6, 8.0, 40.0, 0.01, 0.5, 0, 0, 1, 0, 0, 1.5}, 109.2, 109.2, "(3 + 0.3 + 1.25)·40·0.6"},
      {{23, 0.6, 8.0, 40.0, 0.01, 0.5, 0, 0, 3, 0, 0, 1.5},
       78.624,
       20.3112,
       "0.72·109.2; S = Pu·z/Xr, Xr = 144/24.8"},
      {{4, 0.6, 9.0, 105.0, 110.0, 0.005, 0.5, 0, 1, 0, 0, 1.0},
       246.9,
       246.9,
       "ca·D·(3 + γ'z/ca + Jz/D) = 63·3.9190476"},
      {{5, 0.6, 9.0, 150.0, 200.0, 0.005, 0.5, 0, 1, 0, 0, 10.0},
       1074.0,
       1074.0,
       "90·(3 + 0.6 + 8.3333) < 9·200·0.6"},
      {{6, 0.8, 9.0, 120.0, 0.005, 120.0, 0, 0, 10, 0, 0, 0.6},
       400.08,
       33.94386741600001,
       "Pct = 192 + 4.32 + 203.76; r = 0.936·0.2745 − 0.102·4.1·0.4115"},
      {{8, 1.0, 10.0, 35.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
       262.0821647864883,
       262.0821647864883,
       "worked example, A = 1.4"},
      {{9, 0.8, 9.0, 32.0, 0, 0, 0, 5.0, 1, 0, 0, 1.0},
       125.10777194193783,
       125.10777194193783,
       "A(1.25) = 1.92625 × Pst 64.948876"},
      {{27, 1.0, 10.0, 35.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
       262.0821647864883,
       262.0821647864883,
       "as id 8"},
      {{28, 1.0, 10.0, 35.0, 0, 0, 0, 0, 2, 0, 0, 2.0},
       0.9 * 187.20154627606308,
       0.9 * 187.20154627606308,
       "cyclic A = 0.9"},
      {{30, 1.0, 10.0, 35.0, 0.5, 0.5, 0.5, 0, 1, 0, 0, 2.0},
       262.0821647864883,
       262.0821647864883,
       "as id 8"},
      {{10, 1.0, 0.0, 0, 0, 0, 0, 50.0, 1, 0, 0, 1.0}, 84.0, 84.0, "p150 capped at 15 × 5.6"},
      {{33, 1.0, 8.0, 20.0, 0.01, 0, 0, 0, 1, 0, 0, 2.0},
       75.29712448905927,
       96.0,
       "zn = 1.6: A·(420·2.6^0.11)^C = 13.445915 (< 15) × Pd 5.6; "
       "S = 20·(3 + 16/20 + 0.5·2) = 96 with J = 0.5"},
      {{12, 1.0, 10.0, 5000.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
       511.305,
       511.305,
       "0.63246·5000^0.67·20^0.33"},
      {{13, 1.0, 10.0, 5000.0, 2.0, 0.72, 0.5, 0, 1, 0, 0, 2.0},
       554.994,
       554.994,
       "R·D·0.1^m·γ'D·(qc/γ'D)^n"},
      {{15, 1.0, 9.0, 5.0, 0, 0, 0, 0, 1, 0, 0, 2.0}, 2500.0, 2500.0, "500·qu·D"},
      {{19, 1.0, 9.0, 5.0, 0, 0, 0, 0, 1, 0, 0, 2.0}, 2500.0, 2500.0, "500·qu·D"},
      {{16, 1.0, 12.0, 10.0, 10.0, 50.0, 0, 0, 1, 0, 0, 2.0},
       1665.18,
       1665.18,
       "Hoek-Brown example"},
      {{17, 1.0, 9.0, 2.0, 0, 0, 0, 0, 1, 0, 0, 6.0}, 1800.0, 1800.0, "Pus = Pud = 900·qu·D"},
      {{18, 1.0, 10.0, 0.2, 0.004, 0.3, 0.0, 0, 1, 0, 0, 1.0},
       493.0,
       0.0,
       "Pct = 2.83·100·1 + (10 + 200)·1; residual 0 with φr = 0"},
      {{21, 1.0, 9.0, 20000.0, 0, 0, 0, 0, 1, 0, 0, 2.0}, 2000.0, 2000.0, "0.1·Kh·D²"},
      {{22, 1.0, 9.0, 80.0, 0, 0, 0, 0, 1, 0, 0, 2.0}, 80.0, 80.0, "Pu of the user curve"},
      {{24, 1.0, 9.0, 30.0, 0, 5000, 0, 0, 1, 0, 0, 2.0}, 270.0, 270.0, "9·Su·D"},
      {{25, 1.0, 10.0, 30.0, 0.8, 0, 0, 0, 1, 0, 0, 2.0}, 48.0, 48.0, "αc·σ'v·Kp·D, Kp = 3"},
      {{26, 1.0, 9.0, 15.0, 0.1, 5000, 0.5, 0, 1, 0, 0, 2.0}, 1.5, 1.5, "Sr·αL·D"},
      {{29, 1.0, 10.0, 10000.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
       1583.36,
       1583.36,
       "1.15678·D·s·(qc/s)^0.68"},
      {{31, 1.0, 9.0, 20000.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
       162.2405676846172,
       162.2405676846172,
       "0.00811202838423086·D²·Esi"},
      {{32, 0.6, 9.0, 2000.0, 0, 0, 0, 0, 1, 0, 0, 2.0}, 490.8, 490.8, "0.409·qc·D"},
  };
  for (const Case& c : cases) {
    const UltimateResistanceResult r = Dispatch(c.call);
    // The expected values are rounded to a few decimals, so the tolerance grows with them: 0.015
    // at 2500. The added 1 keeps it above zero for small values, as with the residual of 0 for id
    // 18.
    const double tol = 6e-6 * (1.0 + c.puPlus);
    EXPECT_NEAR(r.PuPlus, c.puPlus, tol) << "id " << c.call.id << ": " << c.derivation;
    EXPECT_NEAR(r.SPlus, c.sPlus, 6e-6 * (1.0 + c.sPlus))
        << "id " << c.call.id << ": " << c.derivation;
    EXPECT_EQ(r.PuMinus, r.PuPlus) << "id " << c.call.id << " on level ground";
  }
  // Id 7 takes ca = P1, c = P2 and J = P3 into the stiff-clay routine:
  // ca = 50, c = 70, γ' = 8, J = 0.5, D = 1, z = 2: Pus = 50·(3 + 16/50 + 1)
  // = 216 < Pud = 9·70 = 630.
  const UltimateResistanceResult r7 = Dispatch({7, 1.0, 8.0, 50.0, 70.0, 0.5, 0, 0, 1, 0, 0, 2.0});
  EXPECT_NEAR(r7.PuPlus, 216.0, 1e-9);
  EXPECT_NEAR(r7.Yref, 0.025, 1e-15);
}

TEST(UltimateResistance, LoadCycleNumberBelowOneIsStatic) {
  // 0 or a negative count is read as 1 (static) for every model that tells
  // static from cyclic loading; 2 stays cyclic.
  const Call calls[] = {
      {2, 0.6, 8.0, 40.0, 0.01, 0.5, 0, 0, 1, 0, 0, 1.5},
      {3, 0.6, 8.0, 40.0, 0.01, 0.5, 0, 0, 1, 0, 0, 1.5},
      {6, 0.8, 9.0, 120.0, 0.005, 120.0, 0, 0, 1, 0, 0, 0.6},
      {8, 1.0, 10.0, 35.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
      {9, 0.8, 9.0, 32.0, 0, 0, 0, 5.0, 1, 0, 0, 1.0},
      {32, 0.6, 9.0, 2000.0, 0, 0, 0, 0, 1, 0, 0, 2.0},
  };
  for (const Call& base : calls) {
    const UltimateResistanceResult st = Dispatch(base);
    for (int n : {0, -4}) {
      Call c = base;
      c.n = n;
      const UltimateResistanceResult r = Dispatch(c);
      EXPECT_EQ(r.PuPlus, st.PuPlus) << "id " << c.id << " N " << n;
      EXPECT_EQ(r.SPlus, st.SPlus) << "id " << c.id << " N " << n;
      // Two equal infinities would pass the comparisons above, so finiteness is checked
      // separately.
      EXPECT_TRUE(std::isfinite(r.PuPlus));
      // Equal traces mean that the count is corrected before it is printed: the trace shows 1 and
      // not the 0 or −4 that was passed.
      EXPECT_EQ(r.Trace, st.Trace) << "id " << c.id << " N " << n;
    }
    // Id 32 has to follow the rule for counts below one, but is left out of the cyclic comparison.
    if (base.id != 32) {
      Call c = base;
      c.n = 2;
      const UltimateResistanceResult cy = Dispatch(c);
      // A change in either output is enough, since cyclic loading can act on S alone. In the table
      // above, id 6 at N = 10 keeps Pu at the plain sum 400.08, while S is that sum times r =
      // 0.0848.
      EXPECT_TRUE(cy.PuPlus != st.PuPlus || cy.SPlus != st.SPlus) << "id " << c.id << " cyclic";
    }
  }
}

}  // namespace
}  // namespace quelmar

#include "pycurves/pu_trace.h"

namespace quelmar {
namespace {

TEST(UltimateResistance, SkippingTheTraceKeepsEveryNumber) {
  // Every model id, on a slope and cyclic so that the slope and cycle
  // branches run: the numbers must not depend on whether a trace is written.
  for (int id = 1; id <= 33; ++id) {
    // The same numbers go to every model whatever its parameters mean. They need not be realistic,
    // since the two runs are compared with each other and not with known values.
    const Call c{id, 0.8, 9.0, 35.0, 0.01, 0.5, 20.0, 5.0, 3, 10.0, 2.0, 4.0};
    const UltimateResistanceResult withTrace = Dispatch(c);
    // Called directly because Dispatch builds a real unit table, while this run needs the one that
    // turns the trace off.
    UltimateResistanceResult without;
    ComputeUltimateResistance(c.D, c.gamma, c.p1, c.p2, c.p3, c.p4, c.id, c.q, c.n, c.slope,
                              c.batter, c.z, without, NoTraceUnits());
    SCOPED_TRACE(id);
    // Comparing bytes is stricter than ==: it tells 0 from −0, and it accepts a NaN if both runs
    // produce the same one.
    EXPECT_EQ(std::memcmp(&withTrace.PuPlus, &without.PuPlus, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&withTrace.PuMinus, &without.PuMinus, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&withTrace.SPlus, &without.SPlus, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&withTrace.SMinus, &without.SMinus, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&withTrace.Yref, &without.Yref, sizeof(double)), 0);
    EXPECT_TRUE(without.Trace.IsBlank());
    // Id 1 reaches no model and leaves its trace blank in either run. The check on the others
    // makes sure that the first run really wrote a trace, without which the comparison would prove
    // nothing.
    if (id >= 2) {
      EXPECT_FALSE(withTrace.Trace.IsBlank());
    }
  }
}

}  // namespace
}  // namespace quelmar
