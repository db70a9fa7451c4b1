/*
 * Keeps the state of one controller and answers queries in raw numbers or in model-independent
 * ids. Axis values sit in axis and button records in buttons, both indexed by raw number.
 * handleAxisMove turns a stick's threshold crossings into button presses and releases; update does
 * likewise for mirrored axes and then ages the records. Queries by id pass through mapping first,
 * so changing the model changes which records they read, not the records. The const queries look
 * records up without adding any, while getButton creates what is missing.
 */
#include "tovrina/input/gamepad/TovGamepad.h"

#include <cmath>

#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/TovGamepadManager.h"
#include "tovrina/input/gamepad/lists/TovGamepadAnalogList.h"
#include "tovrina/input/gamepad/lists/TovGamepadButtonList.h"
#include "tovrina/input/gamepad/lists/TovGamepadMotionValueList.h"
#include "tovrina/input/gamepad/lists/TovGamepadPointerValueList.h"
#include "tovrina/input/gamepad/mappings/LogitechMapping.h"
#include "tovrina/input/gamepad/mappings/MFiMapping.h"
#include "tovrina/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "tovrina/input/gamepad/mappings/OUYAMapping.h"
#include "tovrina/input/gamepad/mappings/PS4Mapping.h"
#include "tovrina/input/gamepad/mappings/PSVitaMapping.h"
#include "tovrina/input/gamepad/mappings/WiiRemoteMapping.h"
#include "tovrina/input/gamepad/mappings/XInputMapping.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::input::gamepad {

using mappings::TovGamepadMapping;

namespace {
constexpr int32_t JUST_RELEASED = TovInputStatus::JUST_RELEASED;
constexpr int32_t PRESSED = TovInputStatus::PRESSED;
constexpr int32_t JUST_PRESSED = TovInputStatus::JUST_PRESSED;

bool isDown(int32_t c) { return c == PRESSED || c == JUST_PRESSED; }
bool isJustPressed(int32_t c) { return c == JUST_PRESSED; }
bool isJustReleased(int32_t c) { return c == JUST_RELEASED; }

using MappingFactory = std::shared_ptr<TovGamepadMapping> (*)(std::optional<TovGamepadAttachment>);
// Gives each mapping class a plain function of one common type, so the table below can hold
// pointers to them.
template <class M>
std::shared_ptr<TovGamepadMapping> make(std::optional<TovGamepadAttachment> attachment) {
    return TovGamepadMapping::create<M>(attachment);
}
// The mapping class of each model, in the models' index order; an unknown controller reads as XInput.
constexpr MappingFactory MAPPING_OF_MODEL[] = {
    make<mappings::LogitechMapping>,           // LOGITECH
    make<mappings::OUYAMapping>,               // OUYA
    make<mappings::PS4Mapping>,                // PS4
    make<mappings::PSVitaMapping>,             // PSVITA
    make<mappings::XInputMapping>,             // XINPUT
    make<mappings::MayflashWiiRemoteMapping>,  // MAYFLASH_WII_REMOTE
    make<mappings::WiiRemoteMapping>,          // WII_REMOTE
    make<mappings::MFiMapping>,                // MFI
    make<mappings::XInputMapping>,             // UNKNOWN
};
}  // namespace

// detectedModel copies the member model, which is declared before it and therefore already set. It
// keeps that value when set_model later changes model.
TovGamepad::TovGamepad(int32_t id_, TovGamepadManager* manager_, std::optional<TovGamepadModel> model_)
    : id(id_), model(model_.value_or(TovGamepadModel::XINPUT)), detectedModel(model), manager(manager_) {
    axis.assign(6, 0.0);
    ball = math::TovPoint::get(0, 0);
    hat = math::TovPoint::get(0, 0);
    pressed = std::make_shared<lists::TovGamepadButtonList>(PRESSED, this);
    justPressed = std::make_shared<lists::TovGamepadButtonList>(JUST_PRESSED, this);
    justReleased = std::make_shared<lists::TovGamepadButtonList>(JUST_RELEASED, this);
    analog = std::make_shared<lists::TovGamepadAnalogList>(this);
    motion = std::make_shared<lists::TovGamepadMotionValueList>(this);
    pointer = std::make_shared<lists::TovGamepadPointerValueList>(this);
    // attachment is still empty at this point, so the first mapping starts without one until
    // set_attachment supplies it.
    mapping = createMappingForModel(model);
}

TovGamepad::~TovGamepad() = default;

