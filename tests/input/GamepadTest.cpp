#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/gamepad/TovGamepad.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/TovGamepadManager.h"
#include "tovrina/input/gamepad/id/WiiRemoteID.h"
#include "tovrina/input/gamepad/id/XInputID.h"
#include "tovrina/input/gamepad/lists/TovGamepadAnalogList.h"
#include "tovrina/input/gamepad/lists/TovGamepadButtonList.h"
#include "tovrina/input/gamepad/lists/TovGamepadMotionValueList.h"
#include "tovrina/input/gamepad/lists/TovGamepadPointerValueList.h"
#include "tovrina/input/gamepad/mappings/PS4Mapping.h"
#include "tovrina/input/gamepad/mappings/XInputMapping.h"
#include "tovrina/math/TovPoint.h"

using namespace tovrina::input;
using namespace tovrina::input::gamepad;
using ID = TovGamepadInputID;
using S = TovInputStatus;

namespace {

// A gamepad of a manager that is not on any stage: events are handed to it directly.
struct Pad : ::testing::Test {
    TovGamepadManager manager;
    std::shared_ptr<TovGamepad> pad(TovGamepadModel model = TovGamepadModel::XINPUT) {
        return std::make_shared<TovGamepad>(0, &manager, model);
    }
};

}  // namespace

TEST_F(Pad, NewGamepad) {
    TovGamepad g(3, &manager);
    EXPECT_EQ(g.axis, std::vector<double>(6, 0.0));
    EXPECT_TRUE(g.buttons.empty());
    EXPECT_EQ(g.get_deadZone(), 0.15);
    EXPECT_EQ(g.deadZoneMode, TovGamepadDeadZoneMode::INDEPENDENT_AXES);
    EXPECT_EQ(g.model, TovGamepadModel::XINPUT);
    EXPECT_EQ(g.detectedModel, g.model);
    EXPECT_FALSE(g.attachment);
    EXPECT_TRUE(g.connected);
    EXPECT_EQ(g.getAxisValue(6), 0);
    EXPECT_EQ(g.getAxisValue(-1), 0);
    EXPECT_EQ(g.getButton(-1), nullptr);
    EXPECT_FALSE(g.anyInput());
    EXPECT_EQ(g.toString(), "(id: 3 | model: XINPUT | deadZone: 0.15)");
    // A number below -1 gets a record that is not kept.
    auto loose = g.getButton(-5);
    ASSERT_TRUE(loose);
    EXPECT_TRUE(g.buttons.empty());
    g.getButton(4);
    EXPECT_EQ(g.buttons.size(), 5u);
    EXPECT_EQ(g.buttons[4]->ID, 4);
    EXPECT_EQ(g.buttons[2], nullptr);
}

TEST_F(Pad, DeadZoneRules) {
    auto g = pad();
    struct Case {
        double v;
        double independent;
    };
    for (const Case& c : {Case{0.15, 0}, Case{0.16, 0.16}, Case{-0.16, -0.16}, Case{0.1, 0}}) {
        g->axis[0] = c.v;
        EXPECT_EQ(g->getAxisRaw(0), c.independent) << c.v;
        EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), c.independent) << c.v;
    }
    // Circular: both axes judged by the stick's distance from the centre.
    g->deadZoneMode = TovGamepadDeadZoneMode::CIRCULAR;
    g->axis[0] = 0.1;
    g->axis[1] = 0.1;
    EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0);
    EXPECT_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), 0);
    g->axis[0] = 0.12;
    EXPECT_EQ(g->getXAxis(ID::LEFT_ANALOG_STICK), 0.12);
    EXPECT_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), 0.1);
    EXPECT_EQ(g->getAxisRaw(0), 0);    // the independent rule whatever the mode
    EXPECT_EQ(g->getXAxis(ID::A), 0);  // not a stick

    // A global dead zone overrides every gamepad's own until it is cleared.
    g->set_deadZone(0.05);
    g->deadZoneMode = TovGamepadDeadZoneMode::INDEPENDENT_AXES;
    g->axis[3] = 0.3;
    manager.globalDeadZone = 0.5;
    EXPECT_EQ(g->get_deadZone(), 0.5);
    EXPECT_EQ(g->getXAxis(ID::RIGHT_ANALOG_STICK), 0);
    manager.globalDeadZone.reset();
    EXPECT_EQ(g->getXAxis(ID::RIGHT_ANALOG_STICK), 0.3);
}

