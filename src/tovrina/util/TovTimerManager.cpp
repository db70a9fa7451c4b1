#include "tovrina/util/TovTimerManager.h"

#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"

namespace tovrina::util {

namespace {
TovSignal0::Listener clearListener(TovTimerManager* manager) {
    return TovSignal0::Listener::bind(manager, &TovTimerManager::clear);
}
}  // namespace

TovTimerManager::TovTimerManager() {
    set_visible(false);
    if (TovG::signals) {
        TovG::signals->stateSwitched.add(clearListener(this));
        listening_ = true;
    }
}

TovTimerManager::~TovTimerManager() {
    if (listening_ && TovG::signals) TovG::signals->stateSwitched.remove(clearListener(this));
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
        std::shared_ptr<TovTimer> timer = _timers[i];
        ++i;
        if (timer->active && !timer->finished && timer->time >= 0) timer->update(elapsed);
    }
}

void TovTimerManager::destroy() {
    clear();
    if (listening_ && TovG::signals) TovG::signals->stateSwitched.remove(clearListener(this));
    listening_ = false;
    TovBasic::destroy();
}

}  // namespace tovrina::util
