/*
 * Draws the ground profile from the program's current model, units and view options, remembering
 * the highlighted layer between draws.
 */
#include "app/ground_profile_page.h"

#include "app/app_state.h"
#include "views/ground_profile.h"

namespace quelmar {

namespace {

int highlighted = 0;

}  // namespace

void DrawGroundProfilePage(int highlightedLayer) {
  // Kept so that RedrawGroundProfilePage repeats it.
  highlighted = highlightedLayer;
  AppState& app = App();
  const ModelViewContext view{*app.Store, app.Units, app.ViewOptions};
  DrawGroundProfile(view, highlightedLayer);
}

void RedrawGroundProfilePage() { DrawGroundProfilePage(highlighted); }

}  // namespace quelmar
