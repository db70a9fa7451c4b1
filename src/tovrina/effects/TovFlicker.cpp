#include "tovrina/effects/TovFlicker.h"

#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/util/TovTimer.h"

namespace tovrina::effects {

TovPool_tovrina_effects_TovFlicker& TovFlicker::_pool() {
    static TovPool_tovrina_effects_TovFlicker pool;
    return pool;
}

std::unordered_map<const TovObject*, std::shared_ptr<TovFlicker>>& TovFlicker::_boundObjects() {
    static std::unordered_map<const TovObject*, std::shared_ptr<TovFlicker>> bound;
    return bound;
}

namespace {

util::TovSignal0::Listener stateSwitchListener(TovFlicker* flicker) {
    return util::TovSignal0::Listener::bind(flicker, &TovFlicker::onStateSwitched);
}

}  // namespace

std::shared_ptr<TovFlicker> TovFlicker::flicker(const std::shared_ptr<TovObject>& object, double duration,
                                                double interval, bool endVisibility, bool forceRestart,
                                                Callback completionCallback, Callback progressCallback) {
    if (!object) return nullptr;
    auto& bound = _boundObjects();
    if (auto running = bound.find(object.get()); running != bound.end()) {
        if (!forceRestart) return running->second;
        stopFlickering(object);
    }
    if (interval <= 0) interval = TovG::elapsed;
    std::shared_ptr<TovFlicker> made = _pool().get();
    made->start(object, duration, interval, endVisibility, std::move(completionCallback), std::move(progressCallback));
    bound[object.get()] = made;
    return made;
}

bool TovFlicker::isFlickering(const std::shared_ptr<TovObject>& object) {
    return object && _boundObjects().count(object.get()) != 0;
}

void TovFlicker::stopFlickering(const std::shared_ptr<TovObject>& object) {
    if (!object) return;
    auto& bound = _boundObjects();
    auto running = bound.find(object.get());
    if (running == bound.end()) return;
    std::shared_ptr<TovFlicker> flicker = running->second;  // alive while it unbinds itself
    flicker->stop();
}

void TovFlicker::start(const std::shared_ptr<TovObject>& target, double newDuration, double newInterval,
                       bool newEndVisibility, Callback completion, Callback progress) {
    object = target;
    duration = newDuration;
    interval = newInterval;
    endVisibility = newEndVisibility;
    completionCallback = std::move(completion);
    progressCallback = std::move(progress);
    timer = util::TovTimer::create();
    // Flickers live in the pool or in the bound map for the whole run, so the timer may call back
    // through a plain pointer.
    timer->start(
        interval, [this](util::TovTimer* t) { flickerProgress(t); }, runtime::toInt32(duration / interval));
    if (TovG::signals) TovG::signals->stateSwitched.add(stateSwitchListener(this));
}

void TovFlicker::stop() {
    if (timer) timer->cancel();
    if (object) object->set_visible(true);
    release();
}

void TovFlicker::release() {
    // The bound map may hold the only reference: keep one until the pool has the flicker.
    std::shared_ptr<TovFlicker> self = shared_from_this();
    if (TovG::signals) TovG::signals->stateSwitched.remove(stateSwitchListener(this));
    if (object) {
        auto& bound = _boundObjects();
        auto entry = bound.find(object.get());
        if (entry != bound.end() && entry->second.get() == this) bound.erase(entry);
    }
    _pool().put(self);
}

// A callback may stop this flicker or start it anew (through the pool it comes back as the same
// object with a new timer); from then on the old timer's call has nothing more to do with it.
void TovFlicker::flickerProgress(util::TovTimer* t) {
    if (!object || timer.get() != t) return;
    object->set_visible(!object->visible);
    if (progressCallback) {
        Callback progress = progressCallback;
        progress(this);
        if (timer.get() != t) return;
    }
    if (t->loops > 0 && t->get_loopsLeft() == 0) {
        object->set_visible(endVisibility);
        if (completionCallback) {
            Callback completion = completionCallback;
            completion(this);
            if (timer.get() != t) return;
        }
        release();
    }
}

void TovFlicker::onStateSwitched() { stop(); }

void TovFlicker::destroy() {
    object = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

}  // namespace tovrina::effects
