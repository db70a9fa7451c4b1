#include <gtest/gtest.h>
#include <stdlib.h>
#include <filesystem>
#include "game/MenuState.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "shell/ApplicationMain.h"
#include "support/TempDataFolder.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"

using platform::Lib;
using platform::backend::headless::HeadlessBackend;

// The whole program on the headless backend for one minute of frames. In the sanitizer build,
// LeakSanitizer checks that nothing of the run is left behind.
TEST(Boot, RunsAMinuteOfFramesAtOneStepPerFrame) {
    testsupport::TempDataFolder data;
    auto start = std::filesystem::current_path();

    auto* hb = HeadlessBackend::install();
    ASSERT_EQ(ApplicationMain::entry(), 0);
    int steps = 0, draws = 0;
    tovrina::TovG::signals->preUpdate.add(tovrina::util::TovListener<>([&] { steps++; }));
    tovrina::TovG::signals->postDraw.add(tovrina::util::TovListener<>([&] { draws++; }));
    hb->steps(3600);
    EXPECT_EQ(hb->framesRun(), 3600);
    EXPECT_EQ(steps, 3600);
    EXPECT_EQ(draws, 3600);
    auto menu = std::dynamic_pointer_cast<MenuState>(tovrina::TovG::get_state());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->place, MenuState::TITLE);  // left alone, the pages end on the title menu
    EXPECT_NEAR(tovrina::TovG::game->ticks, 60000, 1);

    Lib::shutdown();
    tovrina::TovG::destroyStatics();
    std::filesystem::current_path(start);
}
