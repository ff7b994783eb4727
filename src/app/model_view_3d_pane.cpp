/*
 * Takes mouse moves over the model picture without acting on them and reports other mouse events
 * as not handled, through one module built on first use.
 */
#include "app/model_view_3d_pane.h"

#include "app/main_window.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

namespace {

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage&) {
  if (ctx.EventKind != kEventMouseMove) return DialogOutcome::NotHandled();
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& ModelView3DPane() {
  static const DialogModule module{
      .Dialog = kModelView3DPane,
      .Name = "Model Window pane",
      .Controls = {kModelPicture},
      .Mouse = Mouse,
  };
  return module;
}

}  // namespace quelmar