std::shared_ptr<TovGamepadMapping> TovGamepad::createMappingForModel(TovGamepadModel m) const {
    auto index = static_cast<size_t>(m);
    // An index past the table falls back to UNKNOWN instead of reading out of bounds. A new model
    // needs its table entry at the matching position.
    if (index >= std::size(MAPPING_OF_MODEL)) index = static_cast<size_t>(TovGamepadModel::UNKNOWN);
    return MAPPING_OF_MODEL[index](attachment);
}

TovGamepadModel TovGamepad::set_model(TovGamepadModel value) {
    model = value;
    // The new mapping is built with the stored attachment, so that survives a change of model.
    // Button records and axis values stay as they are, under their raw numbers.
    mapping = createMappingForModel(value);
    return value;
}

TovGamepadAttachment TovGamepad::set_attachment(TovGamepadAttachment value) {
    // Kept here as well as passed on, because createMappingForModel reads it when the mapping is
    // next replaced.
    attachment = value;
    mapping->set_attachment(value);
    return value;
}

double TovGamepad::get_deadZone() const {
    // A global dead zone that is set to 0 still counts as set and overrides the gamepad's own
    // value.
    if (manager && manager->globalDeadZone) return *manager->globalDeadZone;
    return _deadZone;
}

double TovGamepad::set_deadZone(double value) {
    // Has no effect on get_deadZone while the manager's global dead zone is set.
    _deadZone = value;
    return value;
}

void TovGamepad::update() {
    double deadZone = get_deadZone();
    size_t count = axis.size();
    for (size_t i = 0; i < count; ++i) {
        auto index = static_cast<int32_t>(i);
        int32_t n = mapping->axisIndexToRawID(index);
        // An axis with raw ID -1 has no mirror button. For any other number getButton makes the
        // record if needed, so the button used below is not null for it.
        if (n != -1) {
            auto button = getButton(n);
            double v = std::abs(axis[i]);
            // A flipped axis turns negative here, so its mirror button never passes a positive dead zone.
            if (mapping->isAxisFlipped(index)) v = -v;
            // Both tests are strict. With a dead zone of 0.15, a value of 0.4 presses, 0.1
            // releases, and exactly 0.15 leaves the button as it was.
            if (v > deadZone) button->press();
            else if (v < deadZone) button->release();
        }
        axisActive = false;
    }
    // Ageing runs after the axis loop, so it also covers the presses and releases just made there.
    for (auto& button : buttons)
        if (button) button->update();
}

void TovGamepad::reset() {
    for (auto& button : buttons)
        if (button) button->reset();
    // Zeroed in place, so the number of axes stays the same.
    for (double& v : axis) v = 0;
    if (hat) hat->set(0, 0);
    if (ball) ball->set(0, 0);
}

// The mapping and the list objects stay, so later queries still run but find no pressed button and
// read the axes as 0. With manager null, get_deadZone falls back to the gamepad's own value.
void TovGamepad::destroy() {
    connected = false;
    buttons.clear();
    axis.clear();
    manager = nullptr;
    hat = util::TovDestroyUtil::put(hat);
    ball = util::TovDestroyUtil::put(ball);
}

std::string TovGamepad::toString() const {
    using util::LabelValuePair;
    return util::TovStringUtil::getDebugString({
        LabelValuePair::weak("id", id),
        LabelValuePair::weak("model", gamepad::toString(model)),
        LabelValuePair::weak("deadZone", get_deadZone()),
    });
}

std::shared_ptr<TovGamepadButton> TovGamepad::existingButton(int32_t rawID) const {
    // Rejects negative numbers before the cast to size_t. A gap in the vector comes back as null
    // too, so callers need only one check.
    if (rawID < 0 || static_cast<size_t>(rawID) >= buttons.size()) return nullptr;
    return buttons[static_cast<size_t>(rawID)];
}

std::shared_ptr<TovGamepadButton> TovGamepad::getButton(int32_t rawID) {
    if (rawID == -1) return nullptr;
    if (auto existing = existingButton(rawID)) return existing;
    auto button = std::make_shared<TovGamepadButton>(rawID);
    if (rawID >= 0) {
        auto index = static_cast<size_t>(rawID);
        // Growing fills the gap with nulls: raw ID 5 on a vector of 3 makes it 6 long with 3 and 4
        // null, which is why the loops check each entry. It can also move the storage, so
        // getButton must not be called while walking buttons.
        if (index >= buttons.size()) buttons.resize(index + 1);
        buttons[index] = button;
    }
    return button;
}

bool TovGamepad::checkStatusRaw(int32_t rawID, int32_t status) const {
    auto button = existingButton(rawID);
    return button && button->current == status;
}

bool TovGamepad::checkStatus(int32_t inputID, int32_t status) const {
    // A negative raw number from the mapping finds no record, so the result is false.
    return checkStatusRaw(mapping->getRawID(inputID), status);
}

