/*
 * Shakes sprites by timer and keeps a map from each sprite to its running shake. A new shake comes
 * from the pool, is started and then bound; after that the timer drives shakeProgress until the
 * last step, or a call to stop, puts the sprite back. Both ways end in unbindAndPool, which frees
 * the sprite for another shake.
 */
#include "tessik/effects/TesShakeSprite.h"

#include <cmath>

#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/util/TovTimer.h"

namespace tessik::effects {

using tovrina::TovG;

tovrina::util::TovPool<TesShakeSprite>& TesShakeSprite::pool() {
    static tovrina::util::TovPool<TesShakeSprite> instance;
    return instance;
}

std::map<const tovrina::TovSprite*, std::shared_ptr<TesShakeSprite>>& TesShakeSprite::boundObjects() {
    static std::map<const tovrina::TovSprite*, std::shared_ptr<TesShakeSprite>> instance;
    return instance;
}

std::shared_ptr<TesShakeSprite> TesShakeSprite::boundTo(const tovrina::TovSprite* Object) {
    auto& bound = boundObjects();
    auto found = bound.find(Object);
    if (found == bound.end()) return nullptr;
    // Keys are bare addresses, so a new sprite may sit where a dead one was; comparing with the
    // weak reference tells them apart.
    if (found->second->object.lock().get() != Object) {
        // The sprite died while bound (a state switch ends every timer, so its shake never ended).
        auto stale = found->second;
        bound.erase(found);
        pool().put(stale);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<TesShakeSprite> TesShakeSprite::shake(const SpritePtr& Object, double Duration, double Strength,
                                                      int Space, double Interval, bool ForceRestart) {
    if (!Object) return nullptr;
    if (auto running = boundTo(Object.get())) {
        if (!ForceRestart) return running;
        // Stopping puts the sprite back first; otherwise start would take a shaken position as the
        // new origin.
        running->stop();
    }
    auto shaker = pool().get();
    shaker->start(Object, Duration, Strength, Space, Interval, ForceRestart);
    boundObjects()[Object.get()] = shaker;
    return shaker;
}

bool TesShakeSprite::isShaking(const SpritePtr& Object) { return boundTo(Object.get()) != nullptr; }

void TesShakeSprite::stopShaking(const SpritePtr& Object) {
    if (auto running = boundTo(Object.get())) running->stop();
}

void TesShakeSprite::start(const SpritePtr& Object, double Duration, double Strength, int Space, double Interval,
                           bool) {
    duration = Duration;
    originalPos = tovrina::math::TovPoint::get(Object->x, Object->y);
    strength = Strength;
    object = Object;
    space = Space;
    interval = Interval;
    timer = tovrina::util::TovTimer::create();
    // The shake holds the timer, so a strong reference in the timer's callback would close a
    // cycle.
    std::weak_ptr<TesShakeSprite> self = weak_from_this();
    // 0.5 by 0.1 gives 5 steps, while 0.3 by 0.1 comes out just under 3 and gives 2. A duration
    // shorter than the interval gives 0, which also means no end.
    double loops = std::trunc(duration / interval);
    // A count beyond what 32 bits hold (or not a number) stands for a shake without end.
    int32_t count = std::isfinite(loops) && loops >= 0 && loops <= 2147483647.0 ? static_cast<int32_t>(loops) : 0;
    timer->start(
        interval,
        [self](tovrina::util::TovTimer* t) {
            if (auto alive = self.lock()) alive->shakeProgress(t);
        },
        count);
}

void TesShakeSprite::shakeProgress(tovrina::util::TovTimer* t) {
    // A step that arrives after the shake was released finds no sprite.
    auto sprite = object.lock();
    // The timer comparison turns away a step of an earlier timer once the pool has handed this
    // object to another sprite.
    if (!sprite || !originalPos || t != timer.get()) return;
    const int dx = TovG::random->int_(-1, 1);
    const int dy = TovG::random->int_(-1, 1);
    auto& o = *sprite;
    // Moves add up from the current position until the limits below cut them: with strength 5 and
    // space 8, an origin of 100 can go to 105, then to 110, cut back to 108.
    o.set_x(o.x + dx * strength);
    o.set_y(o.y + dy * strength);
    const double ox = originalPos->get_x(), oy = originalPos->get_y();
    if (o.x > ox + space) o.set_x(ox + space);
    if (o.x < ox - space) o.set_x(ox - space);
    if (o.y > oy + space) o.set_y(oy + space);
    if (o.y < oy - space) o.set_y(oy - space);
    if (t->loops > 0 && t->get_elapsedLoops() == t->loops) {
        o.setPosition(ox, oy);
        unbindAndPool();
    }
}

void TesShakeSprite::stop() {
    if (timer) timer->cancel();
    auto sprite = object.lock();
    if (sprite && originalPos) sprite->setPosition(originalPos->get_x(), originalPos->get_y());
    unbindAndPool();
}

void TesShakeSprite::release() { unbindAndPool(); }

void TesShakeSprite::unbindAndPool() {
    auto self = shared_from_this();
    auto& bound = boundObjects();
    // Searched by shake, not by sprite, because the sprite may be gone; self keeps the shake alive
    // when the map lets go of it.
    for (auto it = bound.begin(); it != bound.end(); ++it) {
        if (it->second == self) {
            bound.erase(it);
            break;
        }
    }
    pool().put(self);
}

void TesShakeSprite::destroy() {
    object.reset();
    timer = nullptr;
}

}  // namespace tessik::effects
