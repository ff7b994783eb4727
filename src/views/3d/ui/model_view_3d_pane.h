#pragma once
// The main window's 3D page (pane dialog 276, picture 1746): the model in
// 3D. Arrow keys turn it, Page Up/Down and the wheel zoom, a drag with the
// left button held pans (with Ctrl it turns), a left click picks a layer,
// node or pile-head load and a right click opens the picked object's menu.
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kModelView3DPane = 276;
inline constexpr int kModelPicture = 1746;

const DialogModule& ModelView3DPane();

// Builds the model scene again (the highlight is gone with the old one).
void BuildModel3dSceneNow(DialogContext& ctx);
// Draws the kit's model scene through the camera, building it first when
// the 3D results window's scene replaced it.
void RenderModel3dView(DialogContext& ctx);
// "Reset 2D View": the scene built again and the front view, a little
// closer than the results window's.
void ResetView3d(DialogContext& ctx);
DialogOutcome ResetView3dCommand(DialogContext& ctx, int);

}  // namespace quelmar
