#pragma once
// The dimensioned sketch of each section kind in picture 1127 of "Define
// Pile Section". Schematic: the same picture for every section of a kind.

namespace quelmar {

void DrawCircularSectionSketch();
void DrawRectangularSectionSketch();
void DrawOctagonalSectionSketch();
void DrawHSectionStrongSketch();
void DrawHSectionWeakSketch();
void DrawPipeSectionSketch();
void DrawUserSectionSketch();

// The sketch of kind 1..7; any other kind draws nothing.
void DrawSectionSketch(int kind);

}  // namespace quelmar
