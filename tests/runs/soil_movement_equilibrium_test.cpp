// A prescribed soil movement, run from the model store as the runs do,
// checked against an equilibrium of the same springs solved here: the beam
// stiffness of Euler-Bernoulli elements plus, at every node, the p-y curve
// (as the p-y routines give it) times the node's tributary length, acting
// on the deflection of the pile relative to the moved soil; solved by
// Newton steps on numerical tangents to 1e-10. The p-y curves of the nodes
// are the model's own (the node sets the run built, evaluated by the p-y
// routines): they are the inputs of the equilibrium, which is solved here
// without the solver's stages, springs or matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"
#include "pycurves/py_curve_evaluation.h"
#include "runs/load_case_runs.h"
#include "runs/standard_run.h"
#include "solver/design_factors.h"
#include "solver/iteration_cycles.h"
#include "solver/load_case_analysis.h"
#include "solver/movement_restart.h"
#include "solver/solver_model.h"
#include "solver/soil_movement_stages.h"
#include "elastic_subgrade_pile.h"
#include "recording_observer.h"
#include "spread_pile_model.h"
#include "stage_look_ahead_setting.h"
#include "temp_folder.h"

namespace quelmar {
namespace {

constexpr double kFoot = 0.3048;
constexpr double kPileLength = 70.0 * kFoot;
constexpr int kElements = 70;

// Loose API sand, soft clay on user p-y curves, weak rock (Reese).
constexpr PyMaterialParameters kLooseSand{18.0, 30.0, 0.0, 0.0, 6800.0, 8.0, 0.0, 0.0};
constexpr PyMaterialParameters kUserClay{16.0, 0.0, 0.0, 0.0, 0.0, 22.0, 0.0, 0.0};
constexpr PyMaterialParameters kWeakRock{21.0, 2000.0, 0.0005, 200000.0, 50.0, 14.0, 0.0, 0.0};

void SetUserCurve(PyMaterialSet& set) {
  const double y[] = {0.0, 0.002, 0.01, 0.05, 0.2};
  const double p[] = {0.0, 0.3, 0.6, 0.9, 1.0};
  set.UserPointCount = 5;
  for (int k = 1; k <= 5; ++k) {
    set.UserDeflection(k) = y[k - 1];
    set.UserResistance(k) = p[k - 1];
  }
  set.UserUltimateResistanceTop = 40.0;
  set.UserUltimateResistanceRate = 8.0;
}

// Elastic-perfectly-plastic user curves: the ultimate resistance from a
// deflection of `yield` on.
void SetElasticPlasticUserCurve(PyMaterialSet& set, double yield) {
  const double y[] = {0.0, yield, 100.0};
  const double p[] = {0.0, 1.0, 1.0};
  set.UserPointCount = 3;
  for (int k = 1; k <= 3; ++k) {
    set.UserDeflection(k) = y[k - 1];
    set.UserResistance(k) = p[k - 1];
  }
}

struct LayerOf {
  PyMaterialParameters parameters;
  double thickness;
};

// A 70 ft, 24 in steel pipe (0.5 in wall, elastic) in 70 equal elements
// through the given layers, water at `water`, free head without loads; the
// soil of nodes first..last moved by `movement`.
std::unique_ptr<ModelStore> Pile(const std::vector<LayerOf>& layers, double water, int first,
                                 int last, double movement, double headShear = 0.0) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->Layers.Count = static_cast<int>(layers.size());
  for (int l = 1; l <= store->Layers.Count; ++l) {
    store->MaterialSets(l).Parameters = layers[static_cast<std::size_t>(l - 1)].parameters;
    if (PyModelIdOf(layers[static_cast<std::size_t>(l - 1)].parameters) == 22)
      SetUserCurve(store->MaterialSets(l));
    store->Layers(l).Thickness = layers[static_cast<std::size_t>(l - 1)].thickness;
    store->Layers(l).MaterialSet = l;
  }
  store->Site.WaterTableDepth = water;
  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionPipe;
  s.ElasticModulus = 2.0e8;
  s.Dimensions(1) = 24.0 * 0.0254;
  s.Dimensions(2) = 0.5 * 0.0254;
  s.Length = kPileLength;
  s.BendingStiffnessOption = kBendingElastic;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = kElements;
  ComputeNodeCoordinates(*store);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, headShear, 0.0, 0.0, 1, 0, 0, 1};
  store->DisplacementLoads.Count = last - first + 1;
  for (int i = first; i <= last; ++i)
    store->DisplacementLoads(i - first + 1) = DisplacementLoad{i, movement};
  return store;
}

// What a run gives for the one case, with the node sets it used.
struct RunOutcome {
  RunStatus status = kRunStatusNone;
  std::vector<double> deflection, moment;
  std::vector<double> rotation, bendingStiffness;  // per node, per element (at the end)
  std::vector<double> soilReaction, shear;
  double headDeflection = 0.0;
  double largestMoment = 0.0;
};

struct Run {
  std::unique_ptr<SolverModelData> data = std::make_unique<SolverModelData>();
  LoadCaseRunWorkspace work;
  RunOutcome outcome;
};

std::unique_ptr<Run> RunCase(const ModelStore& store) {
  auto run = std::make_unique<Run>();
  const int layers = store.Layers.Count;
  const int elements = store.Options.PileElementCount;
  BuildSolverModelData(store, elements, layers, 1, *run->data);
  CaseLayerParameters unfactored;
  EXPECT_TRUE(ApplyDesignApproachFactors(layers, 1, run->data->LayerParameters,
                                         store.DesignApproaches, unfactored));
  const RunNumericalOptions options = NumericalOptionsOf(store);
  LoadCaseRunResults results;
  results.Allocate(elements, layers, 1, options.MaxLoadSteps);
  RunObserver silent;
  RunLoadCases(*run->data, unfactored, options, results, silent, run->work);
  RunOutcome& o = run->outcome;
  o.status = results.Status[0];
  const auto d = results.NodeRow(results.Deflection, 1);
  const auto m = results.NodeRow(results.BendingMoment, 1);
  o.deflection.assign(d.begin(), d.end());
  o.moment.assign(m.begin(), m.end());
  const auto rotation = results.NodeRow(results.Rotation, 1);
  const auto ei = results.ElementRow(1);
  o.rotation.assign(rotation.begin(), rotation.end());
  o.bendingStiffness.assign(ei.begin(), ei.end());
  const auto p = results.NodeRow(results.SoilReaction, 1);
  const auto v = results.NodeRow(results.ShearForce, 1);
  o.soilReaction.assign(p.begin(), p.end());
  o.shear.assign(v.begin(), v.end());
  o.headDeflection = d[0];
  for (const double v : m) o.largestMoment = std::max(o.largestMoment, std::fabs(v));
  return run;
}

// ---------------------------------------------------------------- the independent equilibrium

// A band matrix of n rows: entry (r, c) for c from r - kLower to
// r + 2 kLower (the room that row exchanges need), kept row by row.
struct BandMatrix {
  static constexpr std::size_t kLower = 3;  // a node's two rows reach the next node's two
  static constexpr std::size_t kWidth = 3 * kLower + 1;
  std::size_t n = 0;
  std::vector<double> v;
  explicit BandMatrix(std::size_t rows) : n(rows), v(rows * kWidth, 0.0) {}
  bool Inside(std::size_t r, std::size_t c) const {
    return c + kLower >= r && c <= r + 2 * kLower && c < n;
  }
  double& operator()(std::size_t r, std::size_t c) { return v[r * kWidth + c + kLower - r]; }
};

