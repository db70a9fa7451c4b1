#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "tovrina/util/ITovDestroyable.h"

namespace tovrina::util {

class TovTimerManager;

// Calls a callback after a number of seconds, once, a given number of times, or until cancelled.
// A timer does not count time by itself: the timer manager advances every started timer once per
// step. Timers are shared objects made with create(), so the manager can hold the ones it runs.
class TovTimer : public ITovDestroyable, public std::enable_shared_from_this<TovTimer> {
public:
    using Callback = std::function<void(TovTimer*)>;

    // The manager that start and cancel use; null until the plugin front end sets it.
    static TovTimerManager* manager;

    double time = 0;
    int32_t loops = 0;
    bool active = false;
    bool finished = false;
    Callback onComplete;
    double _timeCounter = 0;
    int32_t _loopsCounter = 0;
    bool _inManager = false;

    static std::shared_ptr<TovTimer> create();

    // Starts or restarts the timer: `time` seconds per loop, `loops` loops (0: without end).
    TovTimer* start(double time = 1, Callback onComplete = nullptr, int32_t loops = 1);
    // Restarts with the current callback and loops; a negative time keeps the current time.
    TovTimer* reset(double newTime = -1);
    void cancel();
    void update(double elapsed);
    void destroy() override;

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    int32_t get_loopsLeft() const;
    int32_t get_elapsedLoops() const { return _loopsCounter; }
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

private:
    TovTimer() = default;
};

}  // namespace tovrina::util