bool TovGamepad::anyButton(int32_t status) const {
    for (auto& button : buttons)
        if (button && button->hasState(status)) return true;
    return false;
}

// Serves the six any... queries: translate is true for input ids, which go through the mapping,
// and false for raw numbers. Numbers without a record are skipped, and an empty list gives false.
bool TovGamepad::anyRawIn(const std::vector<int32_t>& rawIDs, bool (*test)(int32_t), bool translate) const {
    for (int32_t n : rawIDs) {
        auto button = existingButton(translate ? mapping->getRawID(n) : n);
        if (button && test(button->current)) return true;
    }
    return false;
}

bool TovGamepad::anyPressed(const std::vector<int32_t>& ids) const { return anyRawIn(ids, isDown, true); }
bool TovGamepad::anyJustPressed(const std::vector<int32_t>& ids) const { return anyRawIn(ids, isJustPressed, true); }
bool TovGamepad::anyJustReleased(const std::vector<int32_t>& ids) const { return anyRawIn(ids, isJustReleased, true); }
bool TovGamepad::anyPressedRaw(const std::vector<int32_t>& rawIDs) const { return anyRawIn(rawIDs, isDown, false); }
bool TovGamepad::anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const {
    return anyRawIn(rawIDs, isJustPressed, false);
}
bool TovGamepad::anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const {
    return anyRawIn(rawIDs, isJustReleased, false);
}

// Records are stored by raw number, so the lowest matching number wins: with 2 and 7 both down the
// result is 2, whichever was pressed first.
int32_t TovGamepad::firstRawWith(bool (*test)(int32_t)) const {
    for (auto& button : buttons)
        if (button && test(button->current)) return button->ID;
    return -1;
}

int32_t TovGamepad::firstPressedRawID() const { return firstRawWith(isDown); }
int32_t TovGamepad::firstJustPressedRawID() const { return firstRawWith(isJustPressed); }
int32_t TovGamepad::firstJustReleasedRawID() const { return firstRawWith(isJustReleased); }
// With no button down the raw search yields -1, and that is what the mapping is asked to
// translate; the other two id versions work the same way.
int32_t TovGamepad::firstPressedID() const { return mapping->getID(firstPressedRawID()); }
int32_t TovGamepad::firstJustPressedID() const { return mapping->getID(firstJustPressedRawID()); }
int32_t TovGamepad::firstJustReleasedID() const { return mapping->getID(firstJustReleasedRawID()); }

bool TovGamepad::anyInput() const {
    if (anyButton()) return true;
    // Compared with 0 and not with the dead zone, so a stick resting at 0.02 already counts as
    // input.
    for (double v : axis)
        if (v != 0) return true;
    if (ball && (ball->get_x() != 0 || ball->get_y() != 0)) return true;
    return hat && (hat->get_x() != 0 || hat->get_y() != 0);
}

double TovGamepad::getAxisValue(int32_t axisIndex) const {
    if (axisIndex < 0 || static_cast<size_t>(axisIndex) >= axis.size()) return 0;
    double v = axis[static_cast<size_t>(axisIndex)];
    // Only stick axes are negated here: a stored 0.5 on a flipped stick axis reads as -0.5, while
    // an axis of neither stick is returned as stored.
    if (isAxisForAnalogStick(axisIndex) && mapping->isAxisFlipped(axisIndex)) v = -v;
    return v;
}

double TovGamepad::getAxisRaw(int32_t axisIndex) const { return getAnalogAxisValueIndependant(axisIndex); }

// Not const, because the button branch goes through getButton and may add a record. An axis read
// from a button gives 1 or 0 without any dead zone.
double TovGamepad::getAxis(int32_t inputID) {
    int32_t fake = mapping->checkForFakeAxis(inputID);
    if (fake == -1) {
        double v = getAxisValue(mapping->getRawID(inputID));
        return std::abs(v) <= get_deadZone() ? 0 : v;
    }
    return getButton(fake)->get_pressed() ? 1 : 0;
}

// The stick may be null if the mapping has none for this id; getAnalogXAxisValue then gives 0.
double TovGamepad::getXAxis(int32_t inputID) const { return getAnalogXAxisValue(mapping->getAnalogStick(inputID)); }
double TovGamepad::getYAxis(int32_t inputID) const { return getAnalogYAxisValue(mapping->getAnalogStick(inputID)); }
double TovGamepad::getXAxisRaw(const TovGamepadAnalogStick* stick) const { return getAnalogXAxisValue(stick); }
double TovGamepad::getYAxisRaw(const TovGamepadAnalogStick* stick) const { return getAnalogYAxisValue(stick); }

