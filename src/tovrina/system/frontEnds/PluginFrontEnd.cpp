/*
 * Lists the tween and timer managers as the first plugins, then updates and draws in list order.
 */
#include "tovrina/system/frontEnds/PluginFrontEnd.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/util/TovTimer.h"
#include "tovrina/util/TovTimerManager.h"
#include "tovrina/util/TovTimerManager.h"

namespace tovrina::system::frontEnds {

PluginFrontEnd::PluginFrontEnd() {
    auto tweens = std::make_shared<tweens::TovTweenManager>();
    // This pointer does not own the manager; the list entry made next keeps it alive.
    tweens::TovTween::manager = tweens.get();
    add(tweens);
    auto timers = std::make_shared<util::TovTimerManager>();
    util::TovTimer::manager = timers.get();
    add(timers);
}

std::shared_ptr<TovBasic> PluginFrontEnd::remove(const std::shared_ptr<TovBasic>& plugin) {
    // The test comes before the decrement: three entries give 2, 1, 0, and an empty list gives
    // none.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == plugin) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return plugin;
}

void PluginFrontEnd::update(double elapsed) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<TovBasic> p = list[i];
        // Only `active` counts here and only `visible` in draw, so a hidden plugin still updates.
        if (p->exists && p->active) p->update(elapsed);
    }
}

void PluginFrontEnd::draw() {
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<TovBasic> p = list[i];
        if (p->exists && p->visible) p->draw();
    }
}

}  // namespace tovrina::system::frontEnds
