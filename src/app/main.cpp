// The desktop program: starts the kit with the command line (argument 1 is
// the project to open) and runs the main window's event loop.
#include <cstdio>

#include "app/main_program.h"
#include "kit/gui/event_loop.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
  quelmar::InitResources();
  if (!quelmar::StartKit(argc, argv)) {
    std::fprintf(stderr, "quelmar: no display can be opened\n");
    return 1;
  }
  return quelmar::RunProgram();
}
