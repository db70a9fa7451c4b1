/*
 * Keeps a list of shared timers and, on each update, advances those that are active, unfinished
 * and not at a negative time. Order in the list carries no meaning, which lets a removal fill the
 * gap from the end.
 */
#include "tovrina/util/TovTimerManager.h"

namespace tovrina::util {

TovTimerManager::TovTimerManager() { set_visible(false); }

TovTimerManager::~TovTimerManager() {
    // The static must not outlive the manager it points to.
    if (TovTimer::manager == this) TovTimer::manager = nullptr;
}

void TovTimerManager::add(const std::shared_ptr<TovTimer>& timer) { _timers.push_back(timer); }

void TovTimerManager::remove(TovTimer* timer) {
    for (size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i].get() == timer) {
            _timers[i] = _timers.back();
            _timers.pop_back();
            return;
        }
    }
}

void TovTimerManager::clear() {
    while (!_timers.empty()) {
        _timers.back()->_inManager = false;
        _timers.pop_back();
    }
}

void TovTimerManager::update(double elapsed) {
    for (size_t i = 0; i < _timers.size();) {
        // This copy keeps the timer alive through its own update, even if that call takes it out
        // of _timers.
        std::shared_ptr<TovTimer> timer = _timers[i];
        ++i;
        if (timer->active && !timer->finished && timer->time >= 0) timer->update(elapsed);
    }
}

void TovTimerManager::destroy() {
    clear();
    clearOnStateSwitch_.detach();
    TovBasic::destroy();
}

}  // namespace tovrina::util
