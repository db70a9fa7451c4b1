#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/sdl/JoystickTranslator.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "tovrina/TovG.h"
#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/TovGamepadManager.h"
#include "tovrina/input/gamepad/id/OUYAID.h"
#include "tovrina/input/gamepad/id/XInputID.h"
#include "tovrina/input/gamepad/lists/TovGamepadButtonList.h"
#include "tovrina/math/TovPoint.h"

using platform::events::JoystickEvent;
using tovrina::TovG;
using namespace tovrina::input;
using namespace tovrina::input::gamepad;
using ID = TovGamepadInputID;
using S = TovInputStatus;

namespace {

JoystickEvent joy(const char* type, int device, int id = 0, double x = 0, double y = 0) {
    JoystickEvent e(type);
    e.device = device;
    e.id = id;
    e.x = x;
    e.y = y;
    return e;
}

JoystickEvent axes(int device, std::vector<double> values) {
    JoystickEvent e(JoystickEvent::AXIS_MOVE);
    e.device = device;
    e.axis = std::move(values);
    return e;
}

// A manager off the stage: its handlers are called directly.
struct Manager : ::testing::Test {
    TovGamepadManager m;
    void send(JoystickEvent e) {
        if (e.get_type() == JoystickEvent::BUTTON_DOWN) m.handleButtonDownEvent(e);
        if (e.get_type() == JoystickEvent::BUTTON_UP) m.handleButtonUpEvent(e);
        if (e.get_type() == JoystickEvent::AXIS_MOVE) m.handleAxisMove(e);
        if (e.get_type() == JoystickEvent::BALL_MOVE) m.handleBallMove(e);
        if (e.get_type() == JoystickEvent::HAT_MOVE) m.handleHatMove(e);
        if (e.get_type() == JoystickEvent::DEVICE_ADDED) m.handleDeviceAdded(e);
        if (e.get_type() == JoystickEvent::DEVICE_REMOVED) m.handleDeviceRemoved(e);
    }
};

}  // namespace

TEST_F(Manager, NothingBeforeTheFirstEvent) {
    EXPECT_EQ(m.get_numActiveGamepads(), 0);
    EXPECT_EQ(m.getByID(0), nullptr);
    EXPECT_EQ(m.getFirstActiveGamepadID(), -1);
    EXPECT_FALSE(m.anyInput());
    EXPECT_FALSE(m.anyButton());
    EXPECT_FALSE(m.anyPressed(ID::A));
    EXPECT_EQ(m.anyMovedXAxis(&id::XInputID::LEFT_ANALOG_STICK), 0);
    EXPECT_EQ(m.firstActive, nullptr);
    EXPECT_EQ(m.lastActive, nullptr);
}

TEST_F(Manager, SlotsAsDevicesComeAndGo) {
    send(joy(JoystickEvent::BUTTON_DOWN, 3, 0));
    auto three = m.getByID(0);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->id, 3);
    EXPECT_EQ(three->model, TovGamepadModel::XINPUT);
    EXPECT_EQ(m.getByID(3), nullptr);  // a slot, not a device number
    EXPECT_EQ(m.get_numActiveGamepads(), 1);
    EXPECT_EQ(m.firstActive, three);
    EXPECT_EQ(m.lastActive, three);

    send(joy(JoystickEvent::BUTTON_DOWN, 1, 0));
    auto one = m.getByID(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, 1);
    EXPECT_EQ(m.lastActive, one);
    EXPECT_EQ(m.getActiveGamepadIDs(), (std::vector<int32_t>{1, 3}));  // rising device number
    // A list given is appended to and returned, its earlier entries kept.
    std::vector<int32_t> ids{9};
    EXPECT_EQ(&m.getActiveGamepadIDs(ids), &ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{9, 1, 3}));
    std::vector<std::shared_ptr<TovGamepad>> pads{nullptr};
    EXPECT_EQ(&m.getActiveGamepads(pads), &pads);
    EXPECT_EQ(pads, (std::vector<std::shared_ptr<TovGamepad>>{nullptr, one, three}));

    send(joy(JoystickEvent::DEVICE_REMOVED, 1));
    EXPECT_EQ(m.lastActive, nullptr);
    EXPECT_EQ(m.firstActive, three);
    EXPECT_FALSE(one->connected);
    send(joy(JoystickEvent::DEVICE_REMOVED, 3));
    EXPECT_EQ(m.getByID(0), nullptr);
    EXPECT_EQ(m.firstActive, nullptr);
    send(joy(JoystickEvent::DEVICE_ADDED, 7));
    EXPECT_EQ(m.getByID(0)->id, 7);  // the first free slot
    send(joy(JoystickEvent::DEVICE_ADDED, 1));
    EXPECT_EQ(m.getByID(1)->id, 1);
    EXPECT_EQ(m.get_numActiveGamepads(), 2);
    EXPECT_EQ(m.getByID(-1), nullptr);
    // Removing a device without a gamepad, or an out-of-range one, changes nothing.
    send(joy(JoystickEvent::DEVICE_REMOVED, 5));
    send(joy(JoystickEvent::DEVICE_REMOVED, 99));
    send(joy(JoystickEvent::DEVICE_REMOVED, -4));
    EXPECT_EQ(m.get_numActiveGamepads(), 2);
    // A negative device number makes no gamepad.
    send(joy(JoystickEvent::BUTTON_DOWN, -2, 0));
    EXPECT_EQ(m.get_numActiveGamepads(), 2);
}

TEST_F(Manager, ModelCodesOfDeviceAdded) {
    struct Case {
        double code;
        TovGamepadModel model;
    };
    // clang-format off
    const Case cases[] = {{0, TovGamepadModel::XINPUT},          {2, TovGamepadModel::PS4},
                          {1.6, TovGamepadModel::PS4},           {3, TovGamepadModel::OUYA},
                          {4, TovGamepadModel::MAYFLASH_WII_REMOTE}, {5, TovGamepadModel::WII_REMOTE},
                          {1, TovGamepadModel::UNKNOWN},         {9, TovGamepadModel::UNKNOWN},
                          {-0.5, TovGamepadModel::XINPUT},       {1.5, TovGamepadModel::PS4}};
    // clang-format on
    int device = 0;
    for (const auto& c : cases) {
        send(joy(JoystickEvent::DEVICE_ADDED, device, 0, c.code));
        EXPECT_EQ(m.createByID(device)->model, c.model) << c.code;
        ++device;
    }
    // A device that already sent an event keeps its model.
    send(joy(JoystickEvent::BUTTON_DOWN, 20, 0));
    send(joy(JoystickEvent::DEVICE_ADDED, 20, 0, 2));
    EXPECT_EQ(m.createByID(20)->model, TovGamepadModel::XINPUT);
}

TEST_F(Manager, HatPressesAndReleasesDpadButtons) {
    send(joy(JoystickEvent::HAT_MOVE, 0, 0, 1, -1));
    auto g = m.getByID(0);
    EXPECT_TRUE(g->checkStatus(ID::DPAD_RIGHT, S::JUST_PRESSED));
    EXPECT_TRUE(g->checkStatus(ID::DPAD_UP, S::JUST_PRESSED));
    send(joy(JoystickEvent::HAT_MOVE, 0, 0, -1, -1));  // right to left in one event
    EXPECT_TRUE(g->checkStatus(ID::DPAD_RIGHT, S::JUST_RELEASED));
    EXPECT_TRUE(g->checkStatus(ID::DPAD_LEFT, S::JUST_PRESSED));
    EXPECT_TRUE(g->checkStatus(ID::DPAD_UP, S::JUST_PRESSED));
    send(joy(JoystickEvent::HAT_MOVE, 0, 0, 0, 0));
    EXPECT_TRUE(g->checkStatus(ID::DPAD_LEFT, S::JUST_RELEASED));
    EXPECT_TRUE(g->checkStatus(ID::DPAD_UP, S::JUST_RELEASED));
    EXPECT_FALSE(g->anyInput());
}

TEST_F(Manager, BallAndDeadZone) {
    m.globalDeadZone = 0.15;
    send(joy(JoystickEvent::BALL_MOVE, 0, 0, 0.1, 0.15));
    auto g = m.getByID(0);
    EXPECT_EQ(g->ball->get_x(), 0);
    EXPECT_EQ(g->ball->get_y(), 0.15);  // exactly at the dead zone stays
    EXPECT_TRUE(g->anyInput());
    EXPECT_EQ(m.getFirstActiveGamepad(), g);
}

TEST_F(Manager, AxesAreRescaledUnlessStickOrMotion) {
    // XInput: sticks 0, 1, 3, 4; triggers 2 and 5 arrive at -1 when resting.
    send(axes(0, {0.2, -1, -1, 0.6, 1, 0}));
    auto g = m.getByID(0);
    EXPECT_EQ(g->axis, (std::vector<double>{0.2, -1, 0, 0.6, 1, 0.5}));
    EXPECT_TRUE(g->axisActive);
    EXPECT_TRUE(g->checkStatusRaw(id::XInputID::LEFT_ANALOG_STICK.rawUp, S::JUST_PRESSED));
    EXPECT_TRUE(g->checkStatusRaw(id::XInputID::RIGHT_ANALOG_STICK.rawRight, S::JUST_PRESSED));
    EXPECT_EQ(m.anyMovedXAxis(&id::XInputID::RIGHT_ANALOG_STICK), 0.6);
    EXPECT_EQ(m.anyMovedYAxis(&id::XInputID::LEFT_ANALOG_STICK), -1);
    // The old value is read from the shorter old list as 0 beyond its end.
    send(axes(0, {0, 0, -1, 0, 0, -1, 0.9}));
    EXPECT_TRUE(g->checkStatusRaw(id::XInputID::LEFT_ANALOG_STICK.rawUp, S::JUST_RELEASED));
    EXPECT_EQ(g->axis[6], 0.95);

    // A Wii remote alone: axes 2 and 3 carry motion and are kept as they come.
    send(joy(JoystickEvent::DEVICE_ADDED, 1, 0, 5));
    send(axes(1, {0, 0, -0.5, 0.25, 0}));
    EXPECT_EQ(m.createByID(1)->axis, (std::vector<double>{0.5, 0.5, -0.5, 0.25, 0.5}));
}

