/*
 * Translates facet numbers of the built scene into recolouring steps, status text and a menu
 * number. The numbers fall into ranges: layer walls first, then node plates, then pile-head
 * symbols. PickModelObject takes its counts from the scene's tables, while the other two functions
 * take theirs from the store, so both must describe the same model. Nothing here touches the
 * scene: the caller gets the material changes as a list.
 */
#include "views/3d/model_pick_3d.h"

#include <algorithm>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// A facet the table does not hold gives material 0.
int OwnMaterial(const Model3dPickTables& t, int facet) {
  return t.FacetMaterialTable.Holds(facet) ? t.FacetMaterialTable(facet) : 0;
}

std::string Number(double v, const char* fmt) {
  return std::string(TrimBlanks(IDoubleToString(v, fmt)));
}

std::string Integer(int v) { return std::string(TrimBlanks(IntegerToString(v, "(I3)"))); }

}  // namespace

ModelPick PickModelObject(const Model3dPickTables& t, int p, int q) {
  ModelPick out;
  out.Highlighted = q;
  // An ignored pick returns no changes and keeps `q` as the highlighted facet, so the caller's
  // state stays valid.
  if (p > t.PickableObjectCount || p < 0) {
    out.Ignored = true;
    return out;
  }
  if (p != 0) {
    // Picking the highlighted facet again needs no restoring step; otherwise the old facet is
    // restored before the new one turns red.
    if (q != 0 && q != p) out.Changes.push_back({true, q, OwnMaterial(t, q)});
    out.Changes.push_back({true, p, kHighlightMaterial});
    out.Highlighted = p;
  } else if (q != 0) {
    out.Changes.push_back({true, q, OwnMaterial(t, q)});
  }

  const HeadLoadSymbolLines& s = t.SymbolLines;
  // The first symbol's facet follows L walls and n+1 plates: with 3 layers and 10 elements the
  // plates are 4 to 14 and `first` is 15.
  const int first = t.LayerCount + t.ElementCount + 2;
  int pickedLine = 0;
  // Undrawn symbols leave no gap in the numbering, so the axial head is `first` without a lateral
  // one and `first + 1` with it. The moment head takes whatever symbol number is left.
  if (p == first && s.LateralLoadLine != 0) {
    pickedLine = s.LateralLoadLine;
  } else if ((p == first && s.AxialLoadLine != 0) ||
             (p == first + 1 && s.LateralLoadLine != 0 && s.AxialLoadLine != 0)) {
    pickedLine = s.AxialLoadLine;
  } else if (p >= first && p <= first + 2 && s.MomentArcLine != 0) {
    pickedLine = s.MomentArcLine;
  }
  // Rewriting every drawn line also clears an earlier symbol highlight, so nobody has to remember
  // which line was red.
  for (int line : {s.LateralLoadLine, s.AxialLoadLine, s.MomentArcLine}) {
    if (line == 0) continue;
    out.Changes.push_back(
        {false, line, line == pickedLine ? kHeadLoadHighlightMaterial : kHeadLoadMaterial});
  }
  return out;
}

std::string PickedObjectStatusText(const ModelStore& store, const UnitTable& units, int p,
                                   int loadCase) {
  if (p <= 0) return std::string();
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  const bool si = store.Options.UnitSystem == kUnitsSI;
  if (p <= layers) {
    const int set = store.Layers(p).MaterialSet;
    const std::string name =
        store.MaterialSets.Rows.Holds(set) ? store.MaterialSets(set).Name.Trimmed() : std::string();
    return "Soil Layer " + Integer(p) + ": " + std::string(TrimBlanks(name));
  }
  if (p <= layers + n + 1) {
    // Shown nodes count from 1 but depths from 0: with 3 layers, facet 4 is node 1 and reads depth
    // 0.
    const int node = p - layers;
    return "Node Number = " + Integer(node) + " | Node Depth = " +
           Number(store.NodeDepths(node - 1) * units.LengthToDisplay, "(F13.3)") +
           (si ? " (m)" : " (ft)");
  }
  std::string text = "Load Case " + Integer(loadCase);
  if (loadCase < 1 || loadCase > std::min(store.LoadCases.Count, kMaxLoadCases)) return text;
  const LoadCase& c = store.LoadCases(loadCase);
  const std::string force = si ? " (kN)" : " (kip)";
  const std::string moment = si ? " (kN.m)" : " (kip.ft)";
  const std::string length = si ? " (m)" : " (ft)";
  const std::string axial =
      " | Axial Force = " + Number(c.AxialLoad * units.ForceToDisplay, "(F13.2)") + force;
  const std::string shear =
      " | Shear Force = " + Number(c.ShearOrDeflection * units.ForceToDisplay, "(F13.2)") + force;
  const std::string bending =
      " | Bending Moment = " + Number(c.MomentOrRotation * units.MomentToDisplay, "(F13.2)") +
      moment;
  // The same stored value as the shear force above; the head condition decides below which reading
  // is shown.
  const std::string deflection =
      " | Deflection = " + Number(c.ShearOrDeflection * units.LengthToDisplay, "(F13.4)") + length;
  switch (c.Condition) {
    case kHeadFree:
    case kHeadRotationalSpring: return text + axial + shear + bending;
    case kHeadRotationFixed: return text + axial + shear;
    case kHeadDeflectionAndMoment: return text + axial + deflection + bending;
    case kHeadDeflectionAndRotation:
      // Five decimals: a head rotation is a few thousandths of a radian.
      return text + axial + deflection + " | Rotation = " + Number(c.MomentOrRotation, "(F13.5)") +
             " (rad)";
    default: return text;
  }
}

int PickedObjectMenu(const ModelStore& store, int o) {
  const int layers = store.Layers.Count;
  const int n = store.Options.PileElementCount;
  if (o <= 0) return 0;
  if (o <= layers) return kSoilLayerMenu;
  if (o <= layers + n + 1) return kNodeDepthMenu;
  return kPileHeadLoadMenu;
}

}  // namespace quelmar
