#pragma once
// Soil spring moduli of the pile nodes at their current deflection: the
// secant p/y and the tangent dp/dy, both per unit pile length and with the
// p-multiplier already in p (NodeSpringState). p comes from the node's p-y
// curve; these routines never compute a curve themselves.
//
// The spring is linear up to a reference deflection y_r (model 5: 0.0005;
// model 14: the node's reference deflection for the tangent routine and
// min(0.0000125 D, 0.0000125) for the secant routine; model 15:
// min(0.000375 D, 0.000375); others 0.001; the tangent routine may be told
// to give the secant routine's curve). Beyond it the tangent is a
// five-point forward difference. Null-material nodes (model 1) have zero
// moduli. The moduli depend on |y| only: the caller carries the direction
// of movement by the curves it hands in.
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"

namespace quelmar {

inline constexpr int kPyModelNullMaterial = 1;

// The p-y curves of the pile nodes as the spring routines see them. Nodes
// are 1-based. The width and bending stiffness of a node are those of the
// element below it (the last node: the last element).
class NodeSoilCurves {
 public:
  virtual ~NodeSoilCurves() = default;
  // PyModelId of the node (the sixth material value, truncated toward zero).
  virtual int ModelId(int node) const = 0;
  // The node's reference deflection (m) of its p-y data.
  virtual double ReferenceDeflection(int node) const = 0;
  // p(y) at y >= 0, force per unit pile length, p-multiplier applied.
  virtual double Resistance(int node, double diameter, double bendingStiffness, double y) const = 0;
  // p at the end of the node's linear range y_r: asked for at every
  // evaluation of a node's moduli, always with the same arguments.
  virtual double LinearRangeResistance(int node, double diameter, double bendingStiffness,
                                       double yr) const {
    return Resistance(node, diameter, bendingStiffness, yr);
  }
  // Whether the tangent routines give the curve of the secant routine
  // (the two differ for model 14 alone): model 14's linear range then ends
  // at the larger of the two routines' reference deflections.
  virtual bool TangentsOnSecantRange() const { return false; }
};

// The nodes' p-y curves from their NodePyCurveSet of each direction of
// movement (EvaluateNodePyCurve). Every node starts on its positive set;
// SelectDirections switches each node by the sign of its deflection (zero or
// more: positive). The sets are viewed, not copied: they must outlive this.
class PyCurveSetSoilCurves final : public NodeSoilCurves {
 public:
  PyCurveSetSoilCurves(int elementCount, int loadCycleNumber,
                       std::span<const NodePyCurveSet> positiveSets,
                       std::span<const NodePyCurveSet> negativeSets,
                       std::span<const double> pMultiplier);

  // deflection: n+1 node deflections (or a displacement vector read at its
  // deflection entries when stride is 2).
  void SelectDirections(std::span<const double> deflection, int stride = 1);
  // The same, giving the number of nodes that turned to the other side where
  // that side's curve is another: a node whose two sets are the same record
  // (level ground, a plumb pile) reads the same curve on either side.
  int SelectDirectionsCountingTurns(std::span<const double> deflection, int stride = 1);
  // Whether node i's (1-based) two sets differ in anything that fixes its curve.
  bool SidesDiffer(int node) const;
  // The set node i (1-based) now uses.
  const NodePyCurveSet& Set(int node) const;
  bool UsesNegativeSet(int node) const { return useNegative_[static_cast<std::size_t>(node - 1)]; }

  int ModelId(int node) const override;
  double ReferenceDeflection(int node) const override;
  double Resistance(int node, double diameter, double bendingStiffness, double y) const override;
  double LinearRangeResistance(int node, double diameter, double bendingStiffness,
                               double yr) const override;

  // While kept, the resistances last read from each node's curve (the
  // linear range's and kKeptResistances others, by node and direction) are
  // given again for the same arguments: the caller holds the sets and
  // p-multipliers as they are meanwhile. Over the stages of a soil movement
  // most nodes stand still while the soil beside a few moves: a stage asks
  // again for the resistances where the last one ended.
  void KeepResistances(bool keep);

