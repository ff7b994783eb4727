#pragma once
// Rendering the kit's 3D scene (kit/scene3d/scene3d.h) onto the screen and
// into graphics targets. A GL picture (class KitGLPicture in a template)
// draws the scene through OpenGL with a flat-shading shader; W3dShow renders
// into the current graphics target (a picture, a bitmap or the open
// hard-copy page) through an off-screen framebuffer. Where no GL context can
// be made, both draw with the software renderer instead, and the picture
// shows the image in its display list.
//
// Both renderers draw alike: facets flat and two-sided, lit by the lights'
// diffuse terms; lines unlit at their width in pixels; a white background.
#include <vector>

namespace quelmar {

// kind 3: the picture `picture` of the current dialog becomes the GL target
// of W3dRender. Other kinds are refused.
void WglSelect(int kind, int picture);

// Draws the scene into the GL target as it stands now (mode 4, lit; other
// modes draw the same). The picture keeps that picture until the next
// render, whatever scene the kit holds meanwhile. The viewport becomes the
// picture's size.
void W3dRender(int mode);

// Renders the scene over the current area of the current graphics target
// and sets the viewport to the area's size in pixels (points on a page).
// The option values are accepted and have no visual effect.
void W3dShow(int option);
void W3dShow(int option, int mode);

// Whether an OpenGL context can be made here (asked once).
bool W3dGlAvailable();

inline constexpr int kW3dRendererGl = 1;
inline constexpr int kW3dRendererSoftware = 2;
inline constexpr int kW3dIntoPicture = 1;  // W3dRender into a GL target
inline constexpr int kW3dIntoTarget = 2;   // W3dShow into a graphics target

// What each render did, for tests: which renderer ran, where and at what
// size. A GL picture adds a record when it paints.
struct W3dRenderRecord {
  int renderer = 0;
  int into = 0;
  int width = 0;
  int height = 0;
};
const std::vector<W3dRenderRecord>& W3dRenderLog();
void W3dClearRenderLog();

}  // namespace quelmar
