/*
 * Sets the shared camera to a front view fitted to one picture's current size, and marks it as
 * framed.
 */
#include "views/3d/ui/views_3d_state.h"

#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

void FramePictureFrontView(DialogContext& ctx, int dialog, int picture) {
  Views3dState& v = Views3d(ctx.Settings);
  WDialogSelect(dialog);
  IGrSelect(3, picture);
  FrameFrontView3d(v.Camera, ctx.Store.Site.PileHeadElevation, IGrInfo(4), IGrInfo(5));
  v.Framed = true;
}

}  // namespace quelmar