TEST_F(Pad, StickCrossingsPressAndReleaseDirections) {
    auto g = pad();
    const auto& stick = id::XInputID::LEFT_ANALOG_STICK;  // x axis 0: left 23, right 24
    auto state = [&](int raw) {
        return g->buttons.size() > size_t(raw) && g->buttons[raw] ? g->buttons[raw]->current : 0;
    };
    g->handleAxisMove(0, 0.6, 0.4);
    EXPECT_EQ(state(stick.rawRight), S::JUST_PRESSED);
    g->handleAxisMove(0, 0.7, 0.6);  // stays outside: nothing
    EXPECT_EQ(state(stick.rawRight), S::JUST_PRESSED);
    g->handleAxisMove(0, 0.5, 0.6);  // exactly at the threshold counts as inside
    EXPECT_EQ(state(stick.rawRight), S::JUST_RELEASED);
    g->handleAxisMove(0, -0.6, 0.4);
    EXPECT_EQ(state(stick.rawLeft), S::JUST_PRESSED);
    // One jump across: right pressed first, then left released.
    g->handleAxisMove(0, 0.6, -0.6);
    EXPECT_EQ(state(stick.rawRight), S::JUST_PRESSED);
    EXPECT_EQ(state(stick.rawLeft), S::JUST_RELEASED);
    // The y axis presses up and down.
    g->handleAxisMove(1, -0.9, 0);
    EXPECT_EQ(state(stick.rawUp), S::JUST_PRESSED);

    // A stick without a direction number, and one that presses nothing.
    TovGamepadAnalogStick noRight(0, 1, {.up = 5});
    g->handleAxisMoveSub(&noRight, 0, 0.9, 0, 1.0);
    EXPECT_EQ(g->firstJustPressedRawID(), stick.rawUp);  // nothing new
    TovGamepadAnalogStick analogOnly(0, 1, {.right = 7, .mode = TovAnalogToDigitalMode::ONLY_ANALOG});
    EXPECT_EQ(analogOnly.mode, TovAnalogToDigitalMode::ONLY_ANALOG);
}

TEST_F(Pad, WiiDpadStickIsDigitalOnly) {
    auto g = pad(TovGamepadModel::WII_REMOTE);
    g->set_attachment(TovGamepadAttachment::NONE);
    g->handleAxisMove(0, 1, 0);
    EXPECT_TRUE(g->checkStatusRaw(id::WiiRemoteID::REMOTE_DPAD_RIGHT, S::JUST_PRESSED));
    EXPECT_TRUE(g->checkStatus(ID::DPAD_RIGHT, S::JUST_PRESSED));
}

