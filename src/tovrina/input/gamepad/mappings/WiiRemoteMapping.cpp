/*
 * Translates the ids of a directly connected Wii remote with three constant tables, one per
 * attachment, and says which axes carry motion. set_attachment sets the stored attachment and both
 * stick pointers; the table, the motion axes, the mirror buttons and the fake trigger then follow
 * from them at each call. create calls it before initValues, which sets only the support flags.
 */
#include "tovrina/input/gamepad/mappings/WiiRemoteMapping.h"

#include "tovrina/input/gamepad/id/WiiRemoteID.h"
#include "tovrina/input/gamepad/mappings/AttachmentTables.h"
#include "tovrina/input/gamepad/mappings/WiiRemoteRows.h"

namespace tovrina::input::gamepad::mappings {

namespace {
using ID = TovGamepadInputID;
using RawID = id::WiiRemoteID;
using Attachment = TovGamepadAttachment;
constexpr int32_t SAME = IdTable::SAME;

using Shared = WiiRemoteRows<RawID>;

// The remote's and the nunchuk's motion axes.
constexpr IdTable::Row REMOTE_MOTION[] = {
    {ID::TILT_PITCH, RawID::REMOTE_TILT_PITCH, ID::NONE},  // axis number
    {ID::TILT_ROLL, RawID::REMOTE_TILT_ROLL, ID::NONE},    // axis number
};
// The same two ids as for the bare remote, on the nunchuk's axes: with the nunchuk attached, the
// remote's own tilt axes have no row.
constexpr IdTable::Row NUNCHUK_MOTION[] = {
    {ID::TILT_PITCH, RawID::NUNCHUK_TILT_PITCH, ID::NONE},  // axis number
    {ID::TILT_ROLL, RawID::NUNCHUK_TILT_ROLL, ID::NONE},    // axis number
};
constexpr IdTable::Row CLASSIC_ONE_TWO[] = {
    {ID::EXTRA_0, RawID::CLASSIC_ONE, SAME},
    {ID::EXTRA_1, RawID::CLASSIC_TWO, SAME},
};

// The classic table gets no motion rows, in step with isAxisForMotion, which is false for that
// attachment.
constexpr AttachmentTables TABLES{
    IdTable::of(IdTable::join(Shared::REMOTE, REMOTE_MOTION)),
    IdTable::of(IdTable::join(Shared::NUNCHUK, NUNCHUK_MOTION), RawID::LEFT_ANALOG_STICK),
    IdTable::of(IdTable::join(Shared::CLASSIC, CLASSIC_ONE_TWO), RawID::LEFT_ANALOG_STICK, RawID::RIGHT_ANALOG_STICK),
    &RawID::REMOTE_DPAD,
    &RawID::LEFT_ANALOG_STICK,
    &RawID::RIGHT_ANALOG_STICK,
};
}  // namespace

void WiiRemoteMapping::initValues() {
    supportsMotion = true;
    supportsPointer = false;
}

int32_t WiiRemoteMapping::getID(int32_t rawID) const { return TABLES.of(attachment).getID(rawID); }
int32_t WiiRemoteMapping::getRawID(int32_t id) const { return TABLES.of(attachment).getRawID(id); }

int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const { return TABLES.remote.getID(rawID); }
int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return TABLES.nunchuk.getID(rawID); }
int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const { return TABLES.classic.getID(rawID); }
int32_t WiiRemoteMapping::getRawDefault(int32_t id) const { return TABLES.remote.getRawID(id); }
int32_t WiiRemoteMapping::getRawNunchuk(int32_t id) const { return TABLES.nunchuk.getRawID(id); }
int32_t WiiRemoteMapping::getRawClassicController(int32_t id) const { return TABLES.classic.getRawID(id); }

bool WiiRemoteMapping::isAxisForMotion(int32_t axisIndex) const {
    switch (attachment) {
        case Attachment::NONE: return axisIndex == RawID::REMOTE_TILT_PITCH || axisIndex == RawID::REMOTE_TILT_ROLL;
        case Attachment::WII_NUNCHUCK:
            return axisIndex == RawID::NUNCHUK_TILT_PITCH || axisIndex == RawID::NUNCHUK_TILT_ROLL;
        case Attachment::WII_CLASSIC_CONTROLLER: return false;
    }
    // Reached only by an attachment value outside the three cases.
    return false;
}

bool WiiRemoteMapping::isAxisFlipped(int32_t axisIndex) const { return axisIndex == RawID::REMOTE_NULL_AXIS; }

int32_t WiiRemoteMapping::axisIndexToRawID(int32_t axisIndex) const {
    // Must come before the mirror rule, which hands back an unmatched axis's own number: axis 4
    // would then name button 4 instead of none.
    if (axisIndex == RawID::REMOTE_NULL_AXIS &&
        (attachment == Attachment::NONE || attachment == Attachment::WII_NUNCHUCK))
        return -1;
    return mirrorAttachedAxes(axisIndex, RawID::REMOTE_DPAD_X, RawID::REMOTE_DPAD_Y, LEFT_ANALOG_STICK_FAKE_X,
                              LEFT_ANALOG_STICK_FAKE_Y, RIGHT_ANALOG_STICK_FAKE_X, RIGHT_ANALOG_STICK_FAKE_Y);
}

int32_t WiiRemoteMapping::checkForFakeAxis(int32_t id) const {
    // Z is a plain button: LEFT_TRIGGER reads as 1 while it is held and 0 otherwise.
    if (attachment == Attachment::WII_NUNCHUCK && id == ID::LEFT_TRIGGER) return RawID::NUNCHUK_Z;
    return -1;
}

TovGamepadAttachment WiiRemoteMapping::set_attachment(TovGamepadAttachment value) {
    // Both pointers must change together with the attachment, since mirrorAttachedAxes picks D-pad
    // or stick buttons by the attachment but matches axes by the pointers.
    leftStick = TABLES.leftStickOf(value);
    rightStick = TABLES.rightStickOf(value);
    return TovGamepadMapping::set_attachment(value);
}

}  // namespace tovrina::input::gamepad::mappings
