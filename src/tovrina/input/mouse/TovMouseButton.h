#pragma once
#include <cstdint>
#include <memory>

#include "tovrina/input/TovInput.h"
#include "tovrina/util/ITovDestroyable.h"

namespace platform::events {
class Event;
}
namespace tovrina::math {
class TovPoint;
}

namespace tovrina::input::mouse {

// One button of TovG::mouse (ID -1 left, -2 middle, -3 right): its state record, and where and when it
// was last pressed. When it comes out of a press it appends a swipe to TovG::swipes.
class TovMouseButton : public TovInput, public util::ITovDestroyable {
public:
    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;

    // The mouse's screen position at the last press; the same point for the button's whole life.
    std::shared_ptr<math::TovPoint> justPressedPosition;
    // The game's ticks at the last press; -1 before any.
    double justPressedTimeInTicks = -1;

    explicit TovMouseButton(int32_t ID);

    // Ages the state; records a fresh press, or makes a swipe of a fresh release.
    void update() override;
    // Stage listeners (the event is not read); nothing happens while TovG::mouse is disabled.
    void onDown(platform::events::Event& event);
    void onUp(platform::events::Event& event);
    void onUp();
    void destroy() override;

    // The button of TovG::mouse with that ID, or null.
    static std::shared_ptr<TovMouseButton> getByID(int32_t id);
};

}  // namespace tovrina::input::mouse