double TovGamepad::getAnalogXAxisValue(const TovGamepadAnalogStick* stick) const {
    if (!stick) return 0;
    return deadZoneMode == TovGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->x)
                                                            : getAnalogAxisValueIndependant(stick->x);
}

double TovGamepad::getAnalogYAxisValue(const TovGamepadAnalogStick* stick) const {
    if (!stick) return 0;
    return deadZoneMode == TovGamepadDeadZoneMode::CIRCULAR ? getAnalogAxisValueCircular(stick, stick->y)
                                                            : getAnalogAxisValueIndependant(stick->y);
}

// With a dead zone of 0.15 and a stick at x 0.1, y 0.9, the length is about 0.91, so x passes as
// 0.1; the independent rule would make it 0. This keeps small sideways movement on a stick pushed
// far up or down.
double TovGamepad::getAnalogAxisValueCircular(const TovGamepadAnalogStick* stick, int32_t axisIndex) const {
    if (!stick) return 0;
    double x = getAxisValue(stick->x);
    double y = getAxisValue(stick->y);
    double length = std::sqrt(x * x + y * y);
    return length > get_deadZone() ? getAxisValue(axisIndex) : 0;
}

double TovGamepad::getAnalogAxisValueIndependant(int32_t axisIndex) const {
    double v = getAxisValue(axisIndex);
    // The comparison is strict, so a value exactly at the dead zone reads as 0.
    return std::abs(v) > get_deadZone() ? v : 0;
}

bool TovGamepad::isAxisForAnalogStick(int32_t axisIndex) const { return getAnalogStickByAxis(axisIndex) != nullptr; }

const TovGamepadAnalogStick* TovGamepad::getAnalogStickByAxis(int32_t axisIndex) const {
    // Either stick may be null. The left one is asked first and wins if both name the same axis.
    for (const TovGamepadAnalogStick* stick : {mapping->leftStick, mapping->rightStick})
        if (stick && (stick->x == axisIndex || stick->y == axisIndex)) return stick;
    return nullptr;
}

// Flips whichever axis the mapping marks, stick or not, unlike getAxisValue, which limits the flip
// to stick axes.
double TovGamepad::applyAxisFlip(double value, int32_t axisIndex) const {
    return mapping->isAxisFlipped(axisIndex) ? -value : value;
}

void TovGamepad::handleAxisMove(int32_t axisIndex, double newValue, double oldValue) {
    // Expects raw values. Both are negated together, so the crossing test compares like with like
    // and the direction buttons agree with the sign getAxisValue reports.
    if (mapping->isAxisFlipped(axisIndex)) {
        newValue = -newValue;
        oldValue = -oldValue;
    }
    const TovGamepadAnalogStick* stick = getAnalogStickByAxis(axisIndex);
    if (!stick) return;
    if (stick->mode == TovAnalogToDigitalMode::ONLY_DIGITAL || stick->mode == TovAnalogToDigitalMode::BOTH) {
        // The positive direction (right, down) first.
        handleAxisMoveSub(stick, axisIndex, newValue, oldValue, 1.0);
        // Both directions are checked on each move, because one jump can cross both thresholds:
        // from 0.9 to -0.9 with a threshold of 0.5, the first call releases right and this one
        // presses left.
        handleAxisMoveSub(stick, axisIndex, newValue, oldValue, -1.0);
    }
}

void TovGamepad::handleAxisMoveSub(const TovGamepadAnalogStick* stick, int32_t axisIndex, double value, double oldValue,
                                   double sign) {
    // Stays -1 if the axis is not one of the stick's two; the stick's own direction numbers may
    // also be -1 for no button.
    int32_t n = -1;
    if (axisIndex == stick->x) n = sign < 0 ? stick->rawLeft : stick->rawRight;
    else if (axisIndex == stick->y) n = sign < 0 ? stick->rawUp : stick->rawDown;
    // Multiplying by sign lets one test serve both directions. Only a crossing acts: with a
    // threshold of 0.5, going from 0.4 to 0.7 presses, 0.7 to 0.9 does nothing and 0.9 to 0.5
    // releases.
    double v = value * sign;
    double o = oldValue * sign;
    double t = stick->digitalThreshold;
    // A value exactly at the threshold counts as inside.
    if (v > t && o <= t) {
        if (n != -1) getButton(n)->press();
    } else if (v <= t && o > t) {
        // getButton gives null for -1, so the null check here covers a direction without a button.
        if (auto button = getButton(n)) button->release();
    }
}

}  // namespace tovrina::input::gamepad
