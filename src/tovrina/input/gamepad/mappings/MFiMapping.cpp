/*
 * Translates MFi button numbers to the engine's input ids and back through one constant table that
 * both directions share. The table needs no set-up, but the stick pointers are null until
 * initValues runs.
 */
#include "tovrina/input/gamepad/mappings/MFiMapping.h"

#include "tovrina/input/gamepad/id/MFiID.h"
#include "tovrina/input/gamepad/mappings/IdTable.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::MFiID;
constexpr int32_t SAME = IdTable::SAME;

constexpr IdTable::Row ROWS[] = {
    {ID::A, RawID::A, SAME},
    {ID::B, RawID::B, SAME},
    {ID::X, RawID::X, SAME},
    {ID::Y, RawID::Y, SAME},
    {ID::LEFT_SHOULDER, RawID::LB, SAME},
    {ID::RIGHT_SHOULDER, RawID::RB, SAME},
    {ID::BACK, RawID::BACK, SAME},
    {ID::START, RawID::START, SAME},
    {ID::LEFT_STICK_CLICK, RawID::LEFT_STICK_CLICK, SAME},
    {ID::RIGHT_STICK_CLICK, RawID::RIGHT_STICK_CLICK, SAME},
    {ID::GUIDE, RawID::GUIDE, SAME},
    {ID::DPAD_UP, RawID::DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::DPAD_RIGHT, SAME},
    {ID::LEFT_TRIGGER, RawID::LEFT_TRIGGER, ID::NONE},    // axis number
    {ID::RIGHT_TRIGGER, RawID::RIGHT_TRIGGER, ID::NONE},  // axis number
    {ID::LEFT_TRIGGER_FAKE, RawID::LEFT_TRIGGER, ID::NONE},
    {ID::RIGHT_TRIGGER_FAKE, RawID::RIGHT_TRIGGER, ID::NONE},
};
constexpr IdTable TABLE = IdTable::of(ROWS, RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK);
}  // namespace

// The pointers refer to static constants of the id class, so they outlive the mapping and must not
// be deleted.
void MFiMapping::initValues() {
    leftStick = &RawID::LEFT_ANALOG_STICK;
    rightStick = &RawID::RIGHT_ANALOG_STICK;
}

int32_t MFiMapping::getID(int32_t rawID) const { return TABLE.getID(rawID); }

int32_t MFiMapping::getRawID(int32_t id) const { return TABLE.getRawID(id); }

// No lookup and no -1: axis 4 gives 4, the number the table holds for both LEFT_TRIGGER and
// LEFT_TRIGGER_FAKE, so the fake trigger's raw number is this mirror button.
int32_t MFiMapping::axisIndexToRawID(int32_t axisIndex) const { return axisIndex; }

}  // namespace tovrina::input::gamepad::mappings
