#pragma once
#include <cstdint>

#include "tovrina/input/ITovInput.h"
#include "tovrina/input/TovInputStatus.h"

namespace tovrina::input {

// The state of one key or button now and at the previous step. Events call press/release at
// once; the owning manager calls update once per step, so a transient state is seen for
// exactly one step.
class TovInput : public ITovInput {
public:
    int32_t ID;
    int32_t current = TovInputStatus::RELEASED;
    int32_t last = TovInputStatus::RELEASED;

    explicit TovInput(int32_t id) : ID(id) {}

    void press();
    void release();
    virtual void update();
    void reset();
    bool hasState(int32_t status) const;

    bool get_justReleased() const override { return current == TovInputStatus::JUST_RELEASED; }
    bool get_released() const override {
        return current == TovInputStatus::RELEASED || current == TovInputStatus::JUST_RELEASED;
    }
    bool get_pressed() const override {
        return current == TovInputStatus::PRESSED || current == TovInputStatus::JUST_PRESSED;
    }
    bool get_justPressed() const override { return current == TovInputStatus::JUST_PRESSED; }
};

}  // namespace tovrina::input
