/*
 * Translates PS Vita button numbers to input ids and back through one constant table and marks the
 * y axes of both sticks as flipped. axisIndexToRawID stays the base version, which gives -1 for
 * every axis.
 */
#include "tovrina/input/gamepad/mappings/PSVitaMapping.h"

#include "tovrina/input/gamepad/id/PSVitaID.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::PSVitaID;
constexpr int32_t SAME = IdTable::SAME;

// The table has no trigger or stick-click rows, so callers that ask for those ids must cope with
// finding no button.
constexpr IdTable::Row ROWS[] = {
    {ID::A, RawID::X, SAME},
    {ID::B, RawID::CIRCLE, SAME},
    {ID::X, RawID::SQUARE, SAME},
    {ID::Y, RawID::TRIANGLE, SAME},
    {ID::LEFT_SHOULDER, RawID::L, SAME},
    {ID::RIGHT_SHOULDER, RawID::R, SAME},
    {ID::BACK, RawID::SELECT, SAME},
    {ID::START, RawID::START, SAME},
    {ID::DPAD_UP, RawID::DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::DPAD_RIGHT, SAME},
};
constexpr IdTable TABLE = IdTable::of(ROWS, RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK);
}  // namespace

void PSVitaMapping::initValues() {
    leftStick = &RawID::LEFT_ANALOG_STICK;
    rightStick = &RawID::RIGHT_ANALOG_STICK;
}

int32_t PSVitaMapping::getID(int32_t rawID) const { return TABLE.getID(rawID); }

int32_t PSVitaMapping::getRawID(int32_t id) const { return TABLE.getRawID(id); }

// Compares with the id class's constants, not with leftStick and rightStick, so the answer does
// not depend on initValues.
bool PSVitaMapping::isAxisFlipped(int32_t axisIndex) const {
    return axisIndex == RawID::LEFT_ANALOG_STICK.y || axisIndex == RawID::RIGHT_ANALOG_STICK.y;
}

}  // namespace tovrina::input::gamepad::mappings
