#pragma once
// The kit's one event record. Every event the kit reports fills the same
// seventeen 32-bit words; each event kind defines which words it fills, and
// every other word is 0 (see event_loop.h for the kinds).
#include <cstdint>

namespace quelmar {

struct WindowMessage {
  std::int32_t win = 0;     // 0: the window, pane or dialog the event belongs to
  std::int32_t value1 = 0;  // 1: key code, command id, button id, mouse button, grid id
  std::int32_t value2 = 0;  // 2: control id (field changed), page dialog (tab), mouse state bits
  std::int32_t value3 = 0;  // 3: grid field-change sub-code
  std::int32_t value4 = 0;  // 4: picture id (mouse, expose, resize)
  std::int32_t x = 0;       // 5: pixel x; grid column; packed cell; new width
  std::int32_t y = 0;       // 6: pixel y; grid row; packed cell; new height
  std::int32_t unused7 = 0;
  std::int32_t unused8 = 0;
  float gx = 0.0f;         // 9: mouse x in the user units of the area under the cursor
  float gy = 0.0f;         // 10: mouse y in those units
  std::int32_t extra = 0;  // 11: unused, 0
  std::int32_t px = 0;     // 12: mouse x in pixels inside the control
  std::int32_t py = 0;     // 13: mouse y in pixels inside the control
  std::int32_t unused14 = 0;
  std::int32_t unused15 = 0;
  std::int32_t unused16 = 0;
};

static_assert(sizeof(WindowMessage) == 17 * 4, "WindowMessage is seventeen 32-bit words");

}  // namespace quelmar
