#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/ui/Mouse.h"
#include "runtime/ClassRegistry.h"
#include "tovrina/TovG.h"
#include "tovrina/TovGame.h"
#include "tovrina/graphics/tile/TovTilesheet.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/system/debug/GraphicDrawDebug.h"
#include "tovrina/system/debug/TovDebugger.h"
#include "tovrina/system/debug/console/Console.h"
#include "tovrina/system/debug/log/Log.h"
#include "tovrina/system/debug/stats/Stats.h"
#include "tovrina/system/debug/watch/Tracker.h"
#include "tovrina/system/debug/watch/TrackerProfile.h"
#include "tovrina/system/debug/watch/Watch.h"
#include "tovrina/system/frontEnds/ConsoleFrontEnd.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/SignalFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"
#include "tovrina/system/frontEnds/WatchFrontEnd.h"
#include "tovrina/system/ui/TovSystemButton.h"

namespace tovrina::system::frontEnds {

using platform::events::Event;
using platform::events::KeyboardEvent;
using platform::events::listener;
using util::TovListener;

namespace {

bool mouseUsesSystemCursor() { return TovG::mouse && TovG::mouse->useSystemCursor; }

}  // namespace

DebuggerFrontEnd::~DebuggerFrontEnd() {
    listenToSignals(false);
    if (listenedStage_ && listenedStage_ == platform::Lib::stage())
        listenedStage_->removeEventListener(KeyboardEvent::KEY_DOWN, listener(this, &DebuggerFrontEnd::onKeyDown));
    if (game_ && TovG::game == game_)
        game_->removeEventListener(Event::ADDED_TO_STAGE, listener(this, &DebuggerFrontEnd::onAddedToStage));
    if (overlay_) {
        overlay_->destroy();
        if (auto* parent = overlay_->get_parent()) parent->removeChild(overlay_.get());
    }
}

void DebuggerFrontEnd::attach(TovGame* game) {
    game_ = game;
    // A stage that is no longer the platform's took our listener along.
    if (listenedStage_ != platform::Lib::stage()) listenedStage_ = nullptr;
    if (!game_) return;
    if (game_->get_stage()) {
        Event event(Event::ADDED_TO_STAGE);
        onAddedToStage(event);
    } else {
        game_->addEventListener(Event::ADDED_TO_STAGE, listener(this, &DebuggerFrontEnd::onAddedToStage));
    }
}

void DebuggerFrontEnd::onAddedToStage(Event&) {
    auto* stage = game_ ? game_->get_stage() : nullptr;
    if (!stage || listenedStage_) return;
    game_->removeEventListener(Event::ADDED_TO_STAGE, listener(this, &DebuggerFrontEnd::onAddedToStage));
    listenedStage_ = stage;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, listener(this, &DebuggerFrontEnd::onKeyDown));
}

void DebuggerFrontEnd::onKeyDown(KeyboardEvent& event) {
    if (std::find(toggleKeys.begin(), toggleKeys.end(), event.keyCode) != toggleKeys.end()) set_visible(!visible);
}

std::shared_ptr<debug::TovDebugger> DebuggerFrontEnd::overlay() {
    if (overlay_) return overlay_;
    auto* stage = game_ ? game_->get_stage() : nullptr;
    if (!stage || game_ != TovG::game) return nullptr;
    overlay_ = std::make_shared<debug::TovDebugger>(stage->get_stageWidth(), stage->get_stageHeight());
    overlay_->set_visible(visible);
    // In front of the cameras, under the cursor.
    int below = game_->_inputContainer ? game_->getChildIndex(game_->_inputContainer) : -1;
    if (below >= 0) game_->addChildAt(overlay_, below);
    else game_->addChild(overlay_);
    placeOverlay();
    if (layout_) overlay_->setLayout(*layout_);

    auto* console = overlay_->console.get();
    console->ignoredKeys = toggleKeys;
    console->onCommand = [](const std::string& line) {
        if (TovG::console) TovG::console->runCommand(line);
    };
    console->candidates = [] { return TovG::console ? TovG::console->commandNames() : std::vector<std::string>(); };
    console->onFocusChanged = [](bool focused) {
        if (!TovG::console || !TovG::console->autoPause || !TovG::vcr) return;
        if (focused) TovG::vcr->pause();
        else TovG::vcr->resume();
    };
    auto drawDebugButton = overlay_->addButton(
        util::TovHorizontalAlign::LEFT, std::make_shared<debug::GraphicDrawDebug>(0, 0),
        [this] { set_drawDebug(!drawDebug); }, true);
    drawDebugButton->set_toggled(!drawDebug);
    listenToSignals(true);
    update();
    return overlay_;
}

void DebuggerFrontEnd::placeOverlay() {
    // The game object may be moved to centre the picture; the overlay covers the stage all the same.
    if (!overlay_ || !game_) return;
    overlay_->set_x(-game_->get_x());
    overlay_->set_y(-game_->get_y());
}

void DebuggerFrontEnd::onGameResized(int width, int height) {
    if (!overlay_) return;
    placeOverlay();
    overlay_->onResize(width, height);
}

