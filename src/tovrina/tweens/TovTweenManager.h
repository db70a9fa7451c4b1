#pragma once
#include <memory>
#include <vector>

#include "tovrina/TovBasic.h"
#include "tovrina/system/ClearOnStateSwitch.h"
#include "tovrina/tweens/TovTween.h"

namespace tovrina::tweens {

// Owns the tweens under way: once per step it updates every active tween, then lets each tween
// whose run ended finish, in the order they ended. A state switch removes and destroys them all.
class TovTweenManager : public TovBasic {
public:
    std::vector<std::shared_ptr<TovTween>> _tweens;

    TovTweenManager();
    ~TovTweenManager() override;

    template <class T>
    std::shared_ptr<T> add(const std::shared_ptr<T>& tween, bool start = false) {
        if (!tween) return nullptr;
        _tweens.push_back(tween);
        if (start) tween->start();
        return tween;
    }
    std::shared_ptr<TovTween> remove(const std::shared_ptr<TovTween>& tween, bool destroy = true);
    void clear();
    void update(double elapsed) override;
    void destroy() override;

private:
    system::ClearOnStateSwitch clearOnStateSwitch_{this};
};

}  // namespace tovrina::tweens
