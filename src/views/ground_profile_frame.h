#pragma once
// The frame of one ground-profile drawing: x runs from -H to H with the pile
// axis at 0, y is an elevation in the display length unit. Every element
// drawer receives it; all values are single precision as the drawing forms
// them.
namespace quelmar {

struct GroundProfileFrame {
  float HalfWidth = 50.0f;    // H
  float BandUnit = 7.5f;      // W = 0.15 H
  float TopLevel = 0.0f;      // y0: the pile head and the ground surface
  float DepthExtent = 0.0f;   // D: the height of the soil column drawn
  float WindowTop = 0.0f;     // y0 + 0.2 D
  float WindowBottom = 0.0f;  // y0 - 1.05 D
  float Span = 0.0f;          // WindowTop - WindowBottom
  float TextFactor = 0.0f;    // s: ProfileTextScale x 0.0825
};

// The standard text of the view, and the two smaller sizes.
inline constexpr float kProfileTextWidth = 0.0136f;
inline constexpr float kProfileTextHeight = 0.02267f;
inline constexpr float kProfileSmallTextWidth = 0.0102f;
inline constexpr float kProfileSmallTextHeight = 0.0170025f;
inline constexpr float kProfileMeshTextWidth = 0.00816f;
inline constexpr float kProfileMeshTextHeight = 0.013602f;

// The smallest a text is made, and the steps down to it: see
// views/core/ground_profile_layout.h.

}  // namespace quelmar