void DebuggerFrontEnd::listenToSignals(bool add) {
    if (add == listeningToSignals_ || !TovG::signals) return;
    listeningToSignals_ = add;
    auto& s = *TovG::signals;
    const std::pair<util::TovSignal0*, TovListener<>> listeners[] = {
        {&s.preUpdate, TovListener<>::bind(this, &DebuggerFrontEnd::onPreUpdate)},
        {&s.postUpdate, TovListener<>::bind(this, &DebuggerFrontEnd::onPostUpdate)},
        {&s.preDraw, TovListener<>::bind(this, &DebuggerFrontEnd::onPreDraw)},
        {&s.postDraw, TovListener<>::bind(this, &DebuggerFrontEnd::onPostDraw)},
    };
    for (const auto& [signal, l] : listeners) {
        if (add) signal->add(l);
        else signal->remove(l);
    }
    auto resized = util::TovListener<int, int>::bind(this, &DebuggerFrontEnd::onGameResized);
    if (add) s.gameResized.add(resized);
    else s.gameResized.remove(resized);
}

void DebuggerFrontEnd::onPreUpdate() {
    if (overlay_) overlay_->stats->updateStarted(platform::Lib::getTimer());
}

void DebuggerFrontEnd::onPostUpdate() {
    if (!overlay_) return;
    overlay_->stats->updateEnded(platform::Lib::getTimer());
    update();
}

void DebuggerFrontEnd::onPreDraw() {
    if (overlay_) overlay_->stats->drawStarted(platform::Lib::getTimer());
}

void DebuggerFrontEnd::onPostDraw() {
    if (overlay_) overlay_->stats->drawEnded(platform::Lib::getTimer(), graphics::tile::TovTilesheet::_DRAWCALLS);
}

void DebuggerFrontEnd::setLayout(debug::TovDebuggerLayout layout) {
    layout_ = layout;
    if (overlay_) overlay_->setLayout(layout);
}

void DebuggerFrontEnd::resetLayout() {
    if (overlay_) overlay_->resetLayout();
}

std::shared_ptr<ui::TovSystemButton> DebuggerFrontEnd::addButton(util::TovHorizontalAlign alignment,
                                                                 std::shared_ptr<platform::display::BitmapData> icon,
                                                                 std::function<void()> upHandler, bool toggleMode,
                                                                 bool updateLayout) {
    auto built = overlay();
    return built ? built->addButton(alignment, std::move(icon), std::move(upHandler), toggleMode, updateLayout)
                 : nullptr;
}

void DebuggerFrontEnd::removeButton(const ui::TovSystemButton* button, bool updateLayout) {
    if (overlay_ && button) overlay_->removeButton(button, updateLayout);
}

void DebuggerFrontEnd::addTrackerProfile(std::shared_ptr<debug::watch::TrackerProfile> profile) {
    if (profile) trackerProfiles.push_back(std::move(profile));
}

std::shared_ptr<debug::watch::Tracker> DebuggerFrontEnd::openTracker(std::type_index type, const std::string& title,
                                                                     const FieldReader& read) {
    auto profileOf = [this](std::type_index t) -> std::shared_ptr<debug::watch::TrackerProfile> {
        for (auto it = trackerProfiles.rbegin(); it != trackerProfiles.rend(); ++it)
            if ((*it)->objectClass && (*it)->objectClass->type() == t) return *it;
        return nullptr;
    };
    auto profile = profileOf(type);
    if (!profile) {
        if (TovG::log) TovG::log->error("Could not find a tracker profile for objects of class '" + title + "'.");
        return nullptr;
    }
    // The extensions' fields first, then the profile's own; each name once.
    std::vector<std::string> names;
    auto addNames = [&names](const debug::watch::TrackerProfile& p) {
        if (!p.variables) return;
        for (const auto& n : *p.variables)
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    };
    if (profile->extensions)
        for (const auto* cls : *profile->extensions)
            if (cls)
                if (auto extension = profileOf(cls->type())) addNames(*extension);
    addNames(*profile);

    auto built = overlay();
    if (!built) return nullptr;
    return built->addTracker(title, [names, read]() -> std::optional<std::vector<debug::watch::WatchRow>> {
        std::vector<debug::watch::WatchRow> rows;
        for (const auto& name : names) {
            auto value = read(name);
            if (!value) return std::nullopt;  // the object is gone
            rows.push_back({name, *value ? WatchFrontEnd::numberText(**value) : std::string("?")});
        }
        return rows;
    });
}

bool DebuggerFrontEnd::set_drawDebug(bool value) {
    if (drawDebug != value) {
        drawDebug = value;
        drawDebugChanged.dispatch();
    }
    return value;
}

bool DebuggerFrontEnd::set_visible(bool value) {
    if (visible == value) return value;
    visible = value;
    if (auto built = overlay()) {
        built->set_visible(value);
        if (!value) built->console->setFocus(false);
    }
    if (!mouseUsesSystemCursor()) {
        if (value) platform::ui::Mouse::show();
        else platform::ui::Mouse::hide();
    }
    visibilityChanged.dispatch();
    return value;
}

void DebuggerFrontEnd::update() {
    if (!overlay_) return;
    if (TovG::log) overlay_->log->showEntries(TovG::log->entries, TovG::log->version);
    if (TovG::watch) overlay_->watch->showRows(TovG::watch->rows());
    overlay_->updateTrackers();
    overlay_->console->layOut();
}

}  // namespace tovrina::system::frontEnds
