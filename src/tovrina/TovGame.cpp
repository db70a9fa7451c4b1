/*
 * Drives the game from stage events and owns the change from one game state to the next. The
 * constructor only prepares settings; the work begins in create, once the object is on the stage,
 * because that is where the clock origin, the stage listeners and the first state are set up.
 * State changes take two phases: requestState records the wanted state in _requestedState, and
 * switchState later makes it _state. A frame flows through onEnterFrame into step and update,
 * where a pending switch is carried out before anything is updated, and then into draw.
 */
#include "tovrina/TovGame.h"
#include <cmath>
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/FocusEvent.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovState.h"
#include "tovrina/effects/postprocess/PostProcess.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/system/TovSplash.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"
#include "tovrina/system/frontEnds/PluginFrontEnd.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"
#include "tovrina/system/scaleModes/BaseScaleMode.h"

namespace tovrina {

using platform::events::Event;
using platform::events::FocusEvent;
using platform::events::listener;

TovGame::TovGame(int gameWidth, int gameHeight, const runtime::ClassInfo* initialState, double zoom,
                 int updateFramerate, int drawFramerate, bool skipSplash, bool startFullscreen)
    : postProcessLayer(std::make_shared<platform::display::Sprite>()), getTimer(&platform::Lib::getTimer) {
    // The flag is only stored here; create applies it, when there is a stage to work with.
    _startFullscreen = startFullscreen;
    _inputContainer = std::make_shared<platform::display::Sprite>();
    auto* stage = TovG::get_stage();
    // A size of 0 is replaced by the stage's, and stays 0 if there is no stage yet.
    if (gameWidth == 0) gameWidth = stage ? stage->get_stageWidth() : 0;
    if (gameHeight == 0) gameHeight = stage ? stage->get_stageHeight() : 0;
    TovG::init(this, gameWidth, gameHeight, zoom);
    TovG::set_updateFramerate(updateFramerate);
    TovG::set_drawFramerate(drawFramerate);
    _skipSplash = skipSplash;
    // One full step is credited in advance, so with a fixed timestep the first frame can update
    // the state before drawing it, even if hardly any time has passed.
    _accumulator = _stepMS;
    _initialState = initialState;
    addEventListener(Event::ADDED_TO_STAGE, listener(this, &TovGame::create));
}

TovGame::~TovGame() {
    // Only a stage that is still the platform's is alive to be told; at shutdown it goes with us.
    if (listenedStage_ && listenedStage_ == platform::Lib::stage()) {
        // These four removals mirror the listeners added in create. One added there must be
        // removed here too, or the stage would keep calling a destroyed object.
        listenedStage_->removeEventListener(FocusEvent::FOCUS_OUT, listener(this, &TovGame::onFocusLost));
        listenedStage_->removeEventListener(FocusEvent::FOCUS_IN, listener(this, &TovGame::onFocus));
        listenedStage_->removeEventListener(Event::ENTER_FRAME, listener(this, &TovGame::onEnterFrame));
        listenedStage_->removeEventListener(Event::RESIZE, listener(this, &TovGame::onResizeEvent));
    }
    if (TovG::game == this) TovG::game = nullptr;
}

// Runs once: it removes its own listener, so putting the object on a stage again does not start a
// second game. Without a stage it returns with the listener still in place, so a later event can
// do the work.
void TovGame::create(Event&) {
    auto* stage = get_stage();
    if (!stage) return;
    removeEventListener(Event::ADDED_TO_STAGE, listener(this, &TovGame::create));
    // The origin must be stored before getTicks is called, since getTicks subtracts it. _total
    // then starts near 0 and the first frame measures only the time since this point.
    _startTime = getTimer();
    _total = getTicks();
    TovG::set_fullscreen(_startFullscreen);
    stage->set_scaleMode(platform::display::StageScaleMode::NO_SCALE);
    stage->set_align(platform::display::StageAlign::TOP_LEFT);
    stage->set_frameRate(TovG::drawFramerate);
    addChild(_inputContainer);
    addChild(postProcessLayer);
    listenedStage_ = stage;
    stage->addEventListener(FocusEvent::FOCUS_OUT, listener(this, &TovGame::onFocusLost));
    stage->addEventListener(FocusEvent::FOCUS_IN, listener(this, &TovGame::onFocus));
    resetGame();
    // Called directly rather than left to update, which returns at once while there is no current
    // state and would never make the first switch.
    switchState();
    // Frame events are connected after the first state has been created, so the loop does not
    // start without one.
    stage->addEventListener(Event::ENTER_FRAME, listener(this, &TovGame::onEnterFrame));
    stage->addEventListener(Event::RESIZE, listener(this, &TovGame::onResizeEvent));
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
    // The platform's asset registry raises no "change" (assets are embedded and never reloaded), so
    // the graphics cache's onAssetsReload has no event to follow.
}

void TovGame::onEnterFrame(Event&) {
    ticks = getTicks();
    // The millisecond clock is a wrapping 32-bit count: the difference stays right across the wrap.
    _elapsedMS = runtime::subInt32(ticks, _total);
    // The clock is moved on before the pause checks below, so time spent paused is not charged to
    // the game. If the last paused frame came at 10000 ms and the next at 10017, the game sees 17
    // ms, not the whole pause.
    _total = ticks;
    if (_lostFocus && TovG::autoPause) return;
    // While paused, a frame goes through for a single requested step, which uses up the request,
    // or because a state switch is pending.
    if (TovG::vcr->paused) {
        if (TovG::vcr->stepRequested) TovG::vcr->stepRequested = false;
        else if (_state == _requestedState) return;
    }
    if (TovG::fixedTimestep) {
        // Time left over is carried to the next frame. With a step of 16 ms and an empty
        // accumulator, a 40 ms frame runs two steps and keeps 8 ms. The cap drops the excess after
        // a long stall, so the game slows down instead of running a burst of catch-up steps.
        _accumulator += _elapsedMS;
        if (_accumulator > _maxAccumulation) _accumulator = _maxAccumulation;
        while (_accumulator >= _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    draw();
}

void TovGame::step() {
    // A reset asked for through the flag waits until here, between updates. resetGame requests a
    // new state, and the update below switches to it if the current state is active and exists.
    if (_resetGame) {
        resetGame();
        _resetGame = false;
    }
    handleReplayRequests();
    update();
}

void TovGame::update() {
    // This test comes before the switch, so a requested state waits for as long as the current one
    // is inactive or does not exist.
    if (!_state || !_state->active || !_state->exists) return;
    if (_requestedState != _state) switchState();
    // Must come before the calls below, which are handed TovG::elapsed. Input is refreshed before
    // the state updates, so the state acts on this step's input.
    updateElapsed();
    TovG::signals->preUpdate.dispatch();
    updateInput();
    if (!postProcesses.empty() && postProcesses[0]) postProcesses[0]->update(TovG::elapsed);
    if (TovG::sound) TovG::sound->update(TovG::elapsed);
    TovG::plugins->update(TovG::elapsed);
    // The local copy keeps the state alive until its update returns, even if something it calls
    // replaces _state.
    std::shared_ptr<TovState> state = _state;
    state->tryUpdate(TovG::elapsed);
    TovG::cameras->update(TovG::elapsed);
    TovG::signals->postUpdate.dispatch();
    TovG::swipes.clear();  // a swipe is seen during the step that made it
    set_filters(filtersEnabled ? _filters : std::nullopt);
}

void TovGame::draw() {
    if (!_state || !_state->visible || !_state->exists) return;
    TovG::signals->preDraw.dispatch();
    if (TovG::renderTile) graphics::tile::TovTilesheet::_DRAWCALLS = 0;
    if (!postProcesses.empty() && postProcesses[0]) postProcesses[0]->capture();
    TovG::cameras->lock();
    TovG::plugins->draw();
    std::shared_ptr<TovState> state = _state;
    state->draw();
    if (TovG::renderTile) TovG::cameras->render();
    TovG::cameras->unlock();
    TovG::signals->postDraw.dispatch();
}

// The shared caches, cameras, inputs and sounds are cleared while the old state is still current,
// then that state is destroyed before the new one is created. _state is assigned before create
// runs, so code called from there finds the new state as the current one. A request made inside
// create is only recorded, and the next update handles it.
void TovGame::switchState() {
    TovG::bitmap->clearCache();
    TovG::cameras->reset();
    TovG::inputs->onStateSwitch();
    if (TovG::sound) TovG::sound->destroy();
    TovG::signals->stateSwitched.dispatch();
    if (_state) {
        auto old = _state;
        old->destroy();
    }
    _state = _requestedState;
    TovG::signals->preStateCreate.dispatch(_state);
    auto created = _state;
    created->create();
    if (_gameJustStarted) gameStart();
}

void TovGame::resetGame() {
    TovG::signals->preGameReset.dispatch();
    // The splash is shown once, before the first state, unless it was skipped; later resets go
    // straight to the initial state (the splash starts that one itself when it ends).
    if (!_skipSplash && !system::TovSplash::nextState) {
        system::TovSplash::nextState = _initialState;
        requestState(std::make_shared<system::TovSplash>());
        _skipSplash = true;
    } else {
        auto fresh = _initialState ? _initialState->create<TovState>() : nullptr;
        requestState(fresh ? fresh : std::make_shared<TovState>());
        // With the splash pending, the flag stays unset, so gameStarted is not dispatched for the
        // splash itself.
        if (!system::TovSplash::nextState) _gameJustStarted = true;
    }
    TovG::reset();
    TovG::signals->postGameReset.dispatch();
}

void TovGame::requestState(std::shared_ptr<TovState> next) {
    // A pending state that is replaced before it was ever made current is destroyed here, so that
    // whatever it acquired when it was built is released rather than left behind.
    auto dropped = _requestedState;
    _requestedState = std::move(next);
    // The current state is normally the last one requested, so it is spared here; switchState
    // destroys it. Requesting the same pending object twice leaves it alone as well.
    if (dropped && dropped != _state && dropped != _requestedState) dropped->destroy();
}

void TovGame::gameStart() {
    TovG::signals->gameStarted.dispatch();
    _gameJustStarted = false;
}

int TovGame::getTicks() { return runtime::subInt32(getTimer(), _startTime); }

void TovGame::updateElapsed() {
    if (TovG::fixedTimestep) {
        TovG::elapsed = TovG::timeScale * _stepSeconds;
    } else {
        TovG::elapsed = TovG::timeScale * (_elapsedMS / 1000);
        // The limit is scaled like the time itself. With a timeScale of 2 and a maxElapsed of 0.1,
        // a 500 ms frame gives 1.0 and is cut to 0.2.
        if (TovG::elapsed > TovG::maxElapsed * TovG::timeScale) TovG::elapsed = TovG::maxElapsed * TovG::timeScale;
    }
}

// Nothing records or plays input in this program.
void TovGame::handleReplayRequests() {}

void TovGame::updateInput() { TovG::inputs->update(); }

void TovGame::onFocusLost(Event&) {
    _lostFocus = true;
    TovG::signals->focusLost.dispatch();
    if (_state) _state->onFocusLost();
    if (TovG::autoPause) {
        // The lower rate applies only with autoPause, when onEnterFrame skips its work anyway;
        // onFocus restores the draw rate.
        if (auto* stage = get_stage()) stage->set_frameRate(focusLostFramerate);
        if (TovG::sound) TovG::sound->onFocusLost();
        TovG::inputs->onFocusLost();
    }
}

void TovGame::onFocus(Event&) {
    // The first focus event only sets this flag. The later ones undo what onFocusLost did.
    if (!_onFocusFiredOnce) {
        _onFocusFiredOnce = true;
        return;
    }
    _lostFocus = false;
    TovG::signals->focusGained.dispatch();
    if (_state) _state->onFocus();
    if (TovG::autoPause) {
        if (auto* stage = get_stage()) stage->set_frameRate(TovG::drawFramerate);
        if (TovG::sound) TovG::sound->onFocus();
        TovG::inputs->onFocus();
    }
}

void TovGame::onResize(Event*) {
    auto* stage = TovG::get_stage();
    int width = stage ? stage->get_stageWidth() : 0;
    int height = stage ? stage->get_stageHeight() : 0;
    if (TovG::renderTile) TovG::bitmap->onContext();
    resizeGame(width, height);
}

void TovGame::resizeGame(int width, int height) {
    // The scale mode measures first, so the state, the signal's listeners and the cameras are told
    // of the new size after it has been worked out.
    TovG::scaleMode->onMeasure(width, height);
    if (_state) _state->onResize(width, height);
    TovG::signals->gameResized.dispatch(width, height);
    TovG::cameras->resize();
    for (auto& pass : postProcesses) pass->rebuild();
}

}  // namespace tovrina
