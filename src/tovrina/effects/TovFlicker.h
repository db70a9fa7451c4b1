#pragma once
#include <functional>
#include <memory>
#include <unordered_map>

#include "tovrina/util/ITovDestroyable.h"
#include "tovrina/util/TovPool.h"

namespace tovrina {
class TovObject;
}
namespace tovrina::util {
class TovTimer;
}

namespace tovrina::effects {

class TovFlicker;
using TovPool_tovrina_effects_TovFlicker = util::TovPool<TovFlicker>;

// Makes one object blink: its visibility is inverted every `interval` seconds of game time for
// `duration` seconds, then set to the end visibility. Flickers come from a pool and are bound one to
// an object while they run; asking a flickering object to flicker again restarts it or returns the
// running flicker.
class TovFlicker : public util::ITovDestroyable, public std::enable_shared_from_this<TovFlicker> {
public:
    using Callback = std::function<void(TovFlicker*)>;

    static TovPool_tovrina_effects_TovFlicker& _pool();
    // Each flickering object (by identity) and its running flicker.
    static std::unordered_map<const TovObject*, std::shared_ptr<TovFlicker>>& _boundObjects();

    std::shared_ptr<TovObject> object;
    bool endVisibility = false;
    std::shared_ptr<util::TovTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    // Starts the object flickering and returns its flicker. An object already flickering is stopped
    // first (visible, no callbacks) unless `forceRestart` is false, which returns its running flicker
    // unchanged. An interval of 0 or less takes the current step's time (TovG::elapsed). A duration
    // shorter than the interval flickers until stopped.
    static std::shared_ptr<TovFlicker> flicker(const std::shared_ptr<TovObject>& object, double duration = 1,
                                               double interval = 0.04, bool endVisibility = true,
                                               bool forceRestart = true, Callback completionCallback = nullptr,
                                               Callback progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<TovObject>& object);
    // Stops the object's flicker, if any: visible again, no callback.
    static void stopFlickering(const std::shared_ptr<TovObject>& object);

    void start(const std::shared_ptr<TovObject>& object, double duration, double interval, bool endVisibility,
               Callback completionCallback, Callback progressCallback);
    // Cancels the timer, makes the object visible and releases the flicker.
    void stop();
    // Unbinds the object and puts the flicker back into the pool.
    void release();
    // The timer's callback: one toggle, and the end after the last one.
    void flickerProgress(util::TovTimer* timer);
    // A state switch drops every timer, this flicker's too: it stops (visible, no callback).
    void onStateSwitched();
    void destroy() override;
};

}  // namespace tovrina::effects
