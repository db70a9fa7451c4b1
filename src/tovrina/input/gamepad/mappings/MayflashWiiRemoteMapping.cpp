#include "tovrina/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "tovrina/input/gamepad/id/MayflashWiiRemoteID.h"
#include "tovrina/input/gamepad/mappings/AttachmentTables.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::MayflashWiiRemoteID;
using Attachment = TovGamepadAttachment;
constexpr int32_t SAME = IdTable::SAME;

constexpr IdTable::Row REMOTE[] = {
    {ID::A, RawID::REMOTE_A, SAME},
    {ID::B, RawID::REMOTE_B, SAME},
    {ID::X, RawID::REMOTE_ONE, SAME},
    {ID::Y, RawID::REMOTE_TWO, SAME},
    {ID::BACK, RawID::REMOTE_MINUS, SAME},
    {ID::START, RawID::REMOTE_PLUS, SAME},
    {ID::GUIDE, RawID::REMOTE_HOME, SAME},
    {ID::DPAD_UP, RawID::REMOTE_DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::REMOTE_DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::REMOTE_DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::REMOTE_DPAD_RIGHT, SAME},
};

constexpr IdTable::Row NUNCHUK[] = {
    {ID::A, RawID::NUNCHUK_A, SAME},
    {ID::B, RawID::NUNCHUK_B, SAME},
    {ID::X, RawID::NUNCHUK_ONE, SAME},
    {ID::Y, RawID::NUNCHUK_TWO, SAME},
    {ID::LEFT_SHOULDER, RawID::NUNCHUK_C, SAME},
    {ID::BACK, RawID::NUNCHUK_MINUS, SAME},
    {ID::START, RawID::NUNCHUK_PLUS, SAME},
    {ID::GUIDE, RawID::NUNCHUK_HOME, SAME},
    {ID::DPAD_UP, RawID::NUNCHUK_DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::NUNCHUK_DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::NUNCHUK_DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::NUNCHUK_DPAD_RIGHT, SAME},
    {ID::LEFT_TRIGGER, RawID::NUNCHUK_Z, SAME},
    {ID::POINTER_X, RawID::NUNCHUK_POINTER_X, ID::NONE},  // axis number
    {ID::POINTER_Y, RawID::NUNCHUK_POINTER_Y, ID::NONE},  // axis number
};

// By position, as on the plain remote; ONE and TWO have no button on this adapter.
constexpr IdTable::Row CLASSIC[] = {
    {ID::A, RawID::CLASSIC_B, SAME},
    {ID::B, RawID::CLASSIC_A, SAME},
    {ID::X, RawID::CLASSIC_Y, SAME},
    {ID::Y, RawID::CLASSIC_X, SAME},
    {ID::LEFT_SHOULDER, RawID::CLASSIC_ZL, SAME},
    {ID::RIGHT_SHOULDER, RawID::CLASSIC_ZR, SAME},
    {ID::BACK, RawID::CLASSIC_SELECT, SAME},
    {ID::START, RawID::CLASSIC_START, SAME},
    {ID::GUIDE, RawID::CLASSIC_HOME, SAME},
    {ID::DPAD_UP, RawID::CLASSIC_DPAD_UP, SAME},
    {ID::DPAD_DOWN, RawID::CLASSIC_DPAD_DOWN, SAME},
    {ID::DPAD_LEFT, RawID::CLASSIC_DPAD_LEFT, SAME},
    {ID::DPAD_RIGHT, RawID::CLASSIC_DPAD_RIGHT, SAME},
    {ID::LEFT_TRIGGER, RawID::CLASSIC_L, SAME},
    {ID::RIGHT_TRIGGER, RawID::CLASSIC_R, SAME},
    {ID::EXTRA_0, RawID::CLASSIC_ONE, ID::NONE},
    {ID::EXTRA_1, RawID::CLASSIC_TWO, ID::NONE},
};

constexpr AttachmentTables TABLES{
    IdTable::of(REMOTE),
    IdTable::of(NUNCHUK, RawID::LEFT_ANALOG_STICK),
    IdTable::of(CLASSIC, RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK),
    &RawID::REMOTE_DPAD,
    &RawID::LEFT_ANALOG_STICK,
    &RawID::RIGHT_ANALOG_STICK,
};
}  // namespace

void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

int32_t MayflashWiiRemoteMapping::getID(int32_t rawID) const { return TABLES.of(attachment).getID(rawID); }
int32_t MayflashWiiRemoteMapping::getRawID(int32_t id) const { return TABLES.of(attachment).getRawID(id); }

int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const { return TABLES.remote.getID(rawID); }
int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return TABLES.nunchuk.getID(rawID); }
int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const { return TABLES.classic.getID(rawID); }
int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t id) const { return TABLES.remote.getRawID(id); }
int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t id) const { return TABLES.nunchuk.getRawID(id); }
int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t id) const { return TABLES.classic.getRawID(id); }

int32_t MayflashWiiRemoteMapping::axisIndexToRawID(int32_t axisIndex) const {
    return mirrorAttachedAxes(axisIndex, REMOTE_DPAD_X, REMOTE_DPAD_Y, LEFT_ANALOG_STICK_FAKE_X,
                              LEFT_ANALOG_STICK_FAKE_Y, RIGHT_ANALOG_STICK_FAKE_X, RIGHT_ANALOG_STICK_FAKE_Y);
}

int32_t MayflashWiiRemoteMapping::checkForFakeAxis(int32_t id) const {
    if (attachment == Attachment::WII_NUNCHUCK && id == ID::LEFT_TRIGGER) return RawID::NUNCHUK_Z;
    if (attachment == Attachment::WII_CLASSIC_CONTROLLER) {
        if (id == ID::LEFT_TRIGGER) return RawID::LEFT_TRIGGER_FAKE;
        if (id == ID::RIGHT_TRIGGER) return RawID::RIGHT_TRIGGER_FAKE;
    }
    return -1;
}

TovGamepadAttachment MayflashWiiRemoteMapping::set_attachment(TovGamepadAttachment value) {
    leftStick = TABLES.leftStickOf(value);
    rightStick = TABLES.rightStickOf(value);
    return TovGamepadMapping::set_attachment(value);
}

}  // namespace tovrina::input::gamepad::mappings
