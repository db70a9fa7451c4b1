/*
 * Translates the ids of a Wii remote behind a Mayflash adapter with three constant tables, one per
 * attachment. The attachment stored by set_attachment picks the table for getID and getRawID, the
 * mirror buttons and the fake trigger axes, so one raw number can mean different inputs before and
 * after a change. The same call swaps the stick pointers, which initValues leaves alone.
 */
#include "tovrina/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "tovrina/input/gamepad/id/MayflashWiiRemoteID.h"
#include "tovrina/input/gamepad/mappings/AttachmentTables.h"
#include "tovrina/input/gamepad/mappings/WiiRemoteRows.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::MayflashWiiRemoteID;
using Attachment = TovGamepadAttachment;

using Shared = WiiRemoteRows<RawID>;

// With a nunchuk the adapter reports a pointer.
constexpr IdTable::Row NUNCHUK_POINTER[] = {
    {ID::POINTER_X, RawID::NUNCHUK_POINTER_X, ID::NONE},  // axis number
    {ID::POINTER_Y, RawID::NUNCHUK_POINTER_Y, ID::NONE},  // axis number
};
// ONE and TWO have no button on this adapter: the engine alone presses them.
constexpr IdTable::Row CLASSIC_ONE_TWO[] = {
    {ID::EXTRA_0, RawID::CLASSIC_ONE, ID::NONE},
    {ID::EXTRA_1, RawID::CLASSIC_TWO, ID::NONE},
};

// The remote table is built without a stick; REMOTE_DPAD goes in only as one of the stick
// pointers.
constexpr AttachmentTables TABLES{
    IdTable::of(Shared::REMOTE),
    IdTable::of(IdTable::join(Shared::NUNCHUK, NUNCHUK_POINTER), RawID::LEFT_ANALOG_STICK),
    IdTable::of(IdTable::join(Shared::CLASSIC, CLASSIC_ONE_TWO), RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK),
    &RawID::REMOTE_DPAD,
    &RawID::LEFT_ANALOG_STICK,
    &RawID::RIGHT_ANALOG_STICK,
};
}  // namespace

void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

int32_t MayflashWiiRemoteMapping::getID(int32_t rawID) const { return TABLES.of(attachment).getID(rawID); }
int32_t MayflashWiiRemoteMapping::getRawID(int32_t id) const { return TABLES.of(attachment).getRawID(id); }

// These six name their table outright and ignore the current attachment.
int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const { return TABLES.remote.getID(rawID); }
int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return TABLES.nunchuk.getID(rawID); }
int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const { return TABLES.classic.getID(rawID); }
int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t id) const { return TABLES.remote.getRawID(id); }
int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t id) const { return TABLES.nunchuk.getRawID(id); }
int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t id) const { return TABLES.classic.getRawID(id); }

int32_t MayflashWiiRemoteMapping::axisIndexToRawID(int32_t axisIndex) const {
    // The left stick's x axis gives 16 with nothing attached and 18 with either attachment; an
    // axis of neither stick gives its own number.
    return mirrorAttachedAxes(axisIndex, REMOTE_DPAD_X, REMOTE_DPAD_Y, LEFT_ANALOG_STICK_FAKE_X,
                              LEFT_ANALOG_STICK_FAKE_Y, RIGHT_ANALOG_STICK_FAKE_X, RIGHT_ANALOG_STICK_FAKE_Y);
}

int32_t MayflashWiiRemoteMapping::checkForFakeAxis(int32_t id) const {
    // Z is a button, so its 1 or 0 stands in for the trigger's axis value. RIGHT_TRIGGER has no
    // such button with the nunchuk and falls through to -1.
    if (attachment == Attachment::WII_NUNCHUCK && id == ID::LEFT_TRIGGER) return RawID::NUNCHUK_Z;
    if (attachment == Attachment::WII_CLASSIC_CONTROLLER) {
        if (id == ID::LEFT_TRIGGER) return RawID::LEFT_TRIGGER_FAKE;
        if (id == ID::RIGHT_TRIGGER) return RawID::RIGHT_TRIGGER_FAKE;
    }
    return -1;
}

TovGamepadAttachment MayflashWiiRemoteMapping::set_attachment(TovGamepadAttachment value) {
    // The sticks are chosen by the new value and must change with it: writing the attachment field
    // directly would leave the old attachment's sticks in use.
    leftStick = TABLES.leftStickOf(value);
    rightStick = TABLES.rightStickOf(value);
    return TovGamepadMapping::set_attachment(value);
}

}  // namespace tovrina::input::gamepad::mappings
