#pragma once
// The object last picked with the left mouse button in the 3D model view:
// soil layers 1..L, then pile node k as L + k, then the pile-head load. The
// event loop writes it; the soil layers dialog, the mesh editor and the
// pile-head load dialog read it (ctx.Settings.Get<PickedModelObject>()).
namespace quelmar {

struct PickedModelObject {
  int Number = 1;
};

}  // namespace quelmar
