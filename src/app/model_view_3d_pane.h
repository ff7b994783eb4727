#pragma once
// The "Model Window" page of the main view (pane dialog 276, picture 1746)
// as a module. Its 3D scene is not built yet: until it is, a mouse move over
// the pane is taken and leaves the cursor as it is (the scene's drag will
// turn and pan the model there).
#include "ui/dialog_module.h"

namespace quelmar {

const DialogModule& ModelView3DPane();

}  // namespace quelmar
