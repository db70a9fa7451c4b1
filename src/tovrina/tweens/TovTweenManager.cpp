#include "tovrina/tweens/TovTweenManager.h"

#include <algorithm>

#include "tovrina/TovG.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"

namespace tovrina::tweens {

namespace {
util::TovSignal0::Listener clearListener(TovTweenManager* manager) {
    return util::TovSignal0::Listener::bind(manager, &TovTweenManager::clear);
}
}  // namespace

TovTweenManager::TovTweenManager() {
    set_visible(false);
    if (TovG::signals) {
        TovG::signals->stateSwitched.add(clearListener(this));
        listening_ = true;
    }
}

TovTweenManager::~TovTweenManager() {
    if (listening_ && TovG::signals) TovG::signals->stateSwitched.remove(clearListener(this));
    // The static must not outlive the manager it points to.
    if (TovTween::manager == this) TovTween::manager = nullptr;
}

std::shared_ptr<TovTween> TovTweenManager::remove(const std::shared_ptr<TovTween>& tween, bool destroyTween) {
    if (!tween) return nullptr;
    tween->set_active(false);
    if (destroyTween) tween->destroy();
    auto it = std::find(_tweens.begin(), _tweens.end(), tween);
    if (it != _tweens.end()) {
        *it = _tweens.back();
        _tweens.pop_back();
    }
    return tween;
}

void TovTweenManager::clear() {
    while (!_tweens.empty()) {
        std::shared_ptr<TovTween> first = _tweens.front();
        remove(first, true);
    }
}

void TovTweenManager::update(double elapsed) {
    std::vector<std::shared_ptr<TovTween>> finished;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        std::shared_ptr<TovTween> tween = _tweens[i];
        if (!tween->active) continue;
        tween->update(elapsed);
        if (tween->finished) finished.push_back(tween);
    }
    for (auto& tween : finished) tween->finish();
}

void TovTweenManager::destroy() {
    TovBasic::destroy();
    if (listening_ && TovG::signals) TovG::signals->stateSwitched.remove(clearListener(this));
    listening_ = false;
}

}  // namespace tovrina::tweens