TEST_F(Pad, ButtonStatesExactAndWide) {
    auto g = pad();
    g->getButton(0)->press();                         // A
    EXPECT_FALSE(g->checkStatus(ID::A, S::PRESSED));  // exact: it is JUST_PRESSED
    EXPECT_TRUE(g->checkStatus(ID::A, S::JUST_PRESSED));
    EXPECT_TRUE(g->anyPressed({ID::A}));
    EXPECT_TRUE(g->anyJustPressed({ID::B, ID::A}));
    EXPECT_FALSE(g->anyJustReleased({ID::A}));
    EXPECT_TRUE(g->anyButton());
    EXPECT_TRUE(g->pressed->get_ANY() == false && g->justPressed->get_ANY());
    EXPECT_TRUE(g->justPressed->get_A());
    EXPECT_FALSE(g->pressed->get_A());
    g->update();
    g->update();
    EXPECT_TRUE(g->checkStatus(ID::A, S::PRESSED));
    EXPECT_TRUE(g->pressed->get_A());
    EXPECT_TRUE(g->anyPressedRaw({0}));
    EXPECT_FALSE(g->anyPressedRaw({1, 2}));
    EXPECT_TRUE(g->pressed->check(ID::A));
    EXPECT_TRUE(g->pressed->checkRaw(0));
    // An id the model does not map is never pressed.
    EXPECT_FALSE(g->pressed->get_EXTRA_2());

    g->reset();
    g->getButton(3)->press();
    g->update();
    g->update();
    g->getButton(5)->press();
    EXPECT_EQ(g->firstPressedRawID(), 3);
    EXPECT_EQ(g->firstJustPressedRawID(), 5);
    EXPECT_EQ(g->firstPressedID(), ID::Y);
    EXPECT_EQ(g->firstJustPressedID(), ID::RIGHT_SHOULDER);
    EXPECT_EQ(g->firstJustReleasedRawID(), -1);
    EXPECT_EQ(g->firstJustReleasedID(), ID::NONE);
}

TEST_F(Pad, UpdatePressesTheButtonsThatMirrorAxes) {
    auto g = pad();
    // Resting triggers arrive as -1 and are stored as 0 by the manager; a held trigger as 1.
    g->axis = {0, 0, 0, 0, 0, 1};
    g->axisActive = true;
    g->update();
    EXPECT_TRUE(g->justPressed->get_RIGHT_TRIGGER());  // button 20 mirrors axis 5
    EXPECT_FALSE(g->justPressed->get_LEFT_TRIGGER());
    EXPECT_FALSE(g->axisActive);
    g->update();
    EXPECT_TRUE(g->pressed->get_RIGHT_TRIGGER());
    EXPECT_EQ(g->analog->value->get_RIGHT_TRIGGER(), 1);
    // Back to rest: released; a value exactly at the dead zone changes nothing.
    g->axis[5] = 0.15;
    g->update();
    EXPECT_TRUE(g->pressed->get_RIGHT_TRIGGER());
    g->axis[5] = 0;
    g->update();
    EXPECT_TRUE(g->justReleased->get_RIGHT_TRIGGER());

    // The stick states read the mirror buttons.
    g->axis[0] = 0.8;
    g->update();
    EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK_X());
    EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK_Y());
    EXPECT_TRUE(g->analog->justMoved->get_LEFT_STICK());  // x just moved, y rests
    EXPECT_TRUE(g->analog->justMoved->checkRaw(0, S::JUST_PRESSED));
    EXPECT_FALSE(g->analog->justMoved->checkRaw(0, S::PRESSED));  // its own status argument
    g->axis[1] = 0.8;
    g->update();
    g->axis[0] = 0;
    g->update();  // x just came back while y is held off centre
    EXPECT_TRUE(g->analog->justReleased->get_LEFT_STICK_X());
    EXPECT_FALSE(g->analog->justReleased->get_LEFT_STICK());
    EXPECT_FALSE(g->analog->justMoved->checkXY(ID::DPAD));
    EXPECT_FALSE(g->analog->justMoved->checkX(ID::A));

    // reset: every record released, axes 0 with their length kept.
    g->reset();
    EXPECT_EQ(g->axis.size(), 6u);
    EXPECT_FALSE(g->anyInput());
    EXPECT_FALSE(g->anyButton());
}

