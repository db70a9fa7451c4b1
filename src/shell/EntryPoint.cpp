#include "platform/backend/sdl/SdlBackend.h"
#include "shell/ApplicationMain.h"
#include "tovrina/TovG.h"

// The game's entry point: the SDL window system, then the shell's guarded start-up. When the window
// has closed, the engine's statics are torn down in order, before the C++ runtime destroys them in
// whatever order it likes.
int main() {
    platform::backend::sdl::SdlBackend::install();
    int code = ApplicationMain::entry();
    tovrina::TovG::destroyStatics();
    return code;
}
