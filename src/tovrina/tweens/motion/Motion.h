#pragma once
#include <cstdint>
#include <memory>

#include "tovrina/math/TovPoint.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"

namespace tovrina::tweens::motion {

// Base of the tweens that move an object along a geometric course: holds the current point and
// the object, writes the point into the object's position and keeps the object immovable while
// the motion runs (`onEnd` gives the old flag back; a motion that is only destroyed does not).
// A motion does not own its object.
class Motion : public TovTween {
public:
    double x = 0;
    double y = 0;
    std::shared_ptr<TovObject> _object;
    bool _wasObjectImmovable = false;

    explicit Motion(TweenOptions* options) : TovTween(options) {}

    Motion* setObject(std::shared_ptr<TovObject> object);
    void update(double elapsed) override;
    void postUpdate();
    void onEnd() override;
    void destroy() override;

    // The path factories: a path of class P made with the options, the points' coordinates added,
    // then the object set, then measured and started; added to the manager.
    template <class P>
    static std::shared_ptr<P> makePath(std::shared_ptr<TovObject> object, const PointList& points,
                                       double durationOrSpeed, bool useDuration, TweenOptions* options) {
        auto tween = std::make_shared<P>(options);
        for (const auto& point : points) tween->addPoint(point->get_x(), point->get_y());
        tween->setObject(std::move(object));
        tween->setMotion(durationOrSpeed, useDuration);
        if (manager) manager->add(tween);
        return tween;
    }

protected:
    // The duration of a course of `length` run at `speed` pixels per second; a course of length 0
    // takes no time whatever the speed (0 / 0 would leave the tween running on a NaN progress).
    static double durationAtSpeed(double length, double speed);
    // The point at `index` modulo the number of points (the remainder keeps the index's sign, and a
    // negative one gives null); raises when there are no points.
    static std::shared_ptr<math::TovPoint> pointOfList(const PointList& points, int32_t index);
    // Gives each point back to the point pool; the list keeps its references.
    static void putPoints(const PointList& points);
    // The progress within a part of the course that runs from share t0 to share t1 of the run;
    // a part with no share (its points coincide) stays on its first point.
    static double progressWithin(double t, double t0, double t1);
};

}  // namespace tovrina::tweens::motion
