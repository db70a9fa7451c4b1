/*
 * Turns the stage's key events into records that game code polls. An event reaches onKeyDown or
 * onKeyUp, which resolve its code, may stop its propagation and, while enabled, press or release
 * the matching record at once; update then ages the records. The list and the map share the same
 * records: the list fixes the order of scans, the map finds a record by code. destroy sets both to
 * null, which is why the methods check them before use.
 */
#include "tovrina/input/TovKeyManagerBase.h"

#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "tovrina/TovG.h"

namespace tovrina::input {

namespace {
using platform::events::KeyboardEvent;

// The stage whose key events the manager follows.
platform::events::EventDispatcher* keyStage() { return TovG::get_stage(); }

// Adding and removing both build the listener here from the same object and method, so the removal
// describes the listener that was added.
platform::events::EventDispatcher::Listener downListener(TovKeyManagerBase* m) {
    return platform::events::listener(m, &TovKeyManagerBase::onKeyDown);
}
platform::events::EventDispatcher::Listener upListener(TovKeyManagerBase* m) {
    return platform::events::listener(m, &TovKeyManagerBase::onKeyUp);
}
bool isDown(int32_t c) { return c == TovInputStatus::PRESSED || c == TovInputStatus::JUST_PRESSED; }
bool isJustPressed(int32_t c) { return c == TovInputStatus::JUST_PRESSED; }
bool isJustReleased(int32_t c) { return c == TovInputStatus::JUST_RELEASED; }
}  // namespace

TovKeyManagerBase::TovKeyManagerBase()
    : preventDefaultKeys(std::make_shared<std::vector<int32_t>>()),
      _keyListArray(std::make_shared<KeyList>()),
      _keyListMap(std::make_shared<KeyMap>()) {
    // The listeners call the virtual handlers, so a subclass's overrides receive the events.
    if (auto* stage = keyStage()) {
        stage->addEventListener(KeyboardEvent::KEY_DOWN, downListener(this));
        stage->addEventListener(KeyboardEvent::KEY_UP, upListener(this));
        // Set only when there was a stage to listen to. The listeners are built from a bare this,
        // so they have to come off before the object goes.
        listening_ = true;
    }
}

TovKeyManagerBase::~TovKeyManagerBase() { removeStageListeners(); }

void TovKeyManagerBase::removeStageListeners() {
    // destroy and the destructor both lead here; the flag turns the second call into a no-op.
    if (!listening_) return;
    listening_ = false;
    if (auto* stage = keyStage()) {
        stage->removeEventListener(KeyboardEvent::KEY_DOWN, downListener(this));
        stage->removeEventListener(KeyboardEvent::KEY_UP, upListener(this));
    }
}

// Meant to be called once per code. A second call with the same code appends another record to the
// list while the map keeps only the newer one, so events no longer reach the older.
void TovKeyManagerBase::addKey(int32_t keyCode) {
    auto input = std::make_shared<TovInput>(keyCode);
    _keyListArray->push_back(input);
    (*_keyListMap)[keyCode] = input;
}

std::shared_ptr<TovInput> TovKeyManagerBase::getKey(int32_t keyCode) const {
    if (!_keyListMap) return nullptr;
    auto it = _keyListMap->find(keyCode);
    return it == _keyListMap->end() ? nullptr : it->second;
}

// A code without a record is in no state, so the answer is false for any status.
bool TovKeyManagerBase::checkStatus(int32_t keyCode, int32_t status) const {
    auto key = getKey(keyCode);
    return key && key->hasState(status);
}

bool TovKeyManagerBase::checkKeyArrayState(const std::vector<int32_t>* keyCodes, int32_t status) const {
    if (!keyCodes) return false;
    for (int32_t code : *keyCodes)
        if (checkStatus(code, status)) return true;
    return false;
}

bool TovKeyManagerBase::anyPressed(const std::vector<int32_t>* keyCodes) const {
    return checkKeyArrayState(keyCodes, TovInputStatus::PRESSED);
}
bool TovKeyManagerBase::anyJustPressed(const std::vector<int32_t>* keyCodes) const {
    return checkKeyArrayState(keyCodes, TovInputStatus::JUST_PRESSED);
}
bool TovKeyManagerBase::anyJustReleased(const std::vector<int32_t>* keyCodes) const {
    return checkKeyArrayState(keyCodes, TovInputStatus::JUST_RELEASED);
}

// Scans in the order of the addKey calls, so with several matches the key added first wins, not
// the one pressed first. Gives -1 when nothing matches.
int32_t TovKeyManagerBase::firstWith(bool (*test)(int32_t)) const {
    if (!_keyListArray) return -1;
    for (auto& key : *_keyListArray)
        if (key && test(key->current)) return key->ID;
    return -1;
}

int32_t TovKeyManagerBase::firstPressed() const { return firstWith(isDown); }
int32_t TovKeyManagerBase::firstJustPressed() const { return firstWith(isJustPressed); }
int32_t TovKeyManagerBase::firstJustReleased() const { return firstWith(isJustReleased); }

std::vector<std::shared_ptr<TovInput>> TovKeyManagerBase::getIsDown() const {
    std::vector<std::shared_ptr<TovInput>> result;
    if (!_keyListArray) return result;
    for (auto& key : *_keyListArray)
        if (key && isDown(key->current)) result.push_back(key);
    return result;
}

bool TovKeyManagerBase::inKeyArray(const std::vector<int32_t>* keyCodes, int32_t keyCode) {
    if (!keyCodes) return false;
    // An entry of -2 matches whatever keyCode is: {-2} gives true for 65, while {32, 37} gives
    // false.
    for (int32_t code : *keyCodes)
        if (code == keyCode || code == -2) return true;
    return false;
}

void TovKeyManagerBase::onKeyDown(KeyboardEvent& event) {
    int32_t code = resolveKeyCode(event);
    // Comes before the enabled check, so a disabled manager still stops the listed keys; onKeyUp
    // does the same.
    handlePreventDefaultKeys(code, event);
    if (enabled) updateKeyStates(code, true);
}

void TovKeyManagerBase::onKeyUp(KeyboardEvent& event) {
    int32_t code = resolveKeyCode(event);
    handlePreventDefaultKeys(code, event);
    if (enabled) updateKeyStates(code, false);
}

// Virtual, so a subclass can map an event to another code before the record is looked up.
int32_t TovKeyManagerBase::resolveKeyCode(KeyboardEvent& event) { return event.keyCode; }

void TovKeyManagerBase::handlePreventDefaultKeys(int32_t keyCode, KeyboardEvent& event) {
    auto key = getKey(keyCode);
    // A code without a record is let through even when preventDefaultKeys names it.
    if (!key || !preventDefaultKeys || preventDefaultKeys->empty()) return;
    for (int32_t code : *preventDefaultKeys) {
        if (code == key->ID) {
            event.stopImmediatePropagation();
            event.stopPropagation();
            return;
        }
    }
}

void TovKeyManagerBase::updateKeyStates(int32_t keyCode, bool down) {
    auto key = getKey(keyCode);
    if (!key) return;
    if (down) key->press();
    else key->release();
}

void TovKeyManagerBase::update() {
    if (!_keyListArray) return;
    for (auto& key : *_keyListArray)
        if (key) key->update();
}

// Every held key passes through just-released, so the next step sees it let go.
void TovKeyManagerBase::reset() {
    if (!_keyListArray) return;
    for (auto& key : *_keyListArray)
        if (key) key->release();
}

void TovKeyManagerBase::onFocus() {}

// A key let go while the focus is elsewhere may send no key-up here, and its record would stay
// down without this.
void TovKeyManagerBase::onFocusLost() { reset(); }

void TovKeyManagerBase::destroy() {
    // Records already handed out by getKey or getIsDown live on with their holders, but no longer
    // receive events or ageing.
    _keyListArray = nullptr;
    _keyListMap = nullptr;
    removeStageListeners();
}

}  // namespace tovrina::input
