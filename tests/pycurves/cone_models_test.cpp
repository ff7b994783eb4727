// Ultimate resistance of the cone-resistance, loess and residual-soil models,
// called directly.
//
// Expected numbers are the published curves evaluated in double precision
// outside the code (python3, math module), at y = 0.1 D for the power laws:
//   Novello: 2 D qc^0.67 (γ'z)^0.33 (0.1)^0.5
//   Dyson and Randolph: R γ' D² (qc/(γ'D))^n (0.1)^m
//   Suryasentana and Lehane: 4.2 D γ'z (qc/(γ'z))^0.68 (0.1)^0.56
//   Loess (Johnson et al.): 0.409 qc D / (1 + 0.24 ln N)
//   Piedmont residual soil: the curve Esi D y (1 - 0.216226689922244 ln(1000 y/D))
//     held from y = 0.0375 D on, i.e. 0.00811202838423086 Esi D².
#include <gtest/gtest.h>

#include "pu_test_support.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "model/unit_table.h"
#include "pycurves/cone_models.h"

namespace quelmar {
namespace {

using namespace pu_test;

class ConeModelsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUnitTable(1, si_); }  // unit system 1: SI
  UnitTable si_;
};

TEST_F(ConeModelsTest, NovelloTable) {
  struct Case {
    double qc, D, gamma, z, q, pu;
  };
  const Case cases[] = {
      {5000, 1, 10, 2, 0, 511.30471446270246},  // worked example: 511.305
      {8000, 0.8, 9, 5, 0, 732.4034872694428},
      {8000, 0.8, 9, 5, 30, 732.4034872694428},  // γ'z without the surcharge
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "z=" << k.z << " q=" << k.q);
    UltimateResistanceInputs in = MakeInputs(k.D, k.z, k.gamma, k.q, 10.0, 0.0, 1);
    in.Qc = k.qc;
    UltimateResistanceResult out;
    ComputePuCalcareousNovello(in, out, si_);
    ExpectAllFour(out, k.pu);
  }
}

TEST_F(ConeModelsTest, DysonRandolphTable) {
  struct Case {
    double qc, D, gamma, R, n, m, pu;
  };
  const Case cases[] = {
      {5000, 1, 10, 2, 0.72, 0.5, 554.9941415477743},  // worked example: 554.994
      {8000, 0.8, 9, 1.5, 0.6, 0.4, 231.18956978694644},
      {5000, 1, 0, 2, 0.72, 0.5, 0.0},  // no weight: 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "qc=" << k.qc << " gamma=" << k.gamma);
    UltimateResistanceInputs in = MakeInputs(k.D, 2.0, k.gamma);
    in.Qc = k.qc;
    in.R = k.R;
    in.ExponentN = k.n;
    in.ExponentM = k.m;
    UltimateResistanceResult out;
    ComputePuCalcareousDysonRandolph(in, out, si_);
    ExpectAllFour(out, k.pu);
  }
}

TEST_F(ConeModelsTest, SuryasentanaLehaneTable) {
  struct Case {
    double qc, D, gamma, z, pu;
  };
  const Case cases[] = {
      {10000, 1, 10, 2, 1583.3571552900432},  // worked example: 1583.36
      {15000, 0.8, 9, 5, 2163.2630781739063},
      {10000, 1, 10, 0, 0.0},  // at the surface: 0
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "z=" << k.z);
    UltimateResistanceInputs in = MakeInputs(k.D, k.z, k.gamma);
    in.Qc = k.qc;
    UltimateResistanceResult out;
    ComputePuSandSuryasentanaLehane(in, out, si_);
    ExpectAllFour(out, k.pu);
  }
}

