#pragma once

namespace platform::ui {

// The system cursor. The calls go to the backend (the sdl backend shows or hides the cursor, the
// headless backend records the calls); repeated calls are harmless.
class Mouse {
public:
    static void show();
    static void hide();
};

}  // namespace platform::ui
