/*
 * Holds the two ends and times of a finished press and works out distance, angle and duration on
 * each call. Nothing is cached, so moving either point later changes the results.
 */
#include "tovrina/input/TovSwipe.h"

#include <cmath>
#include <utility>

#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::input {

// The end time is read from the game here, so the swipe has to be built at the moment of release.
// Without a game it is 0.
TovSwipe::TovSwipe(int32_t id, std::shared_ptr<math::TovPoint> start, std::shared_ptr<math::TovPoint> end,
                   double startTimeInTicks)
    : ID(id),
      startPosition(std::move(start)),
      endPosition(std::move(end)),
      _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(TovG::game ? TovG::game->ticks : 0) {}

// From (10, 20) to (13, 24) the differences are -3 and -4, giving 5.
double TovSwipe::get_distance() const {
    double dx = startPosition->get_x() - endPosition->get_x();
    double dy = startPosition->get_y() - endPosition->get_y();
    return std::sqrt(dx * dx + dy * dy);
}

double TovSwipe::get_angle() const { return startPosition->angleBetween(*endPosition); }

// Ticks are milliseconds: 2000 to 3500 gives 1.5.
double TovSwipe::get_duration() const { return (_endTimeInTicks - _startTimeInTicks) / 1000; }

std::string TovSwipe::toString() const {
    using util::LabelValuePair;
    return util::TovStringUtil::getDebugString({
        LabelValuePair::weak("ID", ID),
        LabelValuePair::weak("start", startPosition->toString()),
        LabelValuePair::weak("end", endPosition->toString()),
        LabelValuePair::weak("distance", get_distance()),
        LabelValuePair::weak("angle", get_angle()),
        LabelValuePair::weak("duration", get_duration()),
    });
}

}  // namespace tovrina::input
