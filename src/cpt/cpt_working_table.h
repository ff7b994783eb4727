#pragma once
// The current CPT: one sounding's readings, averaged, and every quantity the
// interpretation derives from them, one column of 10000 rows per quantity
// (row i = reading i), in SI units with stresses in kPa and qc, qt in MPa.
//
// The record is about 6 MB: allocate it on the heap
// (std::make_unique<CptWorkingTable>()). A pass rewrites rows 1..PointCount
// of the columns it fills; rows above keep what they held.
#include "kit/base/table.h"
#include "model/model_store.h"

namespace quelmar {

using CptColumn = Table1<double, kMaxCptReadings>;
using CptIntColumn = Table1<int, kMaxCptReadings>;

struct CptWorkingTable {
  int PointCount = 0;      // N
  int AxialPileClass = 1;  // pile class of the LCPC coefficients; 1 before every pass

  // Readings: depth, the averaged qc, fs, u2 the interpretation uses, and the
  // readings as measured, which the plots show.
  CptColumn Depth;       // m
  CptColumn Qc;          // MPa, averaged
  CptColumn Fs;          // kPa, averaged
  CptColumn U2;          // kPa, averaged
  CptColumn QcMeasured;  // MPa
  CptColumn FsMeasured;  // kPa
  CptColumn U2Measured;  // kPa

  // Stresses and normalisation.
  CptColumn Qt;            // MPa, corrected cone resistance
  CptColumn Rf;            // %, fs / qt
  CptColumn SigmaV;        // kPa
  CptColumn U0;            // kPa, hydrostatic
  CptColumn SigmaVEff;     // kPa
  CptColumn SigmaVLiq;     // kPa, total stress at the time of the earthquake
  CptColumn SigmaVEffLiq;  // kPa
  CptColumn Qt1;           // (qt - σv) / σ'v
  CptColumn Fr;            // %, fs / (qt - σv)
  CptColumn Qtn;
  CptColumn Ic;
  CptColumn StressExponent;  // n
  CptIntColumn Zone;         // SoilBehaviourZone 0..9

  // Derived soil parameters.
  CptColumn Vs;            // m/s
  CptIntColumn SptN60;     // blows / 30 cm
  CptColumn UnitWeight;    // kN/m³
  CptColumn G0;            // MPa
  CptColumn Permeability;  // m/s
  CptColumn Bq;
  CptColumn FrictionAngle;  // degrees
  CptColumn Ocr;
  CptColumn Ko;
  CptColumn RelativeDensity;  // %
  CptColumn Su;               // kPa
  CptColumn Sensitivity;
  CptColumn FinesContent;        // %
  CptColumn Es;                  // MPa
  CptColumn ConstrainedModulus;  // M, MPa
  CptColumn FinesCorrectionKc;   // Kc of the clean-sand equivalent
  CptColumn QtnCs;
  CptColumn StateParameter;          // ψ
  CptColumn SuRatio;                 // su / σ'v
  CptColumn SuLiqRatio;              // su(liq) / σ'v
  CptColumn SuLiq;                   // kPa
  CptColumn SubgradeModulus;         // Ks, MPa-based
  CptColumn PreconsolidationStress;  // σ'p, kPa
  CptColumn EffectiveCohesion;       // c', kPa
  CptColumn Cv;                      // m²/year
  CptColumn Eps50;                   // %

  // Liquefaction: procedure 1 (clean-sand qc1Ncs) and procedure 2 (Qtn,cs).
  CptColumn Rd1;
  CptColumn Csr1;
  CptColumn Cn;
  CptColumn CnExponent;  // m
  CptColumn Qc1N;
  CptColumn DeltaQc1N;
  CptColumn Qc1Ncs;
  CptColumn Msf;
  CptColumn KSigma;
  CptColumn Crr75;
  CptColumn Crr1;
  CptColumn SafetyFactor1;
  CptColumn Probability1;        // fraction 0..1
  CptColumn IndexContribution1;  // share of the liquefaction potential index
  CptColumn Rd2;
  CptColumn Csr2;
  CptColumn Crr2;
  CptColumn SafetyFactor2;
  CptColumn Probability2;
  CptColumn IndexContribution2;

  // LCPC axial coefficients.
  CptColumn EndBearingKc;
  CptColumn ShaftAlpha;

  // Axial resistances that no step fills: they read as 0.
  CptColumn EquivalentQc;        // MPa
  CptColumn UnitShaftFriction;   // kPa
  CptColumn UnitBaseResistance;  // kPa
  CptColumn ShaftCapacity;       // kN
  CptColumn BaseCapacity;        // kN
  CptColumn CapacityUls;         // kN
  CptColumn DesignResistance;    // kN
  CptColumn AllowableCapacity1;  // kN
  CptColumn AllowableCapacity2;  // kN
};

}  // namespace quelmar