TEST_F(ConeModelsTest, LoessTable) {
  struct Case {
    double qc, D;
    int N;
    double pu;
  };
  const Case cases[] = {
      {2000, 0.6, 1, 490.8},              // worked example, static
      {2000, 0.6, 10, 316.110746029654},  // worked example: 1 + 0.24 ln 10
      {3000, 1.2, 1, 1472.4},
      {3000, 1.2, 5, 1062.1345088172047},
      // A cycle number below 1 is static loading (ln of 0 or a negative
      // number is never taken).
      {2000, 0.6, 0, 490.8},
      {2000, 0.6, -3, 490.8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "N=" << k.N);
    UltimateResistanceInputs in = MakeInputs(k.D, 2.0, 9.0, 0.0, 0.0, 0.0, k.N);
    in.Qc = k.qc;
    UltimateResistanceResult out;
    ComputePuLoessSoil(in, out, si_);
    ExpectAllFour(out, k.pu);
  }
}

TEST_F(ConeModelsTest, PiedmontTable) {
  for (const auto& [esi, D, pu] : {std::tuple{20000.0, 1.0, 162.2405676846172},  // 162.241
                                   std::tuple{35000.0, 0.6, 102.21155764130883}}) {
    UltimateResistanceInputs in = MakeInputs(D, 3.0, 9.0);
    in.Kh = esi;
    UltimateResistanceResult out;
    ComputePuPiedmontResidualSoil(in, out, si_);
    ExpectAllFour(out, pu);
  }
}

TEST_F(ConeModelsTest, LoessTraceWhole) {
  UltimateResistanceInputs in = MakeInputs(0.6, 2.0, 9.0, 0.0, 0.0, 0.0, 10);
  in.Qc = 2000.0;
  UltimateResistanceResult out;
  ComputePuLoessSoil(in, out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "Loess Soil - Johnson et al. (2006) - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 2.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 9.00000\r"
      "Effective Vertical Stress (kPa) = 18.00000\r"
      "Qc (kPa) = 2000.00000\r"
      "Load Cycle Number = 10\r"
      "Pu (kN/m) = 316.11075";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

TEST_F(ConeModelsTest, NovelloTraceWhole) {
  UltimateResistanceInputs in = MakeInputs(1.0, 2.0, 10.0);
  in.Qc = 5000.0;
  UltimateResistanceResult out;
  ComputePuCalcareousNovello(in, out, si_);
  const std::string uw = si_.UnitWeightLabel.Trimmed();
  const std::string expected =
      "calcareous sand of Novello (1999) - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (m) = 2.00000\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 10.00000\r"
      "Effective Vertical Stress (kPa) = 20.00000\r"
      "Qc (kPa) = 5000.00000\r"
      "Pu (kN/m) for 10% Pile Diameter = 511.30471";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

TEST_F(ConeModelsTest, PiedmontTraceInEnglishUnits) {
  UnitTable english;
  SetUnitTable(2, english);  // any system but 1 is English
  UltimateResistanceInputs in = MakeInputs(0.6, 2.0, 9.0);
  in.Kh = 35000.0;
  UltimateResistanceResult out;
  ComputePuPiedmontResidualSoil(in, out, english);
  // 2 m = 6.56168 ft; 9 kN/m³ = 57.29292 lbf/ft³; 18 kPa = 375.93782 lbf/ft²;
  // Esi 35000 kN/m³ = 222805.81240 lbf/ft³; Pu 102.21156 kN/m = 7.00372 kip/ft.
  const std::string uw = english.UnitWeightLabel.Trimmed();
  const std::string stress = english.StressLabel.Trimmed();
  const std::string expected =
      "Piedmont Residual Soils - Ultimate Lateral Resistance Calculation\r\r"
      "Calculation Depth (ft) = 6.56168\r"
      "Average Effective Unit Weight (" +
      uw +
      ") = 57.29292\r"
      "Effective Vertical Stress (" +
      stress +
      ") = 375.93782\r"
      "Elastic subgrade modulus (" +
      uw +
      ") = 222805.81240\r"
      "Pu (kip/ft) = 7.00372";
  EXPECT_EQ(std::string(out.Trace.View()), Padded(expected));
}

}  // namespace
}  // namespace quelmar
