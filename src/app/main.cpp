// The desktop program: starts the kit with the command line (argument 1 is
// the project to open, held as the system gave it) and runs the main
// window's event loop. "--help" prints the usage and ends.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/main_program.h"
#include "kit/gui/event_loop.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(quelmar::CommandLineUsage().c_str(), stdout);
    return 0;
  }
  quelmar::InitResources();
  if (!quelmar::StartKit(argc, argv)) {
    std::fprintf(stderr, "quelmar: no display can be opened\n");
    return 1;
  }
  return quelmar::RunProgram(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path());
}
