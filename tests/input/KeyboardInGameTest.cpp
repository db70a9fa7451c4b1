/*
 * Checks what TovG::keys reports while a headless game runs: each test sends key or focus events
 * through hb, then calls hb->step() before it reads the lists.
 */
#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <memory>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/input/keyboard/TovKey.h"
#include "tovrina/input/keyboard/TovKeyboard.h"

using platform::Lib;
using platform::backend::headless::HeadlessBackend;
using tovrina::TovG;
using tovrina::input::keyboard::TovKey;

namespace {

// The real game object on the headless stage: key events go through the stage to TovG::keys, and
// the game loop ages the records once per step.
struct KeyboardInGame : testsupport::HeadlessGame {};

}  // namespace

TEST_F(KeyboardInGame, KeysReachableByNameThroughTovGKeys) {
    ASSERT_TRUE(TovG::keys);
    auto& keys = *TovG::keys;
    hb->keyDown(TovKey::Z, 122);
    hb->step();
    EXPECT_TRUE(keys.justPressed->get_Z());
    // A press counts as pressed from its first step, so both lists hold Z here and only
    // justPressed drops it a step later.
    EXPECT_TRUE(keys.pressed->get_Z());
    hb->step();
    EXPECT_FALSE(keys.justPressed->get_Z());
    EXPECT_TRUE(keys.pressed->get_Z());
    hb->keyUp(TovKey::Z, 122);
    hb->step();
    EXPECT_TRUE(keys.justReleased->get_Z());
    hb->step();
    EXPECT_FALSE(keys.justReleased->get_Z());
    EXPECT_FALSE(keys.pressed->get_ANY());
}

TEST_F(KeyboardInGame, FocusLossReleasesHeldKeys) {
    auto& keys = *TovG::keys;
    hb->keyDown(TovKey::LEFT, 0);
    hb->step();
    hb->step();
    EXPECT_TRUE(keys.pressed->get_LEFT());
    // No keyUp is sent for LEFT, so the focus loss alone must end the press; otherwise the key
    // would still read as held.
    hb->focusOut();
    hb->step();
    EXPECT_FALSE(keys.pressed->get_LEFT());
}
