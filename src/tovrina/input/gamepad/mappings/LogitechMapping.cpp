/*
 * Translates between input ids and Logitech raw ids with one table built at compile time, and
 * supplies the stick descriptions and axis mirrors for this model.
 */
#include "tovrina/input/gamepad/mappings/LogitechMapping.h"

#include "tovrina/input/gamepad/id/LogitechID.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::LogitechID;
constexpr int32_t SAME = IdTable::SAME;

// Raw 6 (SEVEN) stands in two rows: getRawID gives 6 for both LEFT_TRIGGER and LEFT_TRIGGER_FAKE,
// while getID(6) gives LEFT_TRIGGER. A row whose input id falls outside the table stops
// compilation.
constexpr IdTable::Row ROWS[] = {
    {ID::A, RawID::TWO, SAME},
    {ID::B, RawID::THREE, SAME},
    {ID::X, RawID::ONE, SAME},
    {ID::Y, RawID::FOUR, SAME},
    {ID::LEFT_SHOULDER, RawID::FIVE, SAME},
    {ID::RIGHT_SHOULDER, RawID::SIX, SAME},
    {ID::BACK, RawID::NINE, SAME},
    {ID::START, RawID::TEN, SAME},
    {ID::LEFT_STICK_CLICK, RawID::LEFT_STICK_CLICK, SAME},
    {ID::RIGHT_STICK_CLICK, RawID::RIGHT_STICK_CLICK, SAME},
    {ID::GUIDE, RawID::LOGITECH, SAME},
    {ID::DPAD_UP, RawID::DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::DPAD_RIGHT, SAME},
    {ID::LEFT_TRIGGER, RawID::SEVEN, SAME},
    {ID::RIGHT_TRIGGER, RawID::EIGHT, SAME},
    {ID::LEFT_TRIGGER_FAKE, RawID::SEVEN, ID::LEFT_TRIGGER},
    {ID::RIGHT_TRIGGER_FAKE, RawID::EIGHT, ID::RIGHT_TRIGGER},
};
constexpr IdTable TABLE = IdTable::of(ROWS, RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK);
}  // namespace

void LogitechMapping::initValues() {
    // Both point at static constants, so they stay valid for the whole run and must not be freed.
    leftStick = &RawID::LEFT_ANALOG_STICK;
    rightStick = &RawID::RIGHT_ANALOG_STICK;
}

int32_t LogitechMapping::getID(int32_t rawID) const { return TABLE.getID(rawID); }

int32_t LogitechMapping::getRawID(int32_t id) const { return TABLE.getRawID(id); }

// Stick axes become their mirror buttons' ids, as axis 0 unchanged would mean button ONE; an axis
// that mirrorStickAxes gives no value for is returned unchanged.
int32_t LogitechMapping::axisIndexToRawID(int32_t axisIndex) const {
    return mirrorStickAxes(axisIndex, LEFT_ANALOG_STICK_FAKE_X, LEFT_ANALOG_STICK_FAKE_Y, RIGHT_ANALOG_STICK_FAKE_X,
                           RIGHT_ANALOG_STICK_FAKE_Y)
        .value_or(axisIndex);
}

}  // namespace tovrina::input::gamepad::mappings
