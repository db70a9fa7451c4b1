#include "tovrina/util/TovTimer.h"

#include <cmath>
#include <cstdlib>

#include "runtime/Numbers.h"
#include "tovrina/util/TovTimerManager.h"

namespace tovrina::util {

TovTimerManager* TovTimer::manager = nullptr;

std::shared_ptr<TovTimer> TovTimer::create() { return std::shared_ptr<TovTimer>(new TovTimer()); }

TovTimer* TovTimer::start(double newTime, Callback callback, int32_t newLoops) {
    if (manager && !_inManager) {
        manager->add(shared_from_this());
        _inManager = true;
    }
    active = true;
    finished = false;
    time = std::fabs(newTime);
    loops = newLoops < 0 ? runtime::negInt32(newLoops) : newLoops;
    onComplete = std::move(callback);
    _timeCounter = 0;
    _loopsCounter = 0;
    return this;
}

TovTimer* TovTimer::reset(double newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void TovTimer::cancel() {
    finished = true;
    active = false;
    if (manager && _inManager) {
        manager->remove(this);
        _inManager = false;
    }
}

void TovTimer::update(double elapsed) {
    _timeCounter += elapsed;
    while (_timeCounter >= time && active && !finished) {
        _timeCounter -= time;
        _loopsCounter = runtime::addInt32(_loopsCounter, 1);
        if (onComplete) {
            // A copy: the callback may restart this timer with a new callback or destroy it.
            Callback callback = onComplete;
            callback(this);
        }
        if (loops > 0 && _loopsCounter >= loops) cancel();
        // A loop of no length would never use up the counter: fire at most once per update.
        if (!(time > 0)) break;
    }
}

void TovTimer::destroy() { onComplete = nullptr; }

int32_t TovTimer::get_loopsLeft() const { return runtime::subInt32(loops, _loopsCounter); }

}  // namespace tovrina::util
