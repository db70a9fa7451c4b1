#include "platform/backend/sdl/SdlBackend.h"
#include "shell/ApplicationMain.h"

// The game's entry point: the SDL window system, then the shell's guarded start-up.
int main() {
    platform::backend::sdl::SdlBackend::install();
    return ApplicationMain::entry();
}
