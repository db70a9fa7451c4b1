#pragma once
#include "tovrina/util/ITovDestroyable.h"

namespace tovrina::input {

// What the input front end drives on every input manager (keyboard, mouse, gamepads).
class ITovInputManager : public tovrina::util::ITovDestroyable {
public:
    virtual void reset() = 0;        // every input record back to released
    virtual void update() = 0;       // once per step, before the state's update
    virtual void onFocus() = 0;      // the window regained focus
    virtual void onFocusLost() = 0;  // the window lost focus
};

}  // namespace tovrina::input