// A band system solved by Gaussian elimination with partial pivoting.
std::vector<double> SolveBand(BandMatrix a, std::vector<double> b) {
  const std::size_t n = b.size();
  constexpr std::size_t lower = BandMatrix::kLower;
  for (std::size_t c = 0; c < n; ++c) {
    const std::size_t lastRow = std::min(n - 1, c + lower);
    const std::size_t lastColumn = std::min(n - 1, c + 2 * lower);
    std::size_t pivot = c;
    for (std::size_t r = c + 1; r <= lastRow; ++r)
      if (std::fabs(a(r, c)) > std::fabs(a(pivot, c))) pivot = r;
    if (pivot != c) {
      for (std::size_t k = c; k <= lastColumn; ++k) std::swap(a(c, k), a(pivot, k));
      std::swap(b[c], b[pivot]);
    }
    for (std::size_t r = c + 1; r <= lastRow; ++r) {
      const double f = a(r, c) / a(c, c);
      if (f == 0.0) continue;
      for (std::size_t k = c; k <= lastColumn; ++k) a(r, k) -= f * a(c, k);
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (std::size_t c = n; c-- > 0;) {
    double s = b[c];
    for (std::size_t k = c + 1; k <= std::min(n - 1, c + 2 * lower); ++k) s -= a(c, k) * x[k];
    x[c] = s / a(c, c);
  }
  return x;
}

// The beam and springs of a run's pile: node i (0-based) takes D and EI of
// element i, the last node those of the last element. Nodes marked in
// `pushed` carry the constant force `pushForce` instead of a spring.
struct Springs {
  int n = 0;
  std::vector<double> z, ei, diameter, tributary, multiplier;
  const NodePyCurveSet* positive = nullptr;
  const NodePyCurveSet* negative = nullptr;
  std::vector<char> pushed;
  std::vector<double> pushForce;
  double headShear = 0.0;
  double headMoment = 0.0;
  // Degrees of freedom held at a prescribed value (a held pile head): their
  // rows carry no balance, their values are given.
  std::vector<char> held;
  std::vector<double> heldValue;

  explicit Springs(const Run& run) {
    const SolverModelData& data = *run.data;
    n = data.ElementCount;
    for (int i = 1; i <= n + 1; ++i) {
      z.push_back(data.Nodes.NodeDepth(i));
      multiplier.push_back(data.Nodes.NodePMultiplier(i));
    }
    for (int e = 1; e <= n; ++e) {
      ei.push_back(data.Elements.ElementEI(e));
      diameter.push_back(data.Elements.ElementDiameter(e));
    }
    for (int i = 0; i <= n; ++i) {
      const double below =
          i < n ? z[static_cast<std::size_t>(i + 1)] - z[static_cast<std::size_t>(i)] : 0.0;
      const double above =
          i > 0 ? z[static_cast<std::size_t>(i)] - z[static_cast<std::size_t>(i - 1)] : 0.0;
      tributary.push_back((below + above) / 2.0);
    }
    positive = run.work.Positive.data();
    negative = run.work.Negative.data();
    pushed.assign(static_cast<std::size_t>(n + 1), 0);
    pushForce.assign(static_cast<std::size_t>(n + 1), 0.0);
    held.assign(static_cast<std::size_t>(2 * n + 2), 0);
    heldValue.assign(static_cast<std::size_t>(2 * n + 2), 0.0);
  }

  // Holds the head: its deflection (condition 4), or its deflection and
  // rotation (condition 5), or its rotation at 0 (condition 2).
  void HoldHead(int condition, double deflection, double rotation) {
    if (condition == kHeadDeflectionAndMoment || condition == kHeadDeflectionAndRotation) {
      held[0] = 1;
      heldValue[0] = deflection;
    }
    if (condition == kHeadDeflectionAndRotation || condition == kHeadRotationFixed) {
      held[1] = 1;
      heldValue[1] = condition == kHeadRotationFixed ? 0.0 : rotation;
    }
  }

  // Signed soil resistance per unit length at relative deflection y: it
  // opposes y (a positive y gives a negative force on the pile).
  double Resistance(int i, double y) const {
    const std::size_t k = static_cast<std::size_t>(i);
    const std::size_t e = static_cast<std::size_t>(std::min(i, n - 1));
    const NodePyCurveSet& set = y >= 0.0 ? positive[k] : negative[k];
    // The springs are linear up to a reference deflection of the model,
    // the chord of the curve there (weak rock: 1.25e-5 D, at most 1.25e-5 m;
    // 1 mm for the sand, user curves, c-phi soil and API clay here).
    const int model = PyModelIdOf(set.Parameters);
    const double reference = model == 14 ? std::min(0.0000125 * diameter[e], 0.0000125) : 0.001;
    const double a = std::fabs(y);
    const double p = a >= reference
                         ? EvaluateNodePyCurve(1, diameter[e], ei[e], set, multiplier[k], y)
                         : EvaluateNodePyCurve(1, diameter[e], ei[e], set, multiplier[k],
                                               y >= 0.0 ? reference : -reference) *
                               a / reference;
    return y >= 0.0 ? p : -p;
  }

  // The out-of-balance force K u + T p(u - s) - pushes.
  std::vector<double> Residual(const std::vector<double>& u, const std::vector<double>& s) const {
    const std::size_t count = static_cast<std::size_t>(2 * n + 2);
    std::vector<double> r(count, 0.0);
    for (int e = 0; e < n; ++e) {
      const double l = z[static_cast<std::size_t>(e + 1)] - z[static_cast<std::size_t>(e)];
      const double c = ei[static_cast<std::size_t>(e)] / (l * l * l);
      const double k[4][4] = {{12 * c, 6 * l * c, -12 * c, 6 * l * c},
                              {6 * l * c, 4 * l * l * c, -6 * l * c, 2 * l * l * c},
                              {-12 * c, -6 * l * c, 12 * c, -6 * l * c},
                              {6 * l * c, 2 * l * l * c, -6 * l * c, 4 * l * l * c}};
      for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
          r[static_cast<std::size_t>(2 * e + a)] +=
              k[a][b] * u[static_cast<std::size_t>(2 * e + b)];
    }
    for (int i = 0; i <= n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const double f = pushed[k] ? pushForce[k] : tributary[k] * -Resistance(i, u[2 * k] - s[k]);
      r[2 * k] -= f;
    }
    r[0] -= headShear;
    r[1] -= headMoment;
    for (std::size_t q = 0; q < count; ++q)
      if (held[q]) r[q] = 0.0;
    return r;
  }

  static double Norm(const std::vector<double>& v) {
    double s = 0.0;
    for (const double x : v) s += x * x;
    return std::sqrt(s);
  }

  // The out-of-balance force of a solution as a share of the soil forces
  // acting on it: an equilibrium that was not found shows here.
  double Imbalance(const std::vector<double>& u, const std::vector<double>& s) const {
    double soil = 0.0;
    for (int i = 0; i <= n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const double f = tributary[k] * Resistance(i, u[2 * k] - s[k]);
      soil += f * f;
    }
    return Norm(Residual(u, s)) / std::sqrt(soil);
  }

  // The soil moved by s in `steps` equal steps, each solved from the
  // equilibrium of the step before (so that a curve that softens is
  // followed along the path the soil takes).
  std::vector<double> Solve(const std::vector<double>& s, int steps = 1) const {
    std::vector<double> u(static_cast<std::size_t>(2 * n + 2), 0.0);
    for (std::size_t q = 0; q < u.size(); ++q)
      if (held[q]) u[q] = heldValue[q];
    std::vector<double> part(s.size());
    const BandMatrix beamPart = BeamPart();
    for (int k = 1; k <= steps; ++k) {
      for (std::size_t i = 0; i < s.size(); ++i) part[i] = s[i] * k / steps;
      u = SolveFrom(std::move(u), part, beamPart);
    }
    return u;
  }

  // The beam part of the matrix, from unit vectors of the linear residual
  // without soil.
  BandMatrix BeamPart() const {
    const std::size_t count = static_cast<std::size_t>(2 * n + 2);
    BandMatrix beamPart(count);
    Springs beam = *this;
    beam.pushed.assign(pushed.size(), 1);
    beam.pushForce.assign(pushForce.size(), 0.0);
    beam.headShear = 0.0;
    for (std::size_t j = 0; j < count; ++j) {
      std::vector<double> unit(count, 0.0);
      unit[j] = 1.0;
      const std::vector<double> column =
          beam.Residual(unit, std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
      for (std::size_t i = 0; i < count; ++i) {
        if (beamPart.Inside(i, j)) {
          beamPart(i, j) = column[i];
        } else {
          EXPECT_EQ(column[i], 0.0) << "beam entry outside the band";
        }
      }
    }
    return beamPart;
  }

  // Newton steps with numerical tangents of the curves and a halved step
  // where the out-of-balance force does not fall, until the step is below
  // 1e-10 of the displacement.
  std::vector<double> SolveFrom(std::vector<double> u, const std::vector<double>& s,
                                const BandMatrix& beamPart) const {
    const std::size_t count = static_cast<std::size_t>(2 * n + 2);
    std::vector<double> r = Residual(u, s);
    for (int iteration = 0; iteration < 400; ++iteration) {
      BandMatrix a = beamPart;
      for (int i = 0; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (pushed[k]) continue;
        const double y = u[2 * k] - s[k];
        const double h = std::max(1e-9, 1e-6 * std::fabs(y));
        const double slope = (Resistance(i, y + h) - Resistance(i, y - h)) / (2.0 * h);
        a(2 * k, 2 * k) += tributary[k] * std::max(slope, 0.0);
      }
      for (std::size_t q = 0; q < count; ++q) {
        if (!held[q]) continue;
        for (std::size_t j = 0; j < count; ++j) {
          if (a.Inside(q, j)) a(q, j) = 0.0;
          if (a.Inside(j, q)) a(j, q) = 0.0;
        }
        a(q, q) = 1.0;
      }
      std::vector<double> minus(r);
      for (double& v : minus) v = -v;
      const std::vector<double> step = SolveBand(std::move(a), std::move(minus));
      double alpha = 1.0;
      std::vector<double> trial(count);
      std::vector<double> rt;
      for (; alpha > 1e-12; alpha /= 2.0) {
        for (std::size_t q = 0; q < count; ++q) trial[q] = u[q] + alpha * step[q];
        rt = Residual(trial, s);
        if (Norm(rt) < Norm(r)) break;
      }
      if (alpha <= 1e-12) break;
      u = trial;
      r = rt;
      if (alpha * Norm(step) <= 1e-10 * std::max(Norm(u), 1e-12)) break;
    }
    return u;
  }

  // Head deflection and the largest bending moment of a solution, the
  // moments from the element end forces.
  void Measure(const std::vector<double>& u, double& head, double& largestMoment) const {
    head = u[0];
    largestMoment = 0.0;
    for (int e = 0; e < n; ++e) {
      const double l = z[static_cast<std::size_t>(e + 1)] - z[static_cast<std::size_t>(e)];
      const double c = ei[static_cast<std::size_t>(e)] / (l * l * l);
      const double* d = &u[static_cast<std::size_t>(2 * e)];
      const double m1 =
          6 * l * c * d[0] + 4 * l * l * c * d[1] - 6 * l * c * d[2] + 2 * l * l * c * d[3];
      const double m2 =
          6 * l * c * d[0] + 2 * l * l * c * d[1] - 6 * l * c * d[2] + 4 * l * l * c * d[3];
      largestMoment = std::max({largestMoment, std::fabs(m1), std::fabs(m2)});
    }
  }

  // The soil reaction of every node (force per length, positive in the
  // direction of positive deflection): the curve's resistance at the
  // deflection relative to the moved soil, opposing it.
  std::vector<double> SoilReaction(const std::vector<double>& u,
                                   const std::vector<double>& s) const {
    std::vector<double> p;
    for (int i = 0; i <= n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      p.push_back(-Resistance(i, u[2 * k] - s[k]));
    }
    return p;
  }

  // The shear at the tip: the shear at the upper end of the last element
  // (its first end force) plus the tip's soil reaction over half of it.
  double TipShear(const std::vector<double>& u, const std::vector<double>& s) const {
    const std::size_t e = static_cast<std::size_t>(n - 1);
    const double l = z[e + 1] - z[e];
    const double c = ei[e] / (l * l * l);
    const double* d = &u[2 * e];
    const double upper = 12 * c * d[0] + 6 * l * c * d[1] - 12 * c * d[2] + 6 * l * c * d[3];
    return upper + SoilReaction(u, s)[e + 1] * l / 2.0;
  }
};

std::vector<double> MovementOf(int nodes, int first, int last, double movement) {
  std::vector<double> s(static_cast<std::size_t>(nodes), 0.0);
  for (int i = first; i <= last; ++i) s[static_cast<std::size_t>(i - 1)] = movement;
  return s;
}

void ExpectClose(double actual, double expected, double relative, const char* what) {
  EXPECT_NEAR(actual, expected, relative * std::fabs(expected) + 1e-12) << what;
}

// The soil movement of every node as the store's displacement loads give it.
std::vector<double> MovementOf(const ModelStore& store) {
  std::vector<double> s(static_cast<std::size_t>(store.Options.PileElementCount + 1), 0.0);
  for (int k = 1; k <= store.DisplacementLoads.Count; ++k)
    s[static_cast<std::size_t>(store.DisplacementLoads(k).Node - 1)] =
        store.DisplacementLoads(k).Displacement;
  return s;
}

// The largest difference of two profiles node by node, as a share of the
// largest value of the second.
double ProfileDeviation(const std::vector<double>& actual, const std::vector<double>& expected) {
  double largest = 0.0, deviation = 0.0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    largest = std::max(largest, std::fabs(expected[i]));
    deviation = std::max(deviation, std::fabs(actual.at(i) - expected[i]));
  }
  return largest > 0.0 ? deviation / largest : deviation;
}

// The layered pile: 6 ft of loose sand above the water, soft clay on user
// curves to 40 ft, weak rock below.
std::vector<LayerOf> LayeredSoil() {
  return {{kLooseSand, 6.0 * kFoot}, {kUserClay, 34.0 * kFoot}, {kWeakRock, 40.0 * kFoot}};
}

// Nodes of the sand crust (0 to 6 ft) and of a 6 ft band of the weak rock
// (40 to 46 ft) on the 1 ft elements.
constexpr int kCrustFirst = 1, kCrustLast = 7;
constexpr int kRockFirst = 41, kRockLast = 47;

TEST(SoilMovementEquilibrium, LayeredPileMatchesTheIndependentEquilibrium) {
  struct Case {
    const char* name;
    int first, last;
    double movement;
    double headShear = 0.0;
  };
  const Case cases[] = {
      {"crust 1e-6 m", kCrustFirst, kCrustLast, 1e-6},
      {"crust 0.3 ft", kCrustFirst, kCrustLast, 0.3 * kFoot},
      {"crust 0.5 ft", kCrustFirst, kCrustLast, 0.5 * kFoot},
      {"crust 1 ft", kCrustFirst, kCrustLast, 1.0 * kFoot},
      {"crust 2 ft", kCrustFirst, kCrustLast, 2.0 * kFoot},
      {"crust 5 ft", kCrustFirst, kCrustLast, 5.0 * kFoot},
      {"crust 10 m", kCrustFirst, kCrustLast, 10.0},
      {"rock 1e-6 m", kRockFirst, kRockLast, 1e-6},
      {"rock 0.01 m", kRockFirst, kRockLast, 0.01},
      {"rock 0.1 m", kRockFirst, kRockLast, 0.1},
      {"rock 1 m", kRockFirst, kRockLast, 1.0},
      {"rock 10 m", kRockFirst, kRockLast, 10.0},
      // Under a service load of 150 kN at the head.
      {"loaded, crust 0.5 ft", kCrustFirst, kCrustLast, 0.5 * kFoot, 150.0},
      {"loaded, crust 5 ft", kCrustFirst, kCrustLast, 5.0 * kFoot, 150.0},
      {"loaded, rock 1 m", kRockFirst, kRockLast, 1.0, 150.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto store = Pile(LayeredSoil(), 6.0 * kFoot, c.first, c.last, c.movement, c.headShear);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    Springs springs(*run);
    springs.headShear = c.headShear;
    const std::vector<double> u =
        springs.Solve(MovementOf(springs.n + 1, c.first, c.last, c.movement));
    double head = 0.0, moment = 0.0;
    springs.Measure(u, head, moment);
    std::printf("%-14s head %.6g (independent %.6g), largest moment %.6g (independent %.6g)\n",
                c.name, run->outcome.headDeflection, head, run->outcome.largestMoment, moment);
    ExpectClose(run->outcome.headDeflection, head, 1e-3, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 1e-3, "largest moment");
  }
}

// Each of the layered pile's curves alone, its top 6 ft moved: every size
// of movement settles on the independent equilibrium, the soil reaction of
// every node within the share of the largest one that the stages' settling
// tolerances leave on that curve (a stage's balance error that is a share
// of the whole spring force rather than of its change over the stage puts
// the sand's reactions 3e-5 and more off, the rock's 3e-3).
TEST(SoilMovementEquilibrium, EachCurveAloneMatchesTheIndependentEquilibrium) {
  struct Soil {
    const char* name;
    PyMaterialParameters parameters;
    double reactions;
  };
  const Soil soils[] = {{"API sand", kLooseSand, 1e-5},
                        {"user curves", kUserClay, 2e-5},
                        {"weak rock", kWeakRock, 3e-4}};
  for (const Soil& soil : soils) {
    for (const double movement : {1e-6, 1e-3, 0.01, 0.1, 1.0, 10.0}) {
      SCOPED_TRACE(std::string(soil.name) + " moved " + std::to_string(movement));
      const auto store =
          Pile({{soil.parameters, 25.0}}, 6.0 * kFoot, kCrustFirst, kCrustLast, movement);
      const auto run = RunCase(*store);
      ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
      const Springs springs(*run);
      const std::vector<double> u =
          springs.Solve(MovementOf(springs.n + 1, kCrustFirst, kCrustLast, movement));
      double head = 0.0, moment = 0.0;
      springs.Measure(u, head, moment);
      ExpectClose(run->outcome.headDeflection, head, 1e-3, "head deflection");
      ExpectClose(run->outcome.largestMoment, moment, 1e-3, "largest moment");
      EXPECT_LE(
          ProfileDeviation(run->outcome.soilReaction, springs.SoilReaction(u, MovementOf(*store))),
          soil.reactions)
          << "soil reaction of a node";
    }
  }
}

// Moved far beyond the ultimate resistance of every moved node, the soil
// there pushes the pile with its ultimate resistance over the node's
// tributary length, whatever the pile does: the pile under those forces.
TEST(SoilMovementEquilibrium, FarMovementPushesWithTheUltimateResistance) {
  struct Case {
    const char* name;
    int first, last;
  };
  for (const Case& c :
       {Case{"crust", kCrustFirst, kCrustLast}, Case{"rock", kRockFirst, kRockLast}}) {
    SCOPED_TRACE(c.name);
    const double movement = 10.0;
    const auto store = Pile(LayeredSoil(), 6.0 * kFoot, c.first, c.last, movement);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    Springs pushedPile(*run);
    for (int i = c.first; i <= c.last; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      pushedPile.pushed[k] = 1;
      // The curve's plateau, read far out on the side the soil pushes from.
      pushedPile.pushForce[k] = -pushedPile.tributary[k] * pushedPile.Resistance(i - 1, -1e6);
      EXPECT_GE(pushedPile.pushForce[k], 0.0);
    }
    const std::vector<double> u =
        pushedPile.Solve(std::vector<double>(static_cast<std::size_t>(pushedPile.n + 1), 0.0));
    double head = 0.0, moment = 0.0;
    pushedPile.Measure(u, head, moment);
    std::printf("%-6s pushed by pu: head %.6g (run %.6g), moment %.6g (run %.6g)\n", c.name, head,
                run->outcome.headDeflection, moment, run->outcome.largestMoment);
    ExpectClose(run->outcome.headDeflection, head, 1e-3, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 1e-3, "largest moment");
  }
}

// Weak rock stiff enough that its curve leaves its first straight part (at
// its reference deflection) well before the secants' linear range ends
// (1.25e-5 D): below that range the secants read the chord of the curve.
// The load phase finds its equilibrium on those secants; the movement
// carries it on. The soil reactions the run saves balance the head shear,
// and the pile stands where the independent equilibrium on the same springs
// stands, with nodes resting inside the range where the chord and the
// curve differ.
constexpr PyMaterialParameters kStiffWeakRock{21.0, 2000.0, 0.0005, 2.0e6, 50.0, 14.0, 0.0, 0.0};

TEST(SoilMovementEquilibrium, StiffWeakRockMovedUnderALoadBalancesTheLoad) {
  struct Case {
    const char* name;
    double headShear;
    int first, last;
    double movement;
  };
  const Case cases[] = {
      {"300 kN, top 6 ft moved 1 mm", 300.0, kCrustFirst, kCrustLast, 0.001},
      {"300 kN, top 6 ft moved against it by 1 cm", 300.0, kCrustFirst, kCrustLast, -0.01},
      {"1000 kN, 6 ft at 40 ft moved 0.1 mm", 1000.0, kRockFirst, kRockLast, 1e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto store =
        Pile({{kStiffWeakRock, 25.0}}, 6.0 * kFoot, c.first, c.last, c.movement, c.headShear);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    Springs springs(*run);
    springs.headShear = c.headShear;
    const std::vector<double> s = MovementOf(*store);

    // The horizontal forces of the saved profiles: the soil's against the
    // head shear.
    double soil = 0.0, soilSize = 0.0;
    int between = 0;
    for (int i = 0; i <= springs.n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const double f = springs.tributary[k] * run->outcome.soilReaction[k];
      soil += f;
      soilSize += std::fabs(f);
      const double y = run->outcome.deflection[k] - s[k];
      const std::size_t e = std::min(k, static_cast<std::size_t>(springs.n - 1));
      const double chordEnd = 0.0000125 * springs.diameter[e];
      const NodePyCurveSet& set = y >= 0.0 ? springs.positive[k] : springs.negative[k];
      if (std::fabs(y) > set.ReferenceDeflection && std::fabs(y) < chordEnd) ++between;
    }
    const double outOfBalance = std::fabs(soil + c.headShear) / std::max(c.headShear, soilSize);
    std::printf("%-44s soil %.7g kN against %.7g kN (%.2g out), %d nodes inside the chord\n",
                c.name, soil, c.headShear, outOfBalance, between);
    EXPECT_GE(between, 3) << "nodes where the chord and the curve differ";
    EXPECT_LE(outOfBalance, 1e-4) << "the saved profiles' horizontal balance";

    const std::vector<double> u = springs.Solve(s);
    ASSERT_LE(springs.Imbalance(u, s), 1e-8) << "the independent equilibrium";
    double head = 0.0, moment = 0.0;
    springs.Measure(u, head, moment);
    ExpectClose(run->outcome.headDeflection, head, 1e-4, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 1e-4, "largest moment");
    EXPECT_LE(ProfileDeviation(run->outcome.soilReaction, springs.SoilReaction(u, s)), 1e-4)
        << "soil reaction of a node";
  }
}

// A movement that carries the pile past the maximum deflection is no
// success, though the load alone stays within it.
TEST(SoilMovementEquilibrium, MovementPastTheMaximumDeflectionIsNoSuccess) {
  for (const double movement : {1.0, 10.0, 1e6}) {
    SCOPED_TRACE(movement);
    auto store = runs_test::ElasticSubgradePile(20000.0, 3.0e7, 40);
    store->LoadCases.Count = 1;
    store->LoadCases(1) = LoadCase{kHeadFree, 0.0, 10.0, 0.0, 0.0, 1, 0, 0, 1};
    store->DisplacementLoads.Count = 5;
    for (int i = 1; i <= 5; ++i) store->DisplacementLoads(i) = DisplacementLoad{i, movement};
    auto data = std::make_unique<SolverModelData>();
    BuildSolverModelData(*store, 40, 1, 1, *data);
    CaseLayerParameters unfactored;
    ASSERT_TRUE(ApplyDesignApproachFactors(1, 1, data->LayerParameters, store->DesignApproaches,
                                           unfactored));
    const RunNumericalOptions options = NumericalOptionsOf(*store);
    LoadCaseRunResults results;
    results.Allocate(40, 1, 1, options.MaxLoadSteps);
    RunObserver silent;
    LoadCaseRunWorkspace work;
    RunLoadCases(*data, unfactored, options, results, silent, work);
    const double head = results.NodeRow(results.Deflection, 1)[0];
    if (movement < options.MaxDeflection) {
      EXPECT_EQ(results.Status[0], kRunStatusSuccessful);
      EXPECT_LT(head, options.MaxDeflection);
    } else {
      EXPECT_EQ(results.Status[0], kRunStatusMaxDeflectionExceeded);
    }
  }
}

// ---------------------------------------------------------------- the ways of settling a stage

// Only the ways from `first` to `last` settle the stages of the runs in
// this scope, parts no smaller than 1/2^splitLimit of a stage; the count
// of stages each way settled starts at 0. The defaults come back after it.
struct StageWaysOnly {
  StageWaysOnly(SoilMovementStageWay first, SoilMovementStageWay last,
                int splitLimit = kSoilMovementSplitLimit, int partLimit = kSoilMovementPartLimit) {
    SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
    hooks = SoilMovementStageHooks{};
    hooks.FirstWay = static_cast<int>(first);
    hooks.LastWay = static_cast<int>(last);
    hooks.SplitLimit = splitLimit;
    hooks.PartLimit = partLimit;
  }
  ~StageWaysOnly() { SoilMovementStageHooksForTesting() = SoilMovementStageHooks{}; }
  StageWaysOnly(const StageWaysOnly&) = delete;
  StageWaysOnly& operator=(const StageWaysOnly&) = delete;
  long long SettledBy(SoilMovementStageWay way) const {
    return SoilMovementStageHooksForTesting().SettledBy[static_cast<std::size_t>(way)];
  }
  // Of the stage that its parts settled with the most tries: the parts it
  // tried, and those of them that were halved.
  int MostPartsToSettle() const { return SoilMovementStageHooksForTesting().MostPartsToSettle; }
  int PartsHalvedThere() const { return SoilMovementStageHooksForTesting().PartsHalvedThere; }
  // How often the joined stages settled k stages at once, for every k
  // that they did.
  std::vector<std::pair<int, long long>> JoinedSpans() const {
    std::vector<std::pair<int, long long>> spans;
    const auto& counts = SoilMovementStageHooksForTesting().JoinedSpans;
    for (int k = 0; k <= kSoilMovementStageCount; ++k)
      if (counts[static_cast<std::size_t>(k)] != 0)
        spans.emplace_back(k, counts[static_cast<std::size_t>(k)]);
    return spans;
  }
  // The stages the ways settled between them.
  long long StagesSettled() const {
    long long settled = 0;
    for (int way = 0; way < kSoilMovementStageWayCount; ++way)
      settled += SettledBy(static_cast<SoilMovementStageWay>(way));
    return settled;
  }
};

// ---------------------------------------------------------------- a lateral spread in c-phi soil

constexpr PyMaterialParameters kCPhiSoil{19.0, 5.0, 30.0, 10000.0, 0.0, 20.0, 0.0, 0.0};
constexpr PyMaterialParameters kApiClay{16.0, 30.0, 0.02, 0.5, 0.0, 2.0, 0.0, 0.0};
constexpr int kSpreadElements = 100;

// The elastic bored pile a new project starts with (1.2 m, 25 m) in 100
// elements of 0.25 m, through ten 0.8 m layers of c-phi soil above API
// clay, water at the ground; the soil spread by `spread` at the head,
// linearly less to nothing at 8 m; the head loaded by `headShear` alone,
// or held as the condition says.
std::unique_ptr<ModelStore> SpreadPile(double spread, double headShear, int condition = kHeadFree,
                                       double headValue2 = 0.0) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->MaterialSets.Count = 2;
  store->MaterialSets(1).Parameters = kCPhiSoil;
  store->MaterialSets(2).Parameters = kApiClay;
  store->Layers.Count = 11;
  for (int l = 1; l <= 10; ++l) store->Layers(l) = store->Layers(1);
  for (int l = 1; l <= 10; ++l) {
    store->Layers(l).Thickness = 0.8;
    store->Layers(l).MaterialSet = 1;
  }
  store->Layers(11).Thickness = 17.0;
  store->Layers(11).MaterialSet = 2;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = kSpreadElements;
  ComputeNodeCoordinates(*store);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{condition, 0.0, headShear, headValue2, 0.0, 1, 0, 0, 1};
  int count = 0;
  for (int i = 1; i <= kSpreadElements + 1; ++i) {
    const double z = store->NodeDepths(i - 1);
    if (z >= 8.0) break;
    store->DisplacementLoads(++count) = DisplacementLoad{i, spread * (1.0 - z / 8.0)};
  }
  store->DisplacementLoads.Count = count;
  return store;
}

// The spread converges in every load case, heavier and lighter, grows the
// response with the movement, and stands where the independent equilibrium
// stands. The c-phi curves fall steeply past their peak: near the depth
// about which the pile turns, a node run over its peak can leave no
// equilibrium close to the one before, and the pile jumps to the next.
// Under the light load that happens once the soil at the head has moved
// about 1.8 m, so every spread from 2 m on passes it. The independent
// equilibrium follows the spread in as many steps as the run has stages:
// where the pile jumps, a coarser path may land on another equilibrium of
// the same spread. The stages each way settled add up to the movement's
// stages, a join counting every stage it covered; where only stages
// joined with those after them settle, 2, 4, 8, ... are joined.
//
// A stage its Newton parts settle after halving some of them lets each
// settled part be twice as long as the last: it tries at most about twice
// as many parts as it halved, where parts that stayed small would take 2^k
// for k halvings.
TEST(SoilMovementEquilibrium, LateralSpreadThroughCPhiSoilMatchesTheIndependentEquilibrium) {
  struct Case {
    double headShear;
    std::vector<double> spreads;
  };
  const std::vector<double> every = {1.0, 1.2, 1.3, 1.4, 1.5, 1.6, 1.8, 2.0, 2.5, 3.0};
  const Case cases[] = {{1000.0, every}, {200.0, {1.3, 1.6, 2.0}}, {100.0, every}};
  int mostHalved = 0;
  long long joins = 0;
  for (const Case& c : cases) {
    double lastHead = 0.0;
    for (const double spread : c.spreads) {
      SCOPED_TRACE("head shear " + std::to_string(c.headShear) + " kN, spread " +
                   std::to_string(spread) + " m");
      const auto store = SpreadPile(spread, c.headShear);
      const StageWaysOnly ways(SoilMovementStageWay::kTangentPasses,
                               SoilMovementStageWay::kJoinedStages);
      const auto run = RunCase(*store);
      ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
      EXPECT_LE(ways.MostPartsToSettle(), 2 * ways.PartsHalvedThere() + 1);
      EXPECT_EQ(ways.StagesSettled(), kSoilMovementStageCount);
      // None of these joins reaches the end of the movement: each covers
      // 2, 4, 8, ... stages.
      for (const auto& [span, times] : ways.JoinedSpans()) {
        EXPECT_TRUE(span >= 2 && (span & (span - 1)) == 0) << span << " stages joined";
        joins += times;
      }
      mostHalved = std::max(mostHalved, ways.PartsHalvedThere());
      Springs springs(*run);
      springs.headShear = c.headShear;
      const std::vector<double> s = MovementOf(*store);
      const std::vector<double> u = springs.Solve(s, kSoilMovementStageCount);
      ASSERT_LE(springs.Imbalance(u, s), 1e-8) << "the independent equilibrium";
      double head = 0.0, moment = 0.0;
      springs.Measure(u, head, moment);
      const double reactions =
          ProfileDeviation(run->outcome.soilReaction, springs.SoilReaction(u, s));
      std::printf(
          "spread %.1f m, shear %4.0f kN: head %.7g (independent %.7g), largest moment %.7g "
          "(independent %.7g), soil reactions within %.2g\n",
          spread, c.headShear, run->outcome.headDeflection, head, run->outcome.largestMoment,
          moment, reactions);
      ExpectClose(run->outcome.headDeflection, head, 1e-3, "head deflection");
      ExpectClose(run->outcome.largestMoment, moment, 1e-3, "largest moment");
      EXPECT_LE(reactions, 1e-3);
      EXPECT_GT(run->outcome.headDeflection, lastHead);
      lastHead = run->outcome.headDeflection;
    }
  }
  EXPECT_GE(mostHalved, 2) << "no stage was settled in parts halved twice or more";
  EXPECT_GE(joins, 1) << "no stages were settled joined";
}

// ---------------------------------------------------------------- stages settled one way

// A held head under a soil movement whose every stage is settled by Newton
// steps on its equilibrium: the head keeps what is held, the soil pushes
// only the rows it balances, and the pile stands where the independent
// equilibrium with the same head stands. The user curves resist at the
// ground itself, so the head's own spring pushes too. Left to the joined
// stages alone, each settles at its first try, two stages at once.
TEST(SoilMovementEquilibrium, HeldHeadSettledByNewtonStepsMatchesTheIndependentEquilibrium) {
  struct Case {
    const char* name;
    int condition;
    double value1, value2;
    SoilMovementStageWay way = SoilMovementStageWay::kEquilibriumParts;
  };
  const Case cases[] = {
      {"deflection and rotation held", kHeadDeflectionAndRotation, 0.0, 0.0},
      {"deflection held", kHeadDeflectionAndMoment, 0.0, 0.0},
      {"rotation held, 50 kN", kHeadRotationFixed, 50.0, 0.0},
      {"deflection held, joined", kHeadDeflectionAndMoment, 0.0, 0.0,
       SoilMovementStageWay::kJoinedStages},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double movement = 0.05;
    auto store = Pile({{kUserClay, 25.0}}, 6.0 * kFoot, kCrustFirst, kCrustLast, movement);
    store->LoadCases(1).Condition = c.condition;
    store->LoadCases(1).ShearOrDeflection = c.value1;
    store->LoadCases(1).MomentOrRotation = c.value2;
    // Every stage settles in its first part, the whole stage: one part
    // allowed is enough.
    const StageWaysOnly newton(c.way, c.way, kSoilMovementSplitLimit, 1);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    EXPECT_EQ(newton.SettledBy(c.way), kSoilMovementStageCount);
    if (c.way == SoilMovementStageWay::kJoinedStages) {
      EXPECT_EQ(newton.JoinedSpans(),
                (std::vector<std::pair<int, long long>>{{2, kSoilMovementStageCount / 2}}));
    }
    Springs springs(*run);
    springs.HoldHead(c.condition, c.value1, c.value2);
    if (c.condition == kHeadRotationFixed) springs.headShear = c.value1;
    const std::vector<double> s = MovementOf(*store);
    const std::vector<double> u = springs.Solve(s);
    double head = 0.0, moment = 0.0;
    springs.Measure(u, head, moment);
    const double reactions =
        ProfileDeviation(run->outcome.soilReaction, springs.SoilReaction(u, s));
    std::printf(
        "%-28s head %.9g (independent %.9g), largest moment %.9g (independent %.9g), "
        "soil reactions within %.2g\n",
        c.name, run->outcome.headDeflection, head, run->outcome.largestMoment, moment, reactions);
    ExpectClose(run->outcome.headDeflection, head, 1e-6, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 1e-6, "largest moment");
    EXPECT_LE(reactions, 1e-6) << "soil reaction of a node";
  }
}

// User curves that stiffen sharply at a bend (y/D `bend`, p/Pu 0.5) to
// `stiffening` times their slope before it, up to twice the bend, and are
// level beyond.
void SetBentUserCurve(PyMaterialSet& set, double bend, double stiffening) {
  const double before = 0.2 / (0.8 * bend);  // p/Pu 0.3 at bend / 5, 0.5 at the bend
  const double y[] = {0.0, 0.2 * bend, bend, 2.0 * bend, 100.0};
  const double p[] = {0.0, 0.3, 0.5, 0.5 + stiffening * before * bend,
                      0.5 + stiffening * before * bend};
  set.UserPointCount = 5;
  for (int k = 1; k <= 5; ++k) {
    set.UserDeflection(k) = y[k - 1];
    set.UserResistance(k) = p[k - 1];
  }
}

// A crust on user curves that stiffen sharply a little way on: moved, the
// crust carries the pile until its nodes stand just short of the bend,
// and the Newton steps on each stage settle them in one part and a few
// steps. The matrix of a step takes the slope of the stretch each node
// stands on; a tangent whose step reaches past the bend takes in the slope
// beyond it, and the steps creep towards the bend until their limit.
TEST(SoilMovementEquilibrium, NewtonStepsSettleNodesShortOfASharpBend) {
  struct Case {
    double bend, stiffening;
  };
  const Case cases[] = {{0.025, 1000.0}, {0.025, 100.0}, {0.01, 1000.0}, {0.01, 100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("bend at y/D " + std::to_string(c.bend) + ", stiffening " +
                 std::to_string(c.stiffening));
    // The crust moved by three times the deflection of the bend.
    const double movement = 3.0 * c.bend * 24.0 * 0.0254;
    auto store = Pile({{kUserClay, 25.0}}, 6.0 * kFoot, kCrustFirst, kCrustLast, movement);
    SetBentUserCurve(store->MaterialSets(1), c.bend, c.stiffening);
    const StageWaysOnly newton(SoilMovementStageWay::kEquilibriumParts,
                               SoilMovementStageWay::kEquilibriumParts);
    const auto run = RunCase(*store);
    const SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    EXPECT_EQ(newton.SettledBy(SoilMovementStageWay::kEquilibriumParts), kSoilMovementStageCount);
    EXPECT_EQ(newton.MostPartsToSettle(), 1);
    EXPECT_LE(hooks.MostNewtonSteps, 10);
    Springs springs(*run);
    const std::vector<double> s = MovementOf(*store);
    const std::vector<double> u = springs.Solve(s, 50);
    ASSERT_LE(springs.Imbalance(u, s), 1e-8) << "the independent equilibrium";
    double head = 0.0, moment = 0.0;
    springs.Measure(u, head, moment);
    std::printf("head %.9g (independent %.9g), largest moment %.9g (independent %.9g)\n",
                run->outcome.headDeflection, head, run->outcome.largestMoment, moment);
    ExpectClose(run->outcome.headDeflection, head, 1e-6, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 1e-6, "largest moment");
  }
}

// Small movements of a sand crust, which the stages on tangent springs
// carry for the most part: each such stage is kept only where its spring
// forces follow the curves to a share of 1e-5, and the pile ends within a
// few millionths of the independent equilibrium (a share of 1e-4 would put
// it some 1e-5 off).
TEST(SoilMovementEquilibrium, StagesKeptOnTangentSpringsMatchTheIndependentEquilibriumClosely) {
  struct Case {
    const char* name;
    std::vector<LayerOf> layers;
    double movement;
  };
  const Case cases[] = {
      {"API sand moved 3 mm", {{kLooseSand, 25.0}}, 0.003},
      {"API sand moved 5 mm", {{kLooseSand, 25.0}}, 0.005},
      {"layered pile, crust moved 3 mm", LayeredSoil(), 0.003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto store = Pile(c.layers, 6.0 * kFoot, kCrustFirst, kCrustLast, c.movement);
    const StageWaysOnly ways(SoilMovementStageWay::kTangentPasses,
                             SoilMovementStageWay::kJoinedStages);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    EXPECT_GE(ways.SettledBy(SoilMovementStageWay::kTangentPasses), 100);
    const Springs springs(*run);
    const std::vector<double> u = springs.Solve(MovementOf(*store));
    double head = 0.0, moment = 0.0;
    springs.Measure(u, head, moment);
    std::printf("%-32s head %.9g (independent %.9g), largest moment %.9g (independent %.9g)\n",
                c.name, run->outcome.headDeflection, head, run->outcome.largestMoment, moment);
    ExpectClose(run->outcome.headDeflection, head, 4e-6, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 4e-6, "largest moment");
  }
}

// The soil moved at the tip too: the tip's soil reaction is that of its
// curve at the tip's deflection relative to the moved soil, and the tip's
// shear takes it over half the last element.
TEST(SoilMovementEquilibrium, MovedSoilAtTheTipReactsOnTheTip) {
  struct Case {
    const char* name;
    std::vector<LayerOf> layers;
    int first;
    double movement;
    double reactions;
  };
  const Case cases[] = {
      {"user curves, lower half moved 2 cm", {{kUserClay, 25.0}}, 36, 0.02, 1e-5},
      {"weak rock, 6 ft over the tip moved 1 cm", LayeredSoil(), 65, 0.01, 3e-4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto store = Pile(c.layers, 6.0 * kFoot, c.first, kElements + 1, c.movement);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    const Springs springs(*run);
    const std::vector<double> s = MovementOf(*store);
    const std::vector<double> u = springs.Solve(s);
    const std::vector<double> p = springs.SoilReaction(u, s);
    const std::size_t tip = static_cast<std::size_t>(kElements);
    double largest = 0.0, largestShear = 0.0;
    for (const double v : p) largest = std::max(largest, std::fabs(v));
    for (const double v : run->outcome.shear) largestShear = std::max(largestShear, std::fabs(v));
    const double tipShear = springs.TipShear(u, s);
    std::printf("%-42s tip reaction %.9g (independent %.9g), tip shear %.9g (independent %.9g)\n",
                c.name, run->outcome.soilReaction[tip], p[tip], run->outcome.shear[tip], tipShear);
    ASSERT_GT(std::fabs(p[tip]), 0.1 * largest) << "the tip must react";
    EXPECT_NEAR(run->outcome.soilReaction[tip], p[tip], c.reactions * largest) << "tip reaction";
    EXPECT_NEAR(run->outcome.shear[tip], tipShear, c.reactions * largestShear) << "tip shear";
    EXPECT_LE(ProfileDeviation(run->outcome.soilReaction, p), c.reactions) << "soil reaction";
  }
}

// A toe that changes side under the movement: a 4 m pile in API clay on
// ground sloping at 20 degrees, whose curves at the toe differ by the
// direction of movement (the slope weakens the wedge in front of a positive
// movement), its head pushed by 50 kN so that the toe kicks back, and the
// soil of its upper 1.8 m moved against the load until the toe swings
// through. The movement is sized by the independent equilibrium so that the
// toe turns at the share of it that the case gives: halfway, or inside the
// last stage, where nothing after it would put right a stage that kept the
// toe on the curve of its old side. Wherever it turns, the pile ends where
// the independent equilibrium stands, the toe reacting on its new side.
TEST(SoilMovementEquilibrium, AToeThatChangesSideReactsOnItsNewSide) {
  struct Case {
    const char* name;
    double turnsAt;  // the share of the movement at which the toe turns
  };
  const Case cases[] = {
      {"the toe turns halfway through the movement", 0.5},
      {"the toe turns inside the last stage", 1.0 - 0.75 / kSoilMovementStageCount},
  };
  constexpr int kShortElements = 20, kMovedNodes = 10;
  constexpr double kHeadShear = 50.0;
  const auto project = [](double movement) {
    auto store = Pile({{kApiClay, 30.0}}, 0.0, 1, kMovedNodes, -movement, kHeadShear);
    store->Site.GroundSlope = 20.0;
    store->Sections(1).Length = 4.0;
    store->Options.PileElementCount = kShortElements;
    ComputeNodeCoordinates(*store);
    return store;
  };
  const std::size_t toe = kShortElements;
  // The node sets do not depend on the movement: the movement at which the
  // toe turns, from the independent equilibrium.
  const auto sized = RunCase(*project(0.1));
  ASSERT_EQ(sized->outcome.status, kRunStatusSuccessful);
  Springs springs(*sized);
  springs.headShear = kHeadShear;
  ASSERT_GT(sized->work.Negative[toe].UltimateResistance,
            1.5 * sized->work.Positive[toe].UltimateResistance)
      << "the toe's curves must differ by direction";
  const auto toeDeflection = [&](double movement) {
    return springs.Solve(MovementOf(kShortElements + 1, 1, kMovedNodes, -movement))[2 * toe];
  };
  double before = 0.01, after = 1.0;
  ASSERT_LT(toeDeflection(before), 0.0);
  ASSERT_GT(toeDeflection(after), 0.0);
  for (int k = 0; k < 60; ++k) {
    const double middle = 0.5 * (before + after);
    (toeDeflection(middle) < 0.0 ? before : after) = middle;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto store = project(after / c.turnsAt);
    const auto run = RunCase(*store);
    ASSERT_EQ(run->outcome.status, kRunStatusSuccessful);
    const std::vector<double> s = MovementOf(*store);
    const std::vector<double> u = springs.Solve(s);
    ASSERT_LE(springs.Imbalance(u, s), 1e-8) << "the independent equilibrium";
    ASSERT_GT(u[2 * toe], 0.0) << "the toe turned";
    const std::vector<double> p = springs.SoilReaction(u, s);
    double head = 0.0, moment = 0.0;
    springs.Measure(u, head, moment);
    const double reactions = ProfileDeviation(run->outcome.soilReaction, p);
    std::printf("%-44s toe reaction %.9g (independent %.9g), soil reactions within %.2g\n", c.name,
                run->outcome.soilReaction[toe], p[toe], reactions);
    ExpectClose(run->outcome.headDeflection, head, 1e-4, "head deflection");
    ExpectClose(run->outcome.largestMoment, moment, 1e-4, "largest moment");
    ExpectClose(run->outcome.soilReaction[toe], p[toe], 0.05, "toe reaction");
    EXPECT_LE(reactions, 5e-5) << "soil reaction of a node";
  }
}

// A pile under an axial load far beyond what it could carry without the
// soil, its head held in deflection alone, in elastic-perfectly-plastic
// soil that yields at 1 mm. It stands under the load, and while the soil
// moves by 1 m the pile follows it for a while; once the soil has yielded
// along the pile, nothing holds it straight and every way of settling a
// stage meets a system it cannot solve: the pile is unstable (112), not a
// stage that did not settle (113). Without the axial load it carries the
// same movement.
TEST(SoilMovementEquilibrium, APileThatCannotStandUnderTheMovementIsUnstable) {
  struct Case {
    const char* name;
    double axialLoad, movement;
    RunStatus status;
  };
  const Case cases[] = {
      {"20 MN, soil moved 1 m", 20000.0, 1.0, kRunStatusStructuralInstability},
      {"20 MN, soil at rest", 20000.0, 0.0, kRunStatusSuccessful},
      {"no axial load, soil moved 1 m", 0.0, 1.0, kRunStatusSuccessful},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = Pile({{kUserClay, 25.0}}, 6.0 * kFoot, 1, kElements + 1, c.movement);
    SetElasticPlasticUserCurve(store->MaterialSets(1), 0.001);
    store->LoadCases(1).Condition = kHeadDeflectionAndMoment;
    store->LoadCases(1).AxialLoad = c.axialLoad;
    const StageWaysOnly ways(SoilMovementStageWay::kTangentPasses,
                             SoilMovementStageWay::kJoinedStages);
    const auto run = RunCase(*store);
    EXPECT_EQ(run->outcome.status, c.status);
    if (c.status == kRunStatusStructuralInstability) {
      long long settled = 0;
      for (int way = 0; way < kSoilMovementStageWayCount; ++way)
        settled += ways.SettledBy(static_cast<SoilMovementStageWay>(way));
      EXPECT_GT(settled, 0) << "the pile stood through the first stages";
    }
  }
}

// A stage that no way settles (here: the c-phi spread under the light load,
// its stages left to the tangent passes, or to Newton steps on whole
// stages, which cannot follow the pile where it jumps past a peak) fails
// the case, and the run's summary says how much of the movement the pile
// carried: the stages before the one that failed, each 1/500 of the
// largest movement.
TEST(SoilMovementEquilibrium, AStageThatDoesNotSettleReportsTheMovementOfTheStagesDone) {
  struct Case {
    const char* name;
    SoilMovementStageWay first, last;
    int splitLimit;
    int partLimit = kSoilMovementPartLimit;
  };
  const Case cases[] = {
      {"tangent passes only", SoilMovementStageWay::kTangentPasses,
       SoilMovementStageWay::kTangentPasses, kSoilMovementSplitLimit},
      {"whole stages by Newton steps", SoilMovementStageWay::kEquilibriumParts,
       SoilMovementStageWay::kEquilibriumParts, 0},
      // A stage whose parts would go on being halved and doubled ends when
      // it has tried its share of parts, as a stage that cannot be split.
      {"Newton parts, one part tried a stage", SoilMovementStageWay::kEquilibriumParts,
       SoilMovementStageWay::kEquilibriumParts, kSoilMovementSplitLimit, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs_test::TempFolder folder("soil_movement_stop");
    const double spread = 2.0;
    auto store = SpreadPile(spread, 100.0);
    RunState state;
    state.Project = {folder.path / "spread.kvx", folder.path / "spread.kvx"};
    runs_test::RecordingObserver observer;
    const StageWaysOnly ways(c.first, c.last, c.splitLimit, c.partLimit);
    EXPECT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::CasesFailed);
    ASSERT_EQ(observer.summary.size(), 1u);
    EXPECT_EQ(observer.summary[0], kRunStatusSoilMovementNotSettled);
    const std::string prefix = "Load Case 1: Soil movement: stage ";
    const auto line = std::find_if(observer.failures.begin(), observer.failures.end(),
                                   [&](const std::string& f) { return f.rfind(prefix, 0) == 0; });
    ASSERT_NE(line, observer.failures.end());
    std::printf("%s\n", line->c_str());
    const int stage = std::stoi(line->substr(prefix.size()));
    const std::string carries = "did not settle; the pile carried ";
    const std::size_t at = line->find(carries);
    ASSERT_NE(at, std::string::npos);
    const double carried = std::stod(line->substr(at + carries.size()));
    EXPECT_GE(stage, 1);
    EXPECT_NEAR(carried, spread * (stage - 1) / 500.0, 1e-9);
    EXPECT_NE(line->find(" of the largest movement of 2 m."), std::string::npos);
  }
}

// How a run of one case ended, and the work of its movement's stages.
struct MovementEnding {
  RunOutcome outcome;
  SoilMovementStageHooks stages;
  long long cyclesEnded = 0;
};

// Two runs of one case that must end alike: the status and profiles to the
// bit, and the stages settled by each way with the work they took.
void ExpectTheSameEnd(const MovementEnding& a, const MovementEnding& b) {
  EXPECT_EQ(a.outcome.status, b.outcome.status);
  EXPECT_EQ(a.outcome.deflection, b.outcome.deflection);
  EXPECT_EQ(a.outcome.moment, b.outcome.moment);
  EXPECT_EQ(a.outcome.soilReaction, b.outcome.soilReaction);
  EXPECT_EQ(a.outcome.shear, b.outcome.shear);
  EXPECT_EQ(a.stages.SettledBy, b.stages.SettledBy);
  EXPECT_EQ(a.stages.NewtonSteps, b.stages.NewtonSteps);
  EXPECT_EQ(a.stages.MostNewtonSteps, b.stages.MostNewtonSteps);
  EXPECT_EQ(a.stages.MostPartsToSettle, b.stages.MostPartsToSettle);
  EXPECT_EQ(a.stages.JoinedSpans, b.stages.JoinedSpans);
  EXPECT_EQ(a.stages.SecondRuns, b.stages.SecondRuns);
}

// Movements whose stages' passes go round a cycle, on tangents and on
// chords.
struct MovementCase {
  const char* name;
  std::function<std::unique_ptr<ModelStore>()> project;
};
std::vector<MovementCase> MovementsThatGoRound() {
  return {
      {"held head, elastic-plastic soil moved 1 m",
       [] {
         auto store = Pile({{kUserClay, 25.0}}, 6.0 * kFoot, 1, kElements + 1, 1.0);
         SetElasticPlasticUserCurve(store->MaterialSets(1), 0.001);
         store->LoadCases(1).Condition = kHeadDeflectionAndMoment;
         return store;
       }},
      {"c-phi spread 2 m under 200 kN", [] { return SpreadPile(2.0, 200.0); }},
      {"crust 1 ft under 150 kN",
       [] {
         return Pile(LayeredSoil(), 6.0 * kFoot, kCrustFirst, kCrustLast, 1.0 * kFoot, 150.0);
       }},
      {"rock 0.5 ft",
       [] { return Pile(LayeredSoil(), 6.0 * kFoot, kRockFirst, kRockLast, 0.5 * kFoot); }},
      {"weak rock alone 0.1 m",
       [] {
         return Pile({{kWeakRock, 25.0}}, 6.0 * kFoot, kCrustFirst, kCrustLast, 0.1);
       }},
  };
}

// The passes of a stage that go round a cycle end at the pass of the cycle
// their limit falls on: every run ends exactly as with every pass made (the
// case's status and profiles to the bit, the stages each way settled, the
// Newton steps), on the tangent passes and on the chords.
TEST(SoilMovementEquilibrium, PassesThatGoRoundEndAsAtTheirLimit) {
  for (const MovementCase& c : MovementsThatGoRound()) {
    SCOPED_TRACE(c.name);
    const auto store = c.project();
    MovementEnding endings[2];
    for (const bool endCycles : {true, false}) {
      const StageWaysOnly ways(SoilMovementStageWay::kTangentPasses,
                               SoilMovementStageWay::kJoinedStages);
      SolverIterationHooks& hooks = SolverIterationHooksForTesting();
      hooks = SolverIterationHooks{};
      hooks.EndCycles = endCycles;
      MovementEnding& e = endings[endCycles ? 0 : 1];
      e.outcome = RunCase(*store)->outcome;
      e.stages = SoilMovementStageHooksForTesting();
      e.cyclesEnded = hooks.CyclesEnded;
      hooks = SolverIterationHooks{};
    }
    const MovementEnding& ended = endings[0];
    const MovementEnding& every = endings[1];
    EXPECT_GT(ended.cyclesEnded, 0) << "a cycle gone round";
    EXPECT_EQ(every.cyclesEnded, 0);
    ExpectTheSameEnd(ended, every);
    std::printf("%-42s status %d, %lld cycles ended\n", c.name,
                static_cast<int>(ended.outcome.status), ended.cyclesEnded);
  }
}

// The stages after two that the tangent passes failed try their tangent
// passes on other threads while the pile is carried on by the other ways,
// and go back to a stage whose passes settle it after all, or that no other
// way settles. Every run ends as with the stages taken in turn, to the bit:
// the case's status and profiles, the stages each way settled, the Newton
// steps, the joined spans and the cycles ended. The cases look ahead, go
// back to a stage that no other way settles (the unstable pile, in both
// runs of its movement), go back to stages whose tangent passes settle them
// after all, from the resistances those stages started with (the free
// head in elastic-plastic soil, looked ahead at every stage), and end
// passes on a cycle on the threads.
TEST(SoilMovementEquilibrium, StagesLookedAheadEndAsInTurn) {
  std::vector<MovementCase> cases = MovementsThatGoRound();
  cases.push_back({"held head under 20 MN, soil moved 1 m", [] {
                     auto store = Pile({{kUserClay, 25.0}}, 6.0 * kFoot, 1, kElements + 1, 1.0);
                     SetElasticPlasticUserCurve(store->MaterialSets(1), 0.001);
                     store->LoadCases(1).Condition = kHeadDeflectionAndMoment;
                     store->LoadCases(1).AxialLoad = 20000.0;
                     return store;
                   }});
  cases.push_back({"c-phi spread 2 m under 100 kN", [] { return SpreadPile(2.0, 100.0); }});
  cases.push_back({"free head, elastic-plastic soil of the upper half moved 5 mm", [] {
                     auto store = Pile({{kUserClay, 25.0}}, 6.0 * kFoot, 1, 35, 0.005);
                     SetElasticPlasticUserCurve(store->MaterialSets(1), 0.001);
                     return store;
                   }});
  // Every stage in turn; every stage after two the passes failed looked
  // ahead; and as the program looks ahead.
  struct Setting {
    int threads, passes;
  };
  const Setting settings[] = {{0, kLookAheadPasses}, {3, 1}, {3, kLookAheadPasses}};
  long long confirmed = 0, wentBack = 0, lookedAheadByDefault = 0;
  // The case that goes back to stages whose passes settle them.
  const std::string settlesAfterAll = cases.back().name;
  for (const MovementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto store = c.project();
    std::vector<MovementEnding> endings;
    for (const Setting& setting : settings) {
      const test::StageLookAheadSetting scope(setting.threads, setting.passes);
      MovementEnding e;
      e.outcome = RunCase(*store)->outcome;
      e.stages = scope.Stages();
      e.cyclesEnded = scope.CyclesEnded();
      endings.push_back(std::move(e));
    }
    const MovementEnding& inTurn = endings[0];
    EXPECT_EQ(inTurn.stages.TrialsConfirmed, 0);
    for (std::size_t k = 1; k < endings.size(); ++k) {
      SCOPED_TRACE(k == 1 ? "every stage looked ahead" : "looked ahead as the program does");
      ExpectTheSameEnd(endings[k], inTurn);
      EXPECT_EQ(endings[k].cyclesEnded, inTurn.cyclesEnded);
    }
    if (c.name == settlesAfterAll) EXPECT_GT(endings[1].stages.WentBack, 0);
    confirmed += endings[1].stages.TrialsConfirmed;
    wentBack += endings[1].stages.WentBack;
    lookedAheadByDefault += endings[2].stages.TrialsConfirmed;
    std::printf(
        "%-42s status %d, %lld stages looked ahead (%lld as the program does), went back "
        "%lld times\n",
        c.name, static_cast<int>(inTurn.outcome.status), endings[1].stages.TrialsConfirmed,
        endings[2].stages.TrialsConfirmed, endings[1].stages.WentBack);
  }
  EXPECT_GT(confirmed, 0) << "stages looked ahead";
  EXPECT_GT(wentBack, 0) << "a stage taken again in turn";
  EXPECT_GT(lookedAheadByDefault, 0) << "stages looked ahead as the program does";
}

// ---------------------------------------------------------------- outer iterations restarted

// A copy of `base` at another convergence tolerance.
std::unique_ptr<ModelStore> AtTolerance(const ModelStore& base, double tolerance) {
  auto store = std::make_unique<ModelStore>();
  *store = base;
  store->Options.ConvergenceTolerance = tolerance;
  return store;
}

struct RestartedEnd {
  std::unique_ptr<Run> run;
  MovementRestartHooks restarts;
};

// The case run with its outer iterations restarted from the last end, or
// (restart false) with every load step carrying the movement's stages from
// the soil at rest.
RestartedEnd RunRestarted(const ModelStore& store, bool restart,
                          int stepLimit = kRestartStepLimit) {
  MovementRestartHooks& hooks = MovementRestartHooksForTesting();
  hooks = MovementRestartHooks{};
  hooks.Restart = restart;
  hooks.StepLimit = stepLimit;
  RestartedEnd end;
  end.run = RunCase(store);
  end.restarts = hooks;
  hooks = MovementRestartHooks{};
  return end;
}

// The displacement vector of a run's end, from its deflections and
// rotations.
std::vector<double> DisplacementOf(const RunOutcome& o) {
  std::vector<double> u;
  for (std::size_t i = 0; i < o.deflection.size(); ++i) {
    u.push_back(o.deflection[i]);
    u.push_back(o.rotation[i]);
  }
  return u;
}

// The largest deviation of the profiles a user reads, each as a share of
// its largest value.
double ProfilesDeviation(const RunOutcome& a, const RunOutcome& b) {
  return std::max({ProfileDeviation(a.deflection, b.deflection),
                   ProfileDeviation(a.moment, b.moment), ProfileDeviation(a.shear, b.shear),
                   ProfileDeviation(a.soilReaction, b.soilReaction)});
}

// A pile section bending by a moment-curvature table: elastic to half of
// `peak`, the peak at 1.5 times its elastic curvature, then on to 1.1 and
// 1.2 times it at 4 and 10 times.
void SetMomentCurvature(PileSection& s, double peak) {
  double perimeter = 0.0, gross = 0.0, material = 0.0, inertia = 0.0;
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), perimeter, gross, material, inertia);
  const double ei = s.ElasticModulus * inertia;
  const double curvature[] = {0.0, 0.5 * peak / ei, 1.5 * peak / ei, 4.0 * peak / ei,
                              10.0 * peak / ei};
  const double moment[] = {0.0, 0.5 * peak, peak, 1.1 * peak, 1.2 * peak};
  s.BendingStiffnessOption = kBendingMomentCurvature;
  s.MomentCurvaturePairCount = 5;
  for (int i = 1; i <= 5; ++i) {
    s.MomentCurvatureCurvature(i) = curvature[i - 1];
    s.MomentCurvatureMoment(i) = moment[i - 1];
  }
}

struct RestartCase {
  const char* name;
  std::function<std::unique_ptr<ModelStore>()> project;
  double headShear = 0.0, headMoment = 0.0;
  // The head's shear is given (false for a held head); no axial load
  // turns the moments.
  bool forceChecked = true, momentChecked = true;
};

std::vector<RestartCase> YieldingPilesUnderMovement() {
  return {
      {"plastic moment 1800 kN.m, spread 0.4 m",
       [] { return runs_test::SpreadPile(1800.0, 0.0, 0.4); }, 200.0, 150.0},
      {"plastic moment 1800 kN.m, 8000 kN axial, spread 0.2 m",
       [] { return runs_test::SpreadPile(1800.0, 8000.0, 0.2); }, 200.0, 150.0, true, false},
      {"plastic moment, head held, spread 0.4 m",
       [] {
         auto store = runs_test::SpreadPile(1200.0, 0.0, 0.4);
         store->LoadCases(1) = LoadCase{kHeadDeflectionAndMoment, 0.0, 0.0, 0.0, 0.0, 1, 0, 0, 1};
         return store;
       },
       0.0, 0.0, false, true},
      {"moment-curvature pipe, crust moved 0.5 ft",
       [] {
         auto store = Pile(LayeredSoil(), 6.0 * kFoot, kCrustFirst, kCrustLast, 0.5 * kFoot, 100.0);
         SetMomentCurvature(store->Sections(1), 200.0);
         return store;
       },
       100.0},
      {"plastic moment in c-phi soil, spread 1.5 m",
       [] {
         auto store = SpreadPile(1.5, 200.0);
         store->Sections(1).BendingStiffnessOption = kBendingPlasticMoment;
         store->Sections(1).PlasticMoment = 2500.0;
         return store;
       },
       200.0},
  };
}

// How far a run's end is out of balance, from its soil reactions alone:
// the horizontal forces on the pile and their moments about the head (the
// head's shear and moment, the soil reaction per length times each node's
// tributary length), each as a share of the largest of its terms. The
// beam's own forces cancel in these sums whatever its stiffnesses.
struct ProfileBalance {
  double force = 0.0, moment = 0.0;
};
ProfileBalance BalanceOf(const Run& run, double headShear, double headMoment) {
  const Springs springs(run);
  const std::vector<double>& p = run.outcome.soilReaction;
  double force = headShear, moment = headMoment;
  double largestForce = std::fabs(headShear), largestMoment = std::fabs(headMoment);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double f = springs.tributary[i] * p[i];
    force += f;
    moment -= f * springs.z[i];
    largestForce = std::max(largestForce, std::fabs(f));
    largestMoment = std::max(largestMoment, std::fabs(f * springs.z[i]));
  }
  return {std::fabs(force) / largestForce, std::fabs(moment) / largestMoment};
}

// Under a soil movement each outer iteration after the first seeks the
// movement's end by Newton steps from the last one's. On yielding piles
// (plastic moments, a moment-curvature table, an axial load, c-phi curves
// falling past their peak, a held head) the case ends where the stages
// carried from the soil at rest in every outer iteration end: at a tight
// tolerance, within the stages' own accuracy of their end; at a looser
// one, as near the tight end as the stages' own end is, or nearer. The end
// balances its loads (horizontal forces and moments about the head from
// the soil reactions) far more closely than the stages' end.
TEST(SoilMovementEquilibrium, RestartedOuterIterationsReachTheStagesBalancedState) {
  constexpr double kTolerance = 1e-4;
  for (const RestartCase& c : YieldingPilesUnderMovement()) {
    SCOPED_TRACE(c.name);
    const auto base = c.project();
    const auto loose = AtTolerance(*base, kTolerance);
    const auto tight = AtTolerance(*base, kTolerance / 100.0);
    const RestartedEnd staged = RunRestarted(*tight, false);
    const RestartedEnd stagedLoose = RunRestarted(*loose, false);
    const RestartedEnd restarted = RunRestarted(*loose, true);
    const RestartedEnd restartedTight = RunRestarted(*tight, true);
    ASSERT_EQ(staged.run->outcome.status, kRunStatusSuccessful);
    ASSERT_EQ(restarted.run->outcome.status, stagedLoose.run->outcome.status);
    ASSERT_EQ(restartedTight.run->outcome.status, kRunStatusSuccessful);
    EXPECT_EQ(staged.restarts.Restarts, 0);
    EXPECT_GT(restartedTight.restarts.Restarts, 0) << "no outer iteration restarted";
    EXPECT_EQ(restartedTight.restarts.Confirmed, 1) << "the end confirmed by the stages";
    const double atTight = ProfilesDeviation(restartedTight.run->outcome, staged.run->outcome);
    const double restartedFromTight =
        ProfilesDeviation(restarted.run->outcome, staged.run->outcome);
    const double stagedFromTight = ProfilesDeviation(stagedLoose.run->outcome, staged.run->outcome);
    const ProfileBalance balance = BalanceOf(*restartedTight.run, c.headShear, c.headMoment);
    const ProfileBalance stagedBalance = BalanceOf(*staged.run, c.headShear, c.headMoment);
    std::printf(
        "%-52s %lld restarts (%lld Newton steps), %lld whole, %lld confirmed; within %.2g of "
        "the stages at the tight tolerance; at the loose one %.2g from the tight end (stages "
        "%.2g); out of balance %.2g, %.2g (stages %.2g, %.2g)\n",
        c.name, restartedTight.restarts.Restarts, restartedTight.restarts.NewtonSteps,
        restartedTight.restarts.FullSteps, restartedTight.restarts.Confirmed, atTight,
        restartedFromTight, stagedFromTight, balance.force, balance.moment, stagedBalance.force,
        stagedBalance.moment);
    EXPECT_LE(atTight, 1e-5);
    EXPECT_LE(restartedFromTight, stagedFromTight + 1e-5);
    if (c.forceChecked) EXPECT_LE(balance.force, 1e-8);
    if (c.momentChecked) EXPECT_LE(balance.moment, 1e-8);
  }
}

// A restart whose Newton steps find no equilibrium (here: none allowed)
// hands its load step to the stages from the soil at rest: the case ends
// to the bit as with the stages carried in every outer iteration.
TEST(SoilMovementEquilibrium, ARestartThatDoesNotSettleTakesTheStagesFromRest) {
  const auto store = YieldingPilesUnderMovement().front().project();
  const RestartedEnd staged = RunRestarted(*store, false);
  const RestartedEnd handedOver = RunRestarted(*store, true, 0);
  ASSERT_EQ(staged.run->outcome.status, kRunStatusSuccessful);
  EXPECT_EQ(handedOver.restarts.Restarts, 0);
  EXPECT_GT(handedOver.restarts.FullSteps, 0);
  const RunOutcome& a = handedOver.run->outcome;
  const RunOutcome& b = staged.run->outcome;
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.deflection, b.deflection);
  EXPECT_EQ(a.rotation, b.rotation);
  EXPECT_EQ(a.moment, b.moment);
  EXPECT_EQ(a.soilReaction, b.soilReaction);
  EXPECT_EQ(a.bendingStiffness, b.bendingStiffness);
}

// A yielding pile that the outer iterations carry past the maximum
// deflection fails as with the stages taken every time: the first outer
// iteration (elastic stiffnesses) stays short of the bound, a restarted one
// reaches it.
TEST(SoilMovementEquilibrium, ARestartPastTheMaximumDeflectionIsNoSuccess) {
  // The moment-curvature pipe: 0.05 m with its elastic stiffness, 0.22 m
  // yielding.
  const auto yielding = YieldingPilesUnderMovement()[3].project();
  auto elastic = AtTolerance(*yielding, yielding->Options.ConvergenceTolerance);
  elastic->Sections(1).BendingStiffnessOption = kBendingElastic;
  const auto largest = [](const RunOutcome& o) {
    double d = 0.0;
    for (const double v : o.deflection) d = std::max(d, std::fabs(v));
    return d;
  };
  const double first = largest(RunRestarted(*elastic, true).run->outcome);
  const RestartedEnd settled = RunRestarted(*yielding, true);
  ASSERT_EQ(settled.run->outcome.status, kRunStatusSuccessful);
  const double last = largest(settled.run->outcome);
  ASSERT_GT(last, 1.2 * first);
  auto bounded = AtTolerance(*yielding, yielding->Options.ConvergenceTolerance);
  bounded->Options.MaxDeflection = (first + last) / 2.0;
  // Ended at the same outer iteration: the first whose end reaches the bound.
  SolverIterationHooks& iterations = SolverIterationHooksForTesting();
  iterations = SolverIterationHooks{};
  const RestartedEnd staged = RunRestarted(*bounded, false);
  const long long stagedIterations = iterations.BendingIterations;
  iterations = SolverIterationHooks{};
  const RestartedEnd restarted = RunRestarted(*bounded, true);
  const long long restartedIterations = iterations.BendingIterations;
  iterations = SolverIterationHooks{};
  EXPECT_EQ(staged.run->outcome.status, kRunStatusMaxDeflectionExceeded);
  EXPECT_EQ(restarted.run->outcome.status, kRunStatusMaxDeflectionExceeded);
  EXPECT_GT(restarted.restarts.Restarts, 0);
  EXPECT_EQ(restartedIterations, stagedIterations);
}

}  // namespace
}  // namespace quelmar
