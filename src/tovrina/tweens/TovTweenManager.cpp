/*
 * Steps the listed tweens in two passes: the first updates the active ones and collects those
 * whose run has ended, the second finishes them once the loop over the list is over.
 */
#include "tovrina/tweens/TovTweenManager.h"

#include <algorithm>

namespace tovrina::tweens {

TovTweenManager::TovTweenManager() { set_visible(false); }

TovTweenManager::~TovTweenManager() {
    // The static must not outlive the manager it points to.
    if (TovTween::manager == this) TovTween::manager = nullptr;
}

std::shared_ptr<TovTween> TovTweenManager::remove(const std::shared_ptr<TovTween>& tween, bool destroyTween) {
    if (!tween) return nullptr;
    tween->set_active(false);
    if (destroyTween) tween->destroy();
    auto it = std::find(_tweens.begin(), _tweens.end(), tween);
    // The last tween fills the gap, so the order can change: removing A from A, B, C leaves C, B.
    if (it != _tweens.end()) {
        *it = _tweens.back();
        _tweens.pop_back();
    }
    return tween;
}

void TovTweenManager::clear() {
    while (!_tweens.empty()) {
        // The copy is needed: remove takes a reference, and overwriting the front slot would
        // change which tween that reference names.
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
    clearOnStateSwitch_.detach();
}

}  // namespace tovrina::tweens
