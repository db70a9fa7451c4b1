#pragma once
#include <map>
#include <memory>

#include "tovrina/util/ITovDestroyable.h"
#include "tovrina/util/TovPool.h"

namespace tovrina {
class TovSprite;
}
namespace tovrina::math {
class TovPoint;
}
namespace tovrina::util {
class TovTimer;
}

namespace tessik::effects {

// Shakes one sprite in place: at a fixed interval the sprite moves by -1, 0 or +1 times a strength
// on each axis, stays within a distance of where it started, and is put back exactly there when the
// shake ends or is stopped. At most one shake works on a sprite at a time; shake objects are
// recycled through a pool.
class TesShakeSprite : public tovrina::util::ITovDestroyable, public std::enable_shared_from_this<TesShakeSprite> {
public:
    using SpritePtr = std::shared_ptr<tovrina::TovSprite>;

    // The sprite being shaken, held weakly: a binding whose sprite is gone counts as none. Empty
    // while pooled.
    std::weak_ptr<tovrina::TovSprite> object;
    std::shared_ptr<tovrina::math::TovPoint> originalPos;
    std::shared_ptr<tovrina::util::TovTimer> timer;  // null while pooled
    double space = 0;
    double duration = 0;
    double interval = 0;
    double strength = 0;

    // Starts a shake of `Object`, or returns the one already running when `ForceRestart` is false;
    // with it, a running shake is stopped first (the sprite back at its start).
    static std::shared_ptr<TesShakeSprite> shake(const SpritePtr& Object, double Duration, double Strength, int Space,
                                                 double Interval = 0.1, bool ForceRestart = true);
    static bool isShaking(const SpritePtr& Object);
    static void stopShaking(const SpritePtr& Object);

    void start(const SpritePtr& Object, double Duration, double Strength, int Space, double Interval,
               bool ForceRestart);
    // One step of the shake; the timer's callback.
    void shakeProgress(tovrina::util::TovTimer* timer);
    // Cancels the timer, puts the sprite back, unbinds it and returns to the pool.
    void stop();
    // Unbinds the sprite and returns to the pool, leaving the timer and the sprite as they are; a
    // step that still arrives finds no sprite and does nothing.
    void release();
    void destroy() override;

    static tovrina::util::TovPool<TesShakeSprite>& pool();
    // The shake bound to each sprite, by identity.
    static std::map<const tovrina::TovSprite*, std::shared_ptr<TesShakeSprite>>& boundObjects();

private:
    void unbindAndPool();
    // The binding of a sprite, with a binding whose sprite no longer lives dropped first.
    static std::shared_ptr<TesShakeSprite> boundTo(const tovrina::TovSprite* Object);
};

}  // namespace tessik::effects
