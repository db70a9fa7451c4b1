/*
 * Holds the engine's global state and the operations on it. initStatics makes the defaults and the
 * front ends that need no game; init then takes the game object, size and zoom, picks the render
 * path and adds the input devices. reset restores the loop settings for a new game, and
 * destroyStatics takes everything down. The framerate, state switching, scale mode and
 * post-process calls go through the game pointer, so they need init first. Overlap queries run to
 * their end within the call, using the shared world bounds and divisions.
 */
#include "tovrina/TovG.h"
#include <cmath>
#include <algorithm>
#include <cstdlib>
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovState.h"
#include "tovrina/effects/postprocess/PostProcess.h"
#include "tovrina/input/gamepad/TovGamepadManager.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/TovSwipe.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/system/frontEnds/BitmapLogFrontEnd.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/frontEnds/ConsoleFrontEnd.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/PluginFrontEnd.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"
#include "tovrina/system/frontEnds/WatchFrontEnd.h"
#include "tovrina/system/TovQuadTree.h"
#include "tovrina/system/TovVersion.h"
#include "tovrina/system/debug/Window.h"
#include "tovrina/system/debug/log/LogStyle.h"
#include "tovrina/system/scaleModes/RatioScaleMode.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/util/TovCollision.h"
#include "tovrina/util/TovSave.h"
#include "tovrina/util/TovTimer.h"
#include "runtime/ClassRegistry.h"

