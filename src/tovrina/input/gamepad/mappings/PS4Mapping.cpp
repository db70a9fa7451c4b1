/*
 * Translates PS4 button numbers to input ids and back through one constant table, and gives mirror
 * buttons to the stick axes and the two analog triggers. The stick part reads the pointers set by
 * initValues, so that must run before axes are looked up.
 */
#include "tovrina/input/gamepad/mappings/PS4Mapping.h"

#include "tovrina/input/gamepad/id/PS4ID.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::PS4ID;
constexpr int32_t SAME = IdTable::SAME;

// Each trigger has two rows: the plain id leads to an axis, the fake id to the button that mirrors
// it. Sharing the class constants with axisIndexToRawID keeps both on the same button: axis 3
// gives 25, and 25 is also the raw number in the LEFT_TRIGGER_FAKE row.
constexpr IdTable::Row ROWS[] = {
    {ID::A, RawID::X, SAME},
    {ID::B, RawID::CIRCLE, SAME},
    {ID::X, RawID::SQUARE, SAME},
    {ID::Y, RawID::TRIANGLE, SAME},
    {ID::LEFT_SHOULDER, RawID::L1, SAME},
    {ID::RIGHT_SHOULDER, RawID::R1, SAME},
    {ID::BACK, RawID::SHARE, SAME},
    {ID::START, RawID::OPTIONS, SAME},
    {ID::LEFT_STICK_CLICK, RawID::LEFT_STICK_CLICK, SAME},
    {ID::RIGHT_STICK_CLICK, RawID::RIGHT_STICK_CLICK, SAME},
    {ID::GUIDE, RawID::PS, SAME},
    {ID::DPAD_UP, RawID::DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::DPAD_RIGHT, SAME},
    {ID::LEFT_TRIGGER, RawID::L2, ID::NONE},   // axis number
    {ID::RIGHT_TRIGGER, RawID::R2, ID::NONE},  // axis number
    {ID::LEFT_TRIGGER_FAKE, PS4Mapping::LEFT_TRIGGER_FAKE, ID::NONE},
    {ID::RIGHT_TRIGGER_FAKE, PS4Mapping::RIGHT_TRIGGER_FAKE, ID::NONE},
};
constexpr IdTable TABLE = IdTable::of(ROWS, RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK);
}  // namespace

void PS4Mapping::initValues() {
    leftStick = &RawID::LEFT_ANALOG_STICK;
    rightStick = &RawID::RIGHT_ANALOG_STICK;
}

int32_t PS4Mapping::getID(int32_t rawID) const { return TABLE.getID(rawID); }

int32_t PS4Mapping::getRawID(int32_t id) const { return TABLE.getRawID(id); }

int32_t PS4Mapping::axisIndexToRawID(int32_t axisIndex) const {
    if (auto n = mirrorStickAxes(axisIndex, LEFT_ANALOG_STICK_FAKE_X, LEFT_ANALOG_STICK_FAKE_Y,
                                 RIGHT_ANALOG_STICK_FAKE_X, RIGHT_ANALOG_STICK_FAKE_Y))
        return *n;
    // Reached only by axes of neither stick: R2 on axis 4 gives 26, and an axis that is no trigger
    // gives its own number.
    if (axisIndex == RawID::L2) return LEFT_TRIGGER_FAKE;
    if (axisIndex == RawID::R2) return RIGHT_TRIGGER_FAKE;
    return axisIndex;
}

}  // namespace tovrina::input::gamepad::mappings
