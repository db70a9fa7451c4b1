#include "tovrina/system/frontEnds/InputFrontEnd.h"

namespace tovrina::system::frontEnds {

namespace {
// Walks by index and holds each manager, so a manager may change the list while it is being called.
void forEachManager(std::vector<std::shared_ptr<input::ITovInputManager>>& list,
                    void (input::ITovInputManager::*operation)()) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<input::ITovInputManager> m = list[i];
        if (m) (m.get()->*operation)();
    }
}
}  // namespace

void InputFrontEnd::reset() { forEachManager(list, &input::ITovInputManager::reset); }
void InputFrontEnd::update() { forEachManager(list, &input::ITovInputManager::update); }
void InputFrontEnd::onFocus() { forEachManager(list, &input::ITovInputManager::onFocus); }
void InputFrontEnd::onFocusLost() { forEachManager(list, &input::ITovInputManager::onFocusLost); }
// The destroyed managers stay listed.
void InputFrontEnd::destroy() { forEachManager(list, &input::ITovInputManager::destroy); }

void InputFrontEnd::onStateSwitch() {
    if (resetOnStateSwitch) reset();
}

}  // namespace tovrina::system::frontEnds
