/*
 * Drives a tween from a clock of elapsed seconds to an eased scale, and links tweens into chains.
 * start resets the clock, update advances it, computes scale and sets finished, and finish then
 * counts the run, calls onComplete and either ends the tween or restarts it. Ending a tween also
 * starts the next one in its chain and passes the rest of the list on. The number of finished runs
 * decides whether the start delay or the loop delay applies.
 */
#include "tovrina/tweens/TovTween.h"

#include <cmath>
#include <cstdlib>

#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/AngleTween.h"
#include "tovrina/tweens/misc/NumTween.h"
#include "tovrina/TovSprite.h"

namespace tovrina::tweens {

// A plain pointer that is not owned here; it may be null, and each use in these methods tests for
// that.
TovTweenManager* TovTween::manager = nullptr;

// Returns either the caller's object, whose missing type is filled in place, or the fallback,
// which must therefore outlive the use of the result.
TweenOptions* TovTween::resolveTweenOptions(TweenOptions* options, TweenOptions& fallback) {
    if (!options) {
        fallback = TweenOptions();
        fallback.type = ONESHOT;
        return &fallback;
    }
    if (!options->type) options->type = ONESHOT;
    return options;
}

TovTween::TovTween(TweenOptions* options) {
    TweenOptions fallback;
    TweenOptions* resolved = resolveTweenOptions(options, fallback);
    set_type(*resolved->type);
    onStart = resolved->onStart;
    onUpdate = resolved->onUpdate;
    onComplete = resolved->onComplete;
    ease = resolved->ease;
    set_startDelay(resolved->startDelay.value_or(0));
    set_loopDelay(resolved->loopDelay.value_or(0));
}

int32_t TovTween::set_type(int32_t value) {
    // finish masks out BACKWARD before choosing what to do, so a bare BACKWARD would match no case
    // there; it is given PERSIST as its kind.
    if (value == 0) value = ONESHOT;
    else if (value == BACKWARD) value = PERSIST | BACKWARD;
    backward = (value & BACKWARD) > 0;
    return type = value;
}

bool TovTween::set_active(bool value) {
    active = value;
    // A restart requested while the tween was inactive is only remembered, and it runs once the
    // tween becomes active again.
    if (_waitingForRestart) restart();
    return value;
}

double TovTween::get_percent() const { return std::max(0.0, _secondsSinceStart - _delayToUse) / duration; }

double TovTween::set_percent(double value) { return _secondsSinceStart = duration * value + _delayToUse; }

double TovTween::set_startDelay(double value) {
    double d = std::fabs(value);
    // After the first finished run the loop delay governs the clock, so a new start delay is then
    // just stored. set_loopDelay has the opposite condition.
    if (executions == 0) {
        _secondsSinceStart = duration * get_percent() + std::max(0.0, d - startDelay);
        _delayToUse = d;
    }
    return startDelay = d;
}

double TovTween::set_loopDelay(double value) {
    double d = std::fabs(value);
    if (executions > 0) {
        _secondsSinceStart = duration * get_percent() + std::max(0.0, d - loopDelay);
        _delayToUse = d;
    }
    return loopDelay = d;
}

TovTween* TovTween::setDelays(std::optional<double> newStartDelay, std::optional<double> newLoopDelay) {
    set_startDelay(newStartDelay.value_or(0));
    set_loopDelay(newLoopDelay.value_or(0));
    return this;
}

TovTween* TovTween::start() {
    _waitingForRestart = false;
    _secondsSinceStart = 0;
    _delayToUse = executions > 0 ? loopDelay : startDelay;
    // update divides by duration, so a tween of zero length is left inactive.
    if (duration == 0) {
        active = false;
        return this;
    }
    active = true;
    // Cleared on every start, so onStart fires again for each loop.
    _running = false;
    finished = false;
    return this;
}

void TovTween::update(double elapsed) {
    _secondsSinceStart += elapsed;
    double delay = executions > 0 ? loopDelay : startDelay;
    if (_secondsSinceStart < delay) return;
    // With duration 2 and delay 1, a clock of 2 gives 0.5. The value can pass 1 on the last step,
    // where it is replaced below.
    scale = std::max(0.0, _secondsSinceStart - delay) / duration;
    if (ease) scale = ease(scale);
    if (backward) scale = 1 - scale;
    if (_secondsSinceStart > delay && !_running) {
        _running = true;
        if (onStart) {
            // The callback runs from a copy because it may replace or clear the field, as destroy
            // does, while it is still running.
            Callback callback = onStart;
            callback(this);
        }
    }
    if (_secondsSinceStart >= delay + duration) {
        // The last step lands exactly on the end value, whatever the easing returned or the clock
        // overshot. onUpdate is not called for it.
        scale = backward ? 0 : 1;
        finished = true;
    } else if (onUpdate) {
        Callback callback = onUpdate;
        callback(this);
    }
}

void TovTween::finish() {
    // Keeps this tween alive through callbacks that remove it from the manager.
    auto self = weak_from_this().lock();
    // Counted before the callback and the restart, so onComplete sees the new number and start
    // picks the loop delay.
    executions += 1;
    if (onComplete) {
        Callback callback = onComplete;
        callback(this);
    }
    int32_t kind = type & ~BACKWARD;
    if (kind == PERSIST || kind == ONESHOT) {
        onEnd();
        _secondsSinceStart = duration + startDelay;
        if (kind == ONESHOT && manager) manager->remove(self, true);
    } else if (kind == LOOPING || kind == PINGPONG) {
        // Time left over after the end sets the scale between two runs: duration 2, no delay and a
        // clock of 2.3 leave 0.3, so 0.15 before easing. A ping-pong tween turning backward shows
        // 0.85 instead. The restart then zeroes the clock if the tween is active.
        _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
        scale = std::max(0.0, _secondsSinceStart - _delayToUse) / duration;
        if (ease && scale > 0 && scale < 1) scale = ease(scale);
        if (kind == PINGPONG) {
            backward = !backward;
            if (backward) scale = 1 - scale;
        }
        restart();
    }
}

void TovTween::onEnd() {
    setVarsOnEnd();
    processTweenChain();
}

void TovTween::setVarsOnEnd() {
    set_active(false);
    _running = false;
    finished = true;
}

void TovTween::restart() {
    if (active) start();
    else _waitingForRestart = true;
}

// Ends the tween without calling onComplete or counting a run, but still starts the next tween in
// the chain.
void TovTween::cancel() {
    auto self = weak_from_this().lock();
    onEnd();
    if (manager) manager->remove(self, true);
}

void TovTween::destroy() {
    ease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    _chainedTweens = nullptr;
}

TovTween* TovTween::then(const std::shared_ptr<TovTween>& tween) { return addChainedTween(tween); }

// The wait is a tween from 0 to 0. num may add it to the manager at once, and addChainedTween
// takes it out again until its turn comes.
TovTween* TovTween::wait(double delay) { return addChainedTween(num(0, 0, delay)); }

TovTween* TovTween::addChainedTween(const std::shared_ptr<TovTween>& tween) {
    // Stops the tween without onEnd, which would start that tween's own chain. The argument must
    // not be null.
    tween->setVarsOnEnd();
    if (manager) manager->remove(tween, false);
    if (!_chainedTweens) _chainedTweens = std::make_shared<TweenList>();
    _chainedTweens->push_back(tween);
    return this;
}

void TovTween::processTweenChain() {
    if (!_chainedTweens || _chainedTweens->empty()) return;
    std::shared_ptr<TovTween> first = _chainedTweens->front();
    // The first tween leaves the list before the list is passed on: with B and C chained to A, B
    // starts and receives a list holding only C.
    _chainedTweens->erase(_chainedTweens->begin());
    doNextTween(first);
    _chainedTweens = nullptr;
}

void TovTween::doNextTween(const std::shared_ptr<TovTween>& tween) {
    // A tween that is already active is not started again, but it still receives the rest of the
    // chain.
    if (!tween->active) {
        tween->start();
        if (manager) manager->add(tween);
    }
    if (_chainedTweens) tween->setChain(_chainedTweens);
}

void TovTween::setChain(const std::shared_ptr<TweenList>& list) {
    if (!list) return;
    if (!_chainedTweens) {
        _chainedTweens = list;
        return;
    }
    // A new list is built because the existing ones may be shared with other tweens. The tween's
    // own chain comes first: own X and a received C give X, C.
    auto joined = std::make_shared<TweenList>(*_chainedTweens);
    joined->insert(joined->end(), list->begin(), list->end());
    _chainedTweens = joined;
}

std::shared_ptr<misc::NumTween> TovTween::num(double fromValue, double toValue, double duration, TweenOptions* options,
                                              std::function<void(double)> tweenFunction) {
    auto tween = std::make_shared<misc::NumTween>(options);
    // The values and duration are set before the manager receives the tween; without a manager it
    // is returned unregistered.
    tween->tween(fromValue, toValue, duration, std::move(tweenFunction));
    if (manager) manager->add(tween);
    return tween;
}

std::shared_ptr<misc::AngleTween> TovTween::angle(std::shared_ptr<TovSprite> sprite, double fromAngle, double toAngle,
                                                  double duration, TweenOptions* options) {
    auto tween = std::make_shared<misc::AngleTween>(options);
    tween->tween(fromAngle, toAngle, duration, std::move(sprite));
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens
