// The debugger open over the game's title menu, as a picture.
#include <gtest/gtest.h>

#include "game/MenuState.h"
#include "platform/display/BitmapData.h"
#include "support/GoldenPicture.h"
#include "support/ShellGame.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/WatchFrontEnd.h"

using testsupport::ShellGame;

// Steps the game to a settled title menu, gives the log and watch something to show, opens the
// debugger by key and compares the frame with a stored picture.
TEST_F(ShellGame, TheDebuggerOverTheTitleMenu) {
    auto menu = state<MenuState>();
    ASSERT_TRUE(menu);
    // Place, selection and animation must all match in the same step; the 1200 step limit keeps a
    // menu that does not get there from hanging the test.
    for (int i = 0; i < 1200 && !(menu->place == MenuState::TITLE && menu->selection == 0 &&
                                  menu->paper1->animation->get_name() == "c");
         ++i)
        step();
    steps(10);
    // These entries are made before the key press, so the windows must keep them until they are
    // shown.
    tovrina::TovG::log->add("Brindlemark: The Return of Morvath");
    tovrina::TovG::log->notice("the title menu is open");
    tovrina::TovG::watch->addQuick("place", MenuState::TITLE);
    tovrina::TovG::watch->addMouse();
    hb->keyDown(192, '`');
    steps(40);  // the statistics window shows its figures twice a second
    const auto& picture = hb->picture();
    testsupport::expectGolden(picture.pixels.data(), picture.width, picture.height, "debug_title_debugger.png");
}
