#pragma once
#include <memory>
#include <typeinfo>
#include <vector>
#include "tovrina/input/ITovInputManager.h"
#include "tovrina/system/frontEnds/SimpleClassName.h"

namespace tovrina::system::frontEnds {

// The engine's input managers (keyboard, mouse, gamepads), driven together in the order added.
class InputFrontEnd {
public:
    std::vector<std::shared_ptr<input::ITovInputManager>> list;
    bool resetOnStateSwitch = true;

    // Puts `next` where `old` stands; null (and no change) when `old` is not listed.
    template <class T>
    std::shared_ptr<T> replace(const std::shared_ptr<T>& old, std::shared_ptr<T> next) {
        for (auto& entry : list) {
            if (entry.get() == static_cast<input::ITovInputManager*>(old.get())) {
                entry = next;
                return next;
            }
        }
        return nullptr;
    }

    // Appends the manager unless one of the same simple class name is listed; returns it either way.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> manager) {
        if (!manager) return manager;
        const auto& added = *manager;
        const std::string name = simpleClassName(typeid(added));
        for (auto& entry : list) {
            if (!entry) continue;
            const auto& listed = *entry;
            if (simpleClassName(typeid(listed)) == name) return manager;
        }
        list.push_back(manager);
        return manager;
    }

    void reset();
    void update();
    void onFocus();
    void onFocusLost();
    void onStateSwitch();
    void destroy();
};

}  // namespace tovrina::system::frontEnds
