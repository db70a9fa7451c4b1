#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using platform::Lib;

// Opens the real backend on SDL's dummy video driver, runs a few frames and closes the window.
TEST(SdlSmoke, OpensRunsFramesAndReturnsWhenTheWindowCloses) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* sdl = platform::backend::sdl::SdlBackend::install();
    int frames = 0;
    int width = 0;
    bool created = false;
    Lib::create(
        [&] {
            created = true;
            width = Lib::stage()->get_stageWidth();
            Lib::stage()->resize(500, 400);  // the game's window-size request reaches the window
            EXPECT_EQ(Lib::stage()->get_stageWidth(), 500);
            EXPECT_EQ(Lib::stage()->get_stageHeight(), 400);
            Lib::stage()->set_frameRate(1000);
            Lib::stage()->addEventListener("enterFrame", [&](platform::events::Event&) {
                if (++frames == 3) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                }
            });
            ASSERT_NE(sdl->window(), nullptr);
            EXPECT_STREQ(SDL_GetWindowTitle(sdl->window()), "Brindlemark");
            EXPECT_TRUE(SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_RESIZABLE);
            // Full screen is the desktop's full-screen mode.
            Lib::stage()->set_displayState(platform::display::StageDisplayState::FULL_SCREEN);
            EXPECT_EQ(SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
            Lib::stage()->set_displayState(platform::display::StageDisplayState::NORMAL);
            EXPECT_EQ(SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_FULLSCREEN, 0u);
        },
        480, 512, 60.0, 0, 156, "Brindlemark");
    EXPECT_TRUE(created);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(Lib::current());  // the loop ended: the platform was shut down
    EXPECT_EQ(Lib::backend(), nullptr);
}
