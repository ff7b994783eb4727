#pragma once
// The axial load-settlement curve of the pile head as its chart shows it:
// loads across the top (in thousands from 10000 on), settlements growing
// downwards, and the three capacity lines.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

struct LoadSettlementCurveChart {
  std::vector<float> X;  // loads, x 0.001 when Thousands
  std::vector<float> Y;  // |settlement|
  bool Thousands = false;
  float XHigh = 0.0f;  // 1.05 x the largest x
  float YLow = 0.0f;   // 1.2 x the largest y, the bottom of the plot
  std::string LoadTitle;
  std::string SettlementTitle;
  std::array<std::string, 3> Capacity;  // shaft, end bearing, their sum
};

// Loads and settlements in display units, n points; the two ultimate
// resistances in kN as the curve holds them.
LoadSettlementCurveChart LoadSettlementCurveChartOf(std::span<const double> loads,
                                                    std::span<const double> settlements, int n,
                                                    double shaftKn, double endBearingKn,
                                                    const UnitTable& units);

// The stored curve in display units: loads x the force factor, settlements
// x the length factor.
struct DisplayLoadSettlement {
  std::vector<double> Loads;
  std::vector<double> Settlements;
  int N() const { return static_cast<int>(Loads.size()); }
};
DisplayLoadSettlement DisplayLoadSettlementOf(const ModelStore& store, const UnitTable& units);

}  // namespace quelmar
