#pragma once
// The "Ground Profile" page of the main view: the views draw the model into
// its picture whenever the page is shown, exposed or resized, and whenever
// the model changes.

namespace quelmar {

// Draws the open project into the page, with layer `highlightedLayer`
// (0 none) hatched; later redraws of the page keep that layer.
void DrawGroundProfilePage(int highlightedLayer);

// Redraws the page with the layer last asked for.
void RedrawGroundProfilePage();

}  // namespace quelmar