TEST_F(Manager, ResetFocusLossAndDestroy) {
    send(joy(JoystickEvent::BUTTON_DOWN, 0, 1));
    send(joy(JoystickEvent::HAT_MOVE, 0, 0, 1, 0));
    send(axes(0, {0.5, 0, -1, 0, 0, -1}));
    auto g = m.getByID(0);
    m.update();
    EXPECT_FALSE(m.anyPressed(ID::B));  // the exact state: just pressed
    EXPECT_TRUE(m.anyJustPressed(ID::B));
    EXPECT_TRUE(m.anyButton(S::PRESSED));  // the wide state
    m.update();
    EXPECT_TRUE(m.anyPressed(ID::B));
    EXPECT_FALSE(m.anyJustReleased(ID::B));
    m.onFocusLost();
    EXPECT_FALSE(m.anyInput());
    EXPECT_EQ(g->axis.size(), 6u);
    EXPECT_EQ(m.getByID(0), g);  // nothing re-created
    m.destroy();
    EXPECT_FALSE(g->connected);
    EXPECT_EQ(m.firstActive, nullptr);
    EXPECT_EQ(m.get_numActiveGamepads(), 0);
    // Events after destroy make no gamepad.
    send(joy(JoystickEvent::BUTTON_DOWN, 0, 1));
    EXPECT_EQ(m.get_numActiveGamepads(), 0);
}

// Through the stage of a running game: TovG::gamepads receives the joystick events, ages its records
// once per step, and a pad plugged in while the game runs works at once.
struct GamepadsInGame : testsupport::HeadlessGame {};

TEST_F(GamepadsInGame, HotPlugAndStepAging) {
    ASSERT_TRUE(TovG::gamepads);
    auto& pads = *TovG::gamepads;
    hb->joystick(joy(JoystickEvent::DEVICE_ADDED, 0, 0, 0));
    hb->joystick(joy(JoystickEvent::BUTTON_DOWN, 0, id::XInputID::A));
    hb->step();
    auto g = pads.getByID(0);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->justPressed->get_A());
    hb->step();
    EXPECT_TRUE(g->pressed->get_A());
    EXPECT_FALSE(g->justPressed->get_A());
    // Unplugged: the gamepad and its held button are gone.
    hb->joystick(joy(JoystickEvent::DEVICE_REMOVED, 0));
    hb->step();
    EXPECT_FALSE(pads.anyPressed(ID::A));
    EXPECT_EQ(pads.getByID(0), nullptr);
    // Plugged in again: a new gamepad in the freed slot.
    hb->joystick(joy(JoystickEvent::DEVICE_ADDED, 0, 0, 1));
    hb->step();
    ASSERT_TRUE(pads.getByID(0));
    EXPECT_EQ(pads.getByID(0)->model, TovGamepadModel::UNKNOWN);
}

// The OUYA pad's analog triggers are axes 17 and 18, the largest axis numbers of any model: an axis
// event of 19 values reaches the gamepad whole from either backend. Triggers are kept from 0 to 1.
TEST_F(GamepadsInGame, AxesUpToTheOuyaTriggersArriveFromTheHeadlessBackend) {
    hb->joystick(joy(JoystickEvent::DEVICE_ADDED, 0, 0, 3));  // an OUYA pad
    std::vector<double> values(19, -1.0);
    values[id::OUYAID::LEFT_TRIGGER_ANALOG] = 1;
    values[id::OUYAID::RIGHT_TRIGGER_ANALOG] = 0;
    values[id::OUYAID::RIGHT_ANALOG_STICK.y] = 0.8;  // axis 14
    hb->joystick(axes(0, values));
    hb->step();
    auto g = TovG::gamepads->getByID(0);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->model, TovGamepadModel::OUYA);
    ASSERT_EQ(g->axis.size(), 19u);
    EXPECT_EQ(g->axis[17], 1);
    EXPECT_EQ(g->axis[18], 0.5);
    EXPECT_EQ(g->getYAxisRaw(&id::OUYAID::RIGHT_ANALOG_STICK), 0.8);
}

TEST_F(GamepadsInGame, AxesUpToTheOuyaTriggersArriveThroughSdlTranslation) {
    // A raw SDL joystick of 19 axes, its events translated as the SDL backend does and handed to the stage.
    platform::backend::sdl::JoystickTranslator sdl;
    auto send = [](JoystickEvent e) { platform::Lib::stage()->dispatchEvent(e); };
    send(sdl.added(7, false, 19));
    for (auto [axis, value] : {std::pair{17, 32767}, std::pair{18, -32768}}) {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        e.jaxis.which = 7;
        e.jaxis.axis = static_cast<Uint8>(axis);
        e.jaxis.value = static_cast<Sint16>(value);
        auto j = sdl.translate(e);
        ASSERT_TRUE(j) << axis;
        send(*j);
    }
    hb->step();
    auto g = TovG::gamepads->getByID(0);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->axis.size(), 19u);
    EXPECT_EQ(g->axis[17], 1);
    EXPECT_EQ(g->axis[18], 0);
}
