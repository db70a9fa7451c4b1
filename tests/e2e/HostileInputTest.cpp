// The game takes input from outside at its worst: sizes, positions and joystick numbers no device
// gives arrive bounded or not at all, and the game plays on.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "GameFixture.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"

using e2e::GameFixture;
using platform::events::JoystickEvent;

struct HostileInputTest : GameFixture {};

TEST_F(HostileInputTest, TheGamePlaysOnThroughHostileSizesPositionsAndJoystickNumbers) {
    ASSERT_TRUE(toTitle());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [w, h] : {std::pair{INT_MAX, 1}, {INT_MAX, INT_MAX}, {1, INT_MAX}, {INT_MIN, -1}, {480, 512}}) {
        hb->resize(w, h);
        hb->mouseMove(nan, 1e300);
        hb->mouseMove(-1e300, std::numeric_limits<double>::infinity());
        for (const char* type : {JoystickEvent::DEVICE_ADDED, JoystickEvent::BUTTON_DOWN, JoystickEvent::HAT_MOVE}) {
            for (auto [device, id] : {std::pair{INT_MAX, 0}, {0, INT_MAX}, {INT_MAX, INT_MAX}, {-1, -1}}) {
                JoystickEvent e(type);
                e.device = device;
                e.id = id;
                e.x = 1e300;
                hb->joystick(e);
            }
        }
        steps(3);
    }
    EXPECT_EQ(platform::Lib::stage()->get_stageWidth(), 480);
    // The game still answers its keys.
    EXPECT_TRUE(toTitle());
}
