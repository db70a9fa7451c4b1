#pragma once
#include <functional>
#include <memory>

#include "tovrina/util/ITovDestroyable.h"

namespace tovrina::system {
class TovSound;
}

namespace tovrina::ui::_TovButton {

// One of a button's events: a callback and a sound, fired together.
class TovButtonEvent : public util::ITovDestroyable {
public:
    using Callback = std::function<void()>;

    Callback callback;
    std::shared_ptr<system::TovSound> sound;

    explicit TovButtonEvent(Callback callback = nullptr, std::shared_ptr<system::TovSound> sound = nullptr);

    // The callback, then the sound from its start (restarted when it is playing).
    void fire();
    // Drops the callback and destroys the sound.
    void destroy() override;
};

}  // namespace tovrina::ui::_TovButton