  // While set, the tangent routines read the curves the secant routine
  // reads. A phase that carries on from the load phase's equilibrium,
  // which the secants found, then starts from the resistances that
  // equilibrium holds: with model 14's own linear range (its reference
  // deflection) a node short of the secants' range would start elsewhere
  // on another curve, a force no stage balances.
  void TakeSecantRangeForTangents(bool take) { secantRange_ = take; }
  bool TangentsOnSecantRange() const override { return secantRange_; }

 private:
  // What one node's curve in one direction gave for one width and bending
  // stiffness: the linear range's resistance and the last others.
  static constexpr int kKeptResistances = 6;
  struct KeptCurve {
    bool known = false;  // for diameter and bendingStiffness
    bool linearKnown = false;
    int filled = 0, next = 0;
    double diameter = 0.0, bendingStiffness = 0.0;
    double yr = 0.0, linearP = 0.0;
    std::array<std::uint64_t, kKeptResistances> y{};  // the deflections' bits
    std::array<double, kKeptResistances> p{};
  };
  // The kept curve of node (1-based) in its present direction, emptied when
  // the width or bending stiffness differs (to the bit) from the one it was
  // kept for.
  KeptCurve& Kept(int node, double diameter, double bendingStiffness) const {
    const std::size_t i = static_cast<std::size_t>(node - 1);
    KeptCurve& k = kept_[i][useNegative_[i] ? 1 : 0];
    if (!k.known ||
        std::bit_cast<std::uint64_t>(k.diameter) != std::bit_cast<std::uint64_t>(diameter) ||
        std::bit_cast<std::uint64_t>(k.bendingStiffness) !=
            std::bit_cast<std::uint64_t>(bendingStiffness))
      Restart(k, diameter, bendingStiffness);
    return k;
  }
  static void Restart(KeptCurve& k, double diameter, double bendingStiffness);
  double Evaluate(int node, double diameter, double bendingStiffness, double y) const;
  int elementCount_;
  int loadCycleNumber_;
  std::span<const NodePyCurveSet> positiveSets_;
  std::span<const NodePyCurveSet> negativeSets_;
  std::span<const double> pMultiplier_;
  std::array<bool, kMaxNodes> useNegative_{};
  bool keep_ = false;
  bool secantRange_ = false;
  // By node, then positive and negative set.
  mutable std::array<std::array<KeptCurve, 2>, kMaxNodes> kept_{};
};

// Tangent and secant moduli of all n+1 nodes at the deflection y per node.
// diameter and bendingStiffness have n entries (per element); both results
// are set whole. An empty tangent asks for the secants alone (two curve
// evaluations per node instead of six), the same values as with it.
void EvaluateNodeSoilSprings(int elementCount, const NodeSoilCurves& curves,
                             std::span<const double> diameter,
                             std::span<const double> bendingStiffness,
                             std::span<const double> deflection, std::span<double> tangent,
                             std::span<double> secant);

// The slope dp/dy of the stretch of curve each node stands on: the chord of
// the linear range within it, beyond it a forward difference over a step of
// kSlopeStepShare of |y| (null material: 0). The five-point tangent's step
// of a millimetre reaches past a sharp bend of a curve just ahead of the
// node and takes in the slope there; Newton steps on this one keep their
// quadratic rate up to the bend.
inline constexpr double kSlopeStepShare = 1e-9;
void EvaluateNodeSoilSlopes(int elementCount, const NodeSoilCurves& curves,
                            std::span<const double> diameter,
                            std::span<const double> bendingStiffness,
                            std::span<const double> deflection, std::span<double> slope);

// The secant moduli alone (one or two curve evaluations per node).
void EvaluateNodeSoilSecants(int elementCount, const NodeSoilCurves& curves,
                             std::span<const double> diameter,
                             std::span<const double> bendingStiffness,
                             std::span<const double> deflection, std::span<double> secant);

}  // namespace quelmar
