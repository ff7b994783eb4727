#pragma once
// How the rest of the kit hosts graphics targets. A window area or a picture
// control registers itself as a surface: the graphics layer asks it for its
// size in pixels and asks it to repaint when its display list changes; the
// widget paints by replaying the list (qt_replay.h). Choosers and the
// clipboard are reached through hooks, so tests can script them.
#include <functional>
#include <string>
#include <vector>

#include "kit/graphics/display_list.h"

namespace quelmar {

inline constexpr int kTargetWindow = 1;   // the current window's area
inline constexpr int kTargetBitmap = 2;   // a bitmap slot
inline constexpr int kTargetPicture = 3;  // a picture control of the current dialog

struct GraphicsSurface {
  std::function<void(int& width, int& height)> size;  // pixels
  std::function<void()> repaint;                      // may be empty
};

// kind 1: owner = window number, id 0; kind 3: owner = dialog id, id =
// picture id. Registering again replaces the surface; unregistering also
// forgets what the target had drawn and its drawing state.
void RegisterGraphicsTarget(int kind, int owner, int id, GraphicsSurface surface);
void UnregisterGraphicsTarget(int kind, int owner, int id);

// Where IGrSelect(1) and IGrSelect(3, id) look: the current window and the
// current dialog. Without them, window 0 and dialog 0.
void SetGraphicsContext(std::function<int()> currentWindow, std::function<int()> currentDialog);

// A mouse position in pixels as user units of the target's area (the units
// last set on it). False when the target was never drawn on.
bool GraphicsPixelToUser(int kind, int owner, int id, int px, int py, float& gx, float& gy);

// --- Choosers ----------------------------------------------------------------

// Hard-copy drivers, in the order the options dialog offers them.
inline constexpr int kDriverPrinter = 1;  // printer or PDF file
inline constexpr int kDriverSvg = 2;
inline constexpr int kDriverPng = 3;
inline constexpr int kDriverBmp = 4;
inline constexpr int kDriverJpeg = 5;
inline constexpr int kDriverEps = 6;   // PostScript / EPS
inline constexpr int kDriverHpgl = 7;  // HP-GL/2
inline constexpr int kDriverDxf = 8;
inline constexpr int kDriverCgm = 9;

struct HardcopyChoice {
  int driver = 0;
  std::string file;  // the plot file (the PDF for the printer driver)
};

// The options dialogs of printing. Each returns true when the user confirms,
// with `choice` (in: the last choice, out: the new one).
class GraphicsChooser {
 public:
  virtual ~GraphicsChooser() = default;
  virtual bool HardcopyOptions(const std::vector<int>& drivers, HardcopyChoice& choice) = 0;
  virtual bool PrintImageOptions(HardcopyChoice& choice) = 0;
};

// Null (the default) answers every dialog as cancelled. The chooser is not
// owned.
void SetGraphicsChooser(GraphicsChooser* chooser);

// Told the exit code of each options dialog (1 confirmed, 0 cancelled), for
// WInfoDialog(15).
void SetGraphicsExitCodeSink(std::function<void(int)> sink);

// Told every image put on the clipboard (test recorders); the image also goes
// to the system clipboard.
void SetClipboardObserver(std::function<void(const RasterImage&)> observer);

}  // namespace quelmar
