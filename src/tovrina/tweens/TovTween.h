#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Value.h"
#include "tovrina/tweens/TweenOptions.h"
#include "tovrina/util/ITovDestroyable.h"

namespace tovrina {
class TovObject;
class TovSprite;
namespace math {
class TovPoint;
}
}  // namespace tovrina

namespace tovrina::tweens {

class TovTweenManager;
namespace misc {
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
}  // namespace misc
namespace motion {
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
}  // namespace motion

// Base of every tween: keeps the time of the current run, turns it into an eased progress
// `scale`, calls the callbacks, applies the type at the end of a run and hands over to its chain.
// Subclasses apply `scale` in their own update after calling this one.
class TovTween : public util::ITovDestroyable, public std::enable_shared_from_this<TovTween> {
public:
    using Callback = TweenOptions::Callback;
    using EaseFunction = TweenOptions::EaseFunction;
    using TweenList = std::vector<std::shared_ptr<TovTween>>;

    static constexpr int32_t PERSIST = 1;
    static constexpr int32_t LOOPING = 2;
    static constexpr int32_t PINGPONG = 4;
    static constexpr int32_t ONESHOT = 8;
    static constexpr int32_t BACKWARD = 16;

    // The manager the factories, cancel, finish and chaining use; set by the plugin front end.
    static TovTweenManager* manager;

    bool active = false;
    double duration = 0;
    EaseFunction ease;
    Callback onStart;
    Callback onUpdate;
    Callback onComplete;
    int32_t type = ONESHOT;
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int32_t executions = 0;
    double startDelay = 0;
    double loopDelay = 0;
    double _secondsSinceStart = 0;
    double _delayToUse = 0;
    bool _running = false;
    bool _waitingForRestart = false;
    std::shared_ptr<TweenList> _chainedTweens;

    explicit TovTween(TweenOptions* options);
    ~TovTween() override = default;
    TovTween(const TovTween&) = delete;
    TovTween& operator=(const TovTween&) = delete;

    // A missing record becomes a fresh ONESHOT record; a missing type is set to ONESHOT in place.
    static TweenOptions* resolveTweenOptions(TweenOptions* options, TweenOptions& fallback);

    void destroy() override;
    virtual void update(double elapsed);
    virtual TovTween* start();
    virtual void onEnd();

    void finish();
    void cancel();
    void restart();
    TovTween* then(const std::shared_ptr<TovTween>& tween);
    TovTween* wait(double delay = 0);
    TovTween* setDelays(std::optional<double> startDelay = std::nullopt,
                        std::optional<double> loopDelay = std::nullopt);

    bool set_active(bool value);
    int32_t set_type(int32_t value);
    double set_startDelay(double value);
    double set_loopDelay(double value);
    double get_percent() const;
    double set_percent(double value);

    void setVarsOnEnd();
    void processTweenChain();
    void doNextTween(const std::shared_ptr<TovTween>& tween);
    TovTween* addChainedTween(const std::shared_ptr<TovTween>& tween);
    void setChain(const std::shared_ptr<TweenList>& list);

    // Factories: the only way tweens are made; each starts the tween and adds it to the manager.
    // Tweens the named numeric fields of `object` (defined with VarTween, include its header).
    template <class T>
    static std::shared_ptr<misc::VarTween> tween(const std::shared_ptr<T>& object, const runtime::Value& values,
                                                 double duration = 1, TweenOptions* options = nullptr);
    // Tweens an angle, applying it to the sprite when one is given.
    static std::shared_ptr<misc::AngleTween> angle(std::shared_ptr<TovSprite> sprite, double fromAngle, double toAngle,
                                                   double duration = 1, TweenOptions* options = nullptr);
    // Tweens a colour; a sprite gets it through its colour and alpha setters. A duration not given
    // (nullopt) is 1 second.
    static std::shared_ptr<misc::ColorTween> color(std::shared_ptr<TovSprite> sprite, std::optional<double> duration,
                                                   int32_t fromColor, int32_t toColor, TweenOptions* options = nullptr);
    static std::shared_ptr<misc::NumTween> num(double fromValue, double toValue, double duration = 1,
                                               TweenOptions* options = nullptr,
                                               std::function<void(double)> tweenFunction = nullptr);

    // Motions (defined with their classes): each takes the object over (immovable while it runs)
    // and moves it along a line, a curve, a circle or a list of points. With `useDuration` false the
    // number is a speed in pixels per second and the duration follows from the length.
    using PointList = std::vector<std::shared_ptr<math::TovPoint>>;
    static std::shared_ptr<motion::LinearMotion> linearMotion(std::shared_ptr<TovObject> object, double fromX,
                                                              double fromY, double toX, double toY,
                                                              double durationOrSpeed = 1, bool useDuration = true,
                                                              TweenOptions* options = nullptr);
    static std::shared_ptr<motion::QuadMotion> quadMotion(std::shared_ptr<TovObject> object, double fromX, double fromY,
                                                          double controlX, double controlY, double toX, double toY,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          TweenOptions* options = nullptr);
    static std::shared_ptr<motion::CubicMotion> cubicMotion(std::shared_ptr<TovObject> object, double fromX,
                                                            double fromY, double aX, double aY, double bX, double bY,
                                                            double toX, double toY, double duration = 1,
                                                            TweenOptions* options = nullptr);
    static std::shared_ptr<motion::CircularMotion> circularMotion(std::shared_ptr<TovObject> object, double centerX,
                                                                  double centerY, double radius, double angle,
                                                                  bool clockwise, double durationOrSpeed = 1,
                                                                  bool useDuration = true,
                                                                  TweenOptions* options = nullptr);
    // An empty list adds no point.
    static std::shared_ptr<motion::LinearPath> linearPath(std::shared_ptr<TovObject> object, const PointList& points,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          TweenOptions* options = nullptr);
    static std::shared_ptr<motion::QuadPath> quadPath(std::shared_ptr<TovObject> object, const PointList& points,
                                                      double durationOrSpeed = 1, bool useDuration = true,
                                                      TweenOptions* options = nullptr);
};

}  // namespace tovrina::tweens
