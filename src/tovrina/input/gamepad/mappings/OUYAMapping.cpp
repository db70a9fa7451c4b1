/*
 * Translates OUYA button numbers to input ids and back through one constant table, and gives the
 * stick axes mirror buttons from 19 to 22. The mirror buttons depend on the stick pointers set by
 * initValues: before it runs, each axis gives its own number.
 */
#include "tovrina/input/gamepad/mappings/OUYAMapping.h"

#include "tovrina/input/gamepad/id/OUYAID.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::OUYAID;
constexpr int32_t SAME = IdTable::SAME;

// Raw O takes the id A, so raw A becomes B and raw U becomes X; of the four face buttons only Y
// keeps its letter.
constexpr IdTable::Row ROWS[] = {
    {ID::A, RawID::O, SAME},
    {ID::B, RawID::A, SAME},
    {ID::X, RawID::U, SAME},
    {ID::Y, RawID::Y, SAME},
    {ID::LEFT_SHOULDER, RawID::LB, SAME},
    {ID::RIGHT_SHOULDER, RawID::RB, SAME},
    {ID::LEFT_STICK_CLICK, RawID::LEFT_STICK_CLICK, SAME},
    {ID::RIGHT_STICK_CLICK, RawID::RIGHT_STICK_CLICK, SAME},
    {ID::GUIDE, RawID::HOME, SAME},
    {ID::DPAD_UP, RawID::DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::DPAD_RIGHT, SAME},
    {ID::LEFT_TRIGGER, RawID::LEFT_TRIGGER, SAME},
    {ID::RIGHT_TRIGGER, RawID::RIGHT_TRIGGER, SAME},
};
constexpr IdTable TABLE = IdTable::of(ROWS, RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK);
}  // namespace

void OUYAMapping::initValues() {
    leftStick = &RawID::LEFT_ANALOG_STICK;
    rightStick = &RawID::RIGHT_ANALOG_STICK;
}

int32_t OUYAMapping::getID(int32_t rawID) const { return TABLE.getID(rawID); }

int32_t OUYAMapping::getRawID(int32_t id) const { return TABLE.getRawID(id); }

int32_t OUYAMapping::axisIndexToRawID(int32_t axisIndex) const {
    // The left stick's x axis gives 19; an axis of neither stick comes back as its own number
    // rather than -1.
    return mirrorStickAxes(axisIndex, LEFT_ANALOG_STICK_FAKE_X, LEFT_ANALOG_STICK_FAKE_Y, RIGHT_ANALOG_STICK_FAKE_X,
                           RIGHT_ANALOG_STICK_FAKE_Y)
        .value_or(axisIndex);
}

}  // namespace tovrina::input::gamepad::mappings