TEST_F(Pad, TriggersAndFakeAxesPerModel) {
    // XInput: LEFT_TRIGGER is axis 2 as an axis, and as a button it is the X button.
    auto x = pad();
    x->axis[2] = 0.7;
    EXPECT_EQ(x->getAxis(ID::LEFT_TRIGGER), 0.7);
    x->getButton(id::XInputID::X)->press();
    EXPECT_TRUE(x->checkStatus(ID::LEFT_TRIGGER, S::JUST_PRESSED));
    EXPECT_FALSE(x->justPressed->get_LEFT_TRIGGER());  // the mirror button 19 is not pressed yet

    // Logitech: the trigger is button 6 itself.
    auto l = pad(TovGamepadModel::LOGITECH);
    l->getButton(6)->press();
    EXPECT_TRUE(l->justPressed->get_LEFT_TRIGGER());
    // The guide button is -5: a record for it is never kept, so it never reads pressed.
    EXPECT_FALSE(l->justPressed->get_GUIDE());

    // Wii with the nunchuk: the trigger axis is read from the Z button.
    auto w = pad(TovGamepadModel::WII_REMOTE);
    w->set_attachment(TovGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(w->getAxis(ID::LEFT_TRIGGER), 0);
    w->getButton(id::WiiRemoteID::NUNCHUK_Z)->press();
    EXPECT_EQ(w->getAxis(ID::LEFT_TRIGGER), 1);
    EXPECT_FALSE(w->pressed->get_LEFT_TRIGGER());  // no fake trigger id on a Wii remote
    w->axis[3] = 0.4;
    EXPECT_TRUE(w->motion->get_isSupported());
    EXPECT_EQ(w->motion->get_TILT_PITCH(), 0.4);
    EXPECT_EQ(w->pointer->get_X(), 0);

    // Lists follow a change of model.
    EXPECT_EQ(x->motion->get_TILT_PITCH(), 0);
    x->set_model(TovGamepadModel::WII_REMOTE);
    EXPECT_TRUE(x->motion->get_isSupported());
    EXPECT_EQ(x->detectedModel, TovGamepadModel::XINPUT);
}

TEST_F(Pad, SetModelBuildsTheMappingWithTheAttachment) {
    auto g = pad();
    g->set_attachment(TovGamepadAttachment::WII_CLASSIC_CONTROLLER);
    g->set_model(TovGamepadModel::PS4);
    EXPECT_NE(std::dynamic_pointer_cast<mappings::PS4Mapping>(g->mapping), nullptr);
    EXPECT_EQ(g->mapping->attachment, TovGamepadAttachment::WII_CLASSIC_CONTROLLER);
    EXPECT_EQ(g->detectedModel, TovGamepadModel::XINPUT);
    g->set_model(TovGamepadModel::UNKNOWN);
    EXPECT_NE(std::dynamic_pointer_cast<mappings::XInputMapping>(g->mapping), nullptr);
}

TEST_F(Pad, PsVitaFlipsItsYAxesAndMirrorsNothing) {
    auto g = pad(TovGamepadModel::PSVITA);
    g->axis[1] = 0.5;
    EXPECT_EQ(g->getAxisValue(1), -0.5);
    EXPECT_EQ(g->getYAxis(ID::LEFT_ANALOG_STICK), -0.5);
    g->axis[0] = 0.9;
    g->update();
    EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK());
    EXPECT_FALSE(g->analog->justMoved->get_LEFT_STICK_X());
    // Flipped both ways: a move down reads as up.
    g->handleAxisMove(1, 0.9, 0);
    EXPECT_TRUE(g->checkStatusRaw(21, S::JUST_PRESSED));
}

TEST_F(Pad, DestroyDropsStateAndQueriesStayNeutral) {
    auto g = pad();
    g->getButton(2)->press();
    g->hat->set(1, 0);
    g->destroy();
    EXPECT_FALSE(g->connected);
    EXPECT_EQ(g->hat, nullptr);
    EXPECT_FALSE(g->anyInput());
    EXPECT_FALSE(g->pressed->get_ANY());
    EXPECT_EQ(g->getAxisValue(0), 0);
}