namespace tovrina {

using namespace system::frontEnds;

// The loop settings here repeat the values in setLoopDefaults; change both together.
bool TovG::autoPause = true;
bool TovG::fixedTimestep = true;
double TovG::timeScale = 1;
int TovG::worldDivisions = 6;
std::shared_ptr<TovCamera> TovG::camera;
std::shared_ptr<system::TovVersion> TovG::VERSION;
TovGame* TovG::game = nullptr;
int TovG::updateFramerate = 0;
int TovG::drawFramerate = 0;
system::TovRenderMethod TovG::renderMethod = system::TovRenderMethod::DRAW_TILES;
bool TovG::renderBlit = false;
bool TovG::renderTile = false;
double TovG::elapsed = 0;
double TovG::maxElapsed = 0.1;
int TovG::width = 0;
int TovG::height = 0;
std::shared_ptr<system::scaleModes::BaseScaleMode> TovG::scaleMode;
std::shared_ptr<math::TovRect> TovG::worldBounds;
std::shared_ptr<util::TovSave> TovG::save;
std::shared_ptr<math::TovRandom> TovG::random;
std::shared_ptr<input::mouse::TovMouse> TovG::mouse;
std::vector<std::shared_ptr<input::TovSwipe>> TovG::swipes;
std::shared_ptr<input::keyboard::TovKeyboard> TovG::keys;
std::shared_ptr<input::gamepad::TovGamepadManager> TovG::gamepads;
std::shared_ptr<InputFrontEnd> TovG::inputs;
std::shared_ptr<ConsoleFrontEnd> TovG::console;
std::shared_ptr<LogFrontEnd> TovG::log;
std::shared_ptr<BitmapLogFrontEnd> TovG::bitmapLog;
std::shared_ptr<WatchFrontEnd> TovG::watch;
std::shared_ptr<DebuggerFrontEnd> TovG::debugger;
std::shared_ptr<VCRFrontEnd> TovG::vcr;
std::shared_ptr<BitmapFrontEnd> TovG::bitmap;
std::shared_ptr<CameraFrontEnd> TovG::cameras;
std::shared_ptr<PluginFrontEnd> TovG::plugins;
int TovG::initialWidth = 0;
int TovG::initialHeight = 0;
double TovG::initialZoom = 0;
std::shared_ptr<SoundFrontEnd> TovG::sound;
std::shared_ptr<SignalFrontEnd> TovG::signals;

namespace {

// The loop's settings as the program starts and as every game reset leaves them.
void setLoopDefaults() {
    // The framerates, screen size and zoom are left out on purpose of scope: a game reset keeps
    // them, and only initStatics clears them.
    TovG::timeScale = 1;
    TovG::elapsed = 0;
    TovG::maxElapsed = 0.1;
    TovG::autoPause = true;
    TovG::fixedTimestep = true;
    TovG::worldDivisions = 6;
}

// Drops the given statics, in the order given.
template <class... Static>
void drop(Static&... statics) {
    ((statics = nullptr), ...);
}

}  // namespace

// Leaves the keyboard, mouse, gamepads, plugins, vcr and sound to init; the mouse, for one, needs
// the game's input container.
void TovG::initStatics() {
    setLoopDefaults();
    initialZoom = 0;
    initialWidth = 0;
    initialHeight = 0;
    camera = nullptr;
    game = nullptr;
    updateFramerate = 0;
    drawFramerate = 0;
    renderBlit = false;
    renderTile = false;
    width = 0;
    height = 0;
    VERSION = std::make_shared<system::TovVersion>(4, 1, 1);
    scaleMode = std::make_shared<system::scaleModes::RatioScaleMode>();
    // Empty until reset sizes it from the logical screen.
    worldBounds = math::TovRect::get(0, 0, 0, 0);
    save = std::make_shared<util::TovSave>();
    random = std::make_shared<math::TovRandom>();  // unseeded: from the platform's random source
    swipes.clear();
    inputs = std::make_shared<InputFrontEnd>();
    system::debug::Window::WINDOW_AMOUNT = 0;
    system::debug::log::LogStyle::initStatics();
    console = std::make_shared<ConsoleFrontEnd>();
    log = std::make_shared<LogFrontEnd>();
    bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    watch = std::make_shared<WatchFrontEnd>();
    debugger = std::make_shared<DebuggerFrontEnd>();
    bitmap = std::make_shared<BitmapFrontEnd>();
    cameras = std::make_shared<CameraFrontEnd>();
    signals = std::make_shared<SignalFrontEnd>();
}

// Objects are destroyed first, while the other globals are still set, and the pointers are dropped
// afterwards. The null checks let this run before init or a second time.
void TovG::destroyStatics() {
    if (plugins)
        for (auto& plugin : plugins->list) plugin->destroy();
    if (inputs) inputs->destroy();
    if (cameras)
        for (auto& c : *cameras->list) c->destroy();
    drop(plugins, tweens::TovTween::manager, util::TovTimer::manager);
    drop(vcr, mouse, keys, gamepads, inputs, console, log, watch, debugger);
    swipes.clear();
    // Comes after the cameras are destroyed and before the front end that owns the cache is
    // dropped.
    if (bitmap) bitmap->clearCache();
    drop(bitmap, bitmapLog, camera, cameras);
    // A new empty list instead of null, so code that reads the default cameras still finds a list.
    TovCamera::defaultCameras = std::make_shared<TovCameraList>();
    if (sound) sound->destroy(true);
    // `game` is a plain pointer, so this only forgets the game object; the display list owns it.
    drop(sound, signals, VERSION, scaleMode, worldBounds, save, random, game);
}

void TovG::init(TovGame* gameObject, int w, int h, double zoom) {
    game = gameObject;
    // A negative size counts as its absolute value: -640 becomes 640.
    width = std::abs(w);
    height = std::abs(h);
    initRenderMethod();
    initialWidth = width;
    initialHeight = height;
    // Set before any camera is made with zoom 0, since such a camera takes its zoom from here.
    TovCamera::defaultZoom = zoom;
    initialZoom = zoom;
    auto* stage = get_stage();
    // Without a stage the scale mode measures 0 by 0; resizeGame can run the same measurement
    // later.
    scaleMode->onMeasure(stage ? stage->get_stageWidth() : 0, stage ? stage->get_stageHeight() : 0);
    keys = inputs->add(std::make_shared<input::keyboard::TovKeyboard>());
    set_mouse(inputs->add(std::make_shared<input::mouse::TovMouse>(game->_inputContainer)));
    gamepads = inputs->add(std::make_shared<input::gamepad::TovGamepadManager>());
    save->bind("tovrina");
    plugins = std::make_shared<PluginFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    sound = std::make_shared<SoundFrontEnd>();  // after the save is bound: it reads the volume
}

// Works on the existing objects instead of making new ones, so pointers to the random source,
// front ends and world bounds stay good across a game reset.
void TovG::reset() {
    random->resetInitialSeed();
    bitmap->clearCache();
    inputs->reset();
    if (sound) sound->destroy(true);
    setLoopDefaults();
    // The screen plus a margin of 10 on every side: 640 x 480 gives a rectangle at -10, -10 of 660
    // x 500, reaching to 650 and 490.
    worldBounds->set(-10, -10, width + 20, height + 20);
}

void TovG::initRenderMethod() {
    renderMethod = system::TovRenderMethod::DRAW_TILES;
    // Both flags are derived from `renderMethod`, so they must be worked out again whenever it
    // changes. With DRAW_TILES, `renderTile` is true and `renderBlit` false.
    renderBlit = renderMethod == system::TovRenderMethod::BLITTING;
    renderTile = renderMethod == system::TovRenderMethod::DRAW_TILES;
    TovObject::defaultPixelPerfectPosition = renderBlit;
}

int TovG::set_updateFramerate(int value) {
    updateFramerate = value;
    // Milliseconds per update step: 60 gives about 16.67 ms, and `_stepSeconds` about 0.0167.
    game->_stepMS = std::fabs(1000.0 / value);
    game->_stepSeconds = game->_stepMS / 1000;
    // The accumulation limit must hold at least one whole step, or the time gathered could never
    // reach one. set_drawFramerate repeats the check, so the two setters can be called in either
    // order.
    if (game->_stepMS > game->_maxAccumulation) game->_maxAccumulation = game->_stepMS;
    return value;
}

int TovG::set_drawFramerate(int value) {
    drawFramerate = std::abs(value);
    if (game->get_stage()) game->get_stage()->set_frameRate(drawFramerate);
    // Just under two drawn frames: 60 gives 2000 / 60 - 1, about 32.3 ms. With 20 updates a second
    // the step is 50 ms, so the next line raises the limit to 50.
    game->_maxAccumulation = 2000.0 / drawFramerate - 1;
    if (game->_stepMS > game->_maxAccumulation) game->_maxAccumulation = game->_stepMS;
    return value;
}

void TovG::switchState(std::shared_ptr<TovState> nextState) {
    // The current state can refuse the change by returning false from switchTo; with no current
    // state the request always goes through.
    if (!game->_state || game->_state->switchTo(nextState)) game->requestState(std::move(nextState));
}

void TovG::resetState() {
    if (!game->_state) return;
    const TovState& current = *game->_state;
    // typeid is applied to a reference to the object, so it yields the state's actual class and
    // not TovState.
    const runtime::ClassInfo* cls = runtime::ClassRegistry::classOf(std::type_index(typeid(current)));
    if (!cls) return;  // only registered state classes can be made again
    // Goes through switchState like any other change, so the current state can refuse its own
    // reset too.
    switchState(cls->create<TovState>());
}

// Only raises a flag for the game object, so the reset does not happen inside this call.
void TovG::resetGame() { game->_resetGame = true; }

void TovG::resizeGame(int w, int h) { scaleMode->onMeasure(w, h); }

void TovG::resizeWindow(int w, int h) {
    if (auto* stage = get_stage()) stage->resize(w, h);
}

bool TovG::get_fullscreen() {
    auto* stage = get_stage();
    if (!stage) return false;
    auto state = stage->get_displayState();
    // Either full-screen mode counts, although set_fullscreen asks only for FULL_SCREEN.
    return state == platform::display::StageDisplayState::FULL_SCREEN ||
           state == platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

bool TovG::set_fullscreen(bool value) {
    if (auto* stage = get_stage())
        stage->set_displayState(value ? platform::display::StageDisplayState::FULL_SCREEN
                                      : platform::display::StageDisplayState::NORMAL);
    // Returns the requested value even when there is no stage to change; get_fullscreen tells the
    // actual state.
    return value;
}

std::shared_ptr<system::scaleModes::BaseScaleMode> TovG::set_scaleMode(
    std::shared_ptr<system::scaleModes::BaseScaleMode> value) {
    scaleMode = value;
    // Runs the game's resize handling by hand, so the new mode takes effect without waiting for
    // the window to change size.
    game->onResize(nullptr);
    return value;
}

std::shared_ptr<input::mouse::TovMouse> TovG::set_mouse(std::shared_ptr<input::mouse::TovMouse> value) {
    if (!mouse) {
        mouse = inputs->add(std::move(value));
        return mouse;
    }
    auto replaced = inputs->replace(mouse, std::move(value));
    if (!replaced) return mouse;
    // `mouse` points at the replacement before the old one is destroyed, so code that runs during
    // destroy already finds the new mouse.
    auto old = std::move(mouse);
    mouse = replaced;
    old->destroy();
    return mouse;
}

platform::display::Stage* TovG::get_stage() {
    const auto& root = platform::Lib::current();
    // Null until there is a root that sits on a stage, so callers must check the result.
    return root ? root->get_stage() : nullptr;
}

std::shared_ptr<TovState> TovG::get_state() { return game ? game->_state : nullptr; }

void TovG::openURL(const std::string& url, const std::string& target) {
    // rfind limited to position 0 matches only at the start, so a scheme further along, such as
    // inside a query, does not count.
    bool hasScheme = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    platform::Lib::getURL((hasScheme ? "" : "http://") + url, target);
}

std::shared_ptr<effects::postprocess::PostProcess> TovG::addPostProcess(
    std::shared_ptr<effects::postprocess::PostProcess> postProcess) {
    auto& passes = game->postProcesses;
    // Passes form a chain in list order, each pointing to the next, so the former last pass must
    // now lead to the new one.
    if (!passes.empty()) passes.back()->set_to(postProcess.get());
    game->postProcessLayer->addChild(postProcess);
    passes.push_back(postProcess);
    return postProcess;
}

void TovG::removePostProcess(const std::shared_ptr<effects::postprocess::PostProcess>& postProcess) {
    auto& passes = game->postProcesses;
    auto it = std::find(passes.begin(), passes.end(), postProcess);
    if (it == passes.end()) return;
    passes.erase(it);
    // Closes the gap: removing B from A, B, C makes A point to C, while C keeps null as the end.
    chainPostProcesses();
    // The removed pass would otherwise still hold a plain pointer to its former successor.
    postProcess->set_to(nullptr);
    // The pass may already have been taken off the layer, so it is removed only if it is still a
    // child.
    if (game->postProcessLayer->getChildIndex(postProcess.get()) >= 0) game->postProcessLayer->removeChild(postProcess);
}

void TovG::chainPostProcesses() {
    auto& passes = game->postProcesses;
    if (passes.empty()) return;
    // With a single pass the loop does nothing and only the end of the chain is set.
    for (size_t i = 0; i + 1 < passes.size(); ++i) passes[i]->set_to(passes[i + 1].get());
    passes.back()->set_to(nullptr);
}

bool TovG::overlap(TovBasic* objectOrGroup1, TovBasic* objectOrGroup2,
                   std::function<void(TovObject*, TovObject*)> notifyCallback,
                   std::function<bool(TovObject*, TovObject*)> processCallback) {
    // Shares ownership of the current state, so it outlives the query even if a callback makes the
    // game let go of it.
    std::shared_ptr<TovState> state;
    if (!objectOrGroup1) {
        state = get_state();
        objectOrGroup1 = state.get();
    }
    // Comes after the null source is replaced, so passing the current state as the second object
    // also becomes a test against itself.
    if (objectOrGroup2 == objectOrGroup1) objectOrGroup2 = nullptr;
    // `divisions` is shared by all trees and is set before the root is made, so a change to
    // `worldDivisions` counts from the next query.
    system::TovQuadTree::divisions = worldDivisions;
    system::TovQuadTree* root =
        system::TovQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
    root->load(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), std::move(processCallback));
    // The result is kept in a local because the tree is destroyed before returning.
    bool result = root->execute();
    root->destroy();
    return result;
}

bool TovG::collide(TovBasic* objectOrGroup1, TovBasic* objectOrGroup2,
                   std::function<void(TovObject*, TovObject*)> notifyCallback) {
    // Null sources and an object tested against itself are handled as in overlap.
    return overlap(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), TovObject::separate);
}

bool TovG::pixelPerfectOverlap(TovSprite& sprite1, TovSprite& sprite2, int alphaTolerance, TovCamera* camera) {
    return util::TovCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

}  // namespace tovrina
