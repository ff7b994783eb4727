#pragma once
// Small sounding fixtures shared by the CPT tests.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "cpt/cpt_working_table.h"
#include "model/model_store.h"

namespace quelmar::cpt_test {

struct Reading {
  double Depth;  // m
  double Qc;     // MPa
  double Fs;     // kPa
  double U2;     // kPa
};

// The new-project constants with the groundwater 2 m down: a = 0.8,
// γ = 19, γw = 9.81, pa = 100, Nkt = 14, amax = 0.09, M = 7.5, Ic cut-off
// 2.6, stress case 1, no excavation, the first procedure shown.
inline CurrentCptSettings TestCptSettings(double groundwaterDepth = 2.0) {
  CurrentCptSettings c;
  c.AreaRatio = 0.8;
  c.SoilUnitWeight = 19.0;
  c.WaterUnitWeight = 9.81;
  c.GroundwaterDepth = groundwaterDepth;
  c.AtmosphericPressure = 100.0;
  c.GroundLevel = 0.0;
  c.Nkt = 14.0;
  c.Averaging = 1;
  c.Amax = 0.09;
  c.Magnitude = 7.5;
  c.IcCutOff = 2.6;
  c.LiquefactionStressCase = 1;
  c.ExcavationDepth = 0.0;
  c.LiquefactionProcedureShown = 1;
  return c;
}

// A working table whose averaged and measured readings are the given ones.
inline std::unique_ptr<CptWorkingTable> MakeWorkingTable(std::initializer_list<Reading> rows) {
  auto w = std::make_unique<CptWorkingTable>();
  int i = 0;
  for (const Reading& r : rows) {
    ++i;
    w->Depth(i) = r.Depth;
    w->Qc(i) = w->QcMeasured(i) = r.Qc;
    w->Fs(i) = w->FsMeasured(i) = r.Fs;
    w->U2(i) = w->U2Measured(i) = r.U2;
  }
  w->PointCount = i;
  return w;
}

// Equal within a relative 1e-10 (absolute near 0).
inline void ExpectClose(double actual, double expected, double relative = 1e-10) {
  EXPECT_NEAR(actual, expected, relative * std::fmax(1.0, std::fabs(expected)));
}

}  // namespace quelmar::cpt_test
