/*
 * Builds and arranges the debugger overlay: a top bar with version text and buttons, four fixed
 * windows below it, and a changing list of tracker windows. Stage size is the shared input:
 * onResize stores it, refreshes the windows' bounds, places the buttons and then lays the windows
 * out. Buttons live in three alignment groups that updateButtonLayout positions from icon widths.
 * Trackers pull their rows through a callback each time updateTrackers runs, and leave the list
 * once closed or out of rows.
 */
#include "tovrina/system/debug/TovDebugger.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "tovrina/TovG.h"
#include "tovrina/system/TovVersion.h"
#include "tovrina/system/debug/DebuggerUtil.h"
#include "tovrina/system/debug/GraphicConsole.h"
#include "tovrina/system/debug/GraphicLog.h"
#include "tovrina/system/debug/GraphicStats.h"
#include "tovrina/system/debug/GraphicTovrina.h"
#include "tovrina/system/debug/GraphicWatch.h"
#include "tovrina/system/debug/console/Console.h"
#include "tovrina/system/debug/log/Log.h"
#include "tovrina/system/debug/stats/Stats.h"
#include "tovrina/system/debug/watch/Tracker.h"
#include "tovrina/system/debug/watch/Watch.h"
#include "tovrina/system/ui/TovSystemButton.h"

namespace tovrina::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::geom::Rectangle;
using ui::TovSystemButton;
using util::TovHorizontalAlign;

namespace {

// The bar is as tall as a window's header; the window bounds and every layout start from this
// height.
constexpr int BAR_HEIGHT = Window::HEADER_HEIGHT;
constexpr int CONSOLE_HEIGHT = 35;
constexpr int STATS_WIDTH = 150, STATS_HEIGHT = 55;
constexpr int TRACKER_WIDTH = 200, TRACKER_HEIGHT = 80, TRACKER_STEP = 15;

// Rounds an already divided value down, towards minus infinity, so -0.5 gives -1 where a plain
// cast would give 0.
int floorDiv(double v) { return static_cast<int>(std::floor(v)); }

}  // namespace

TovDebugger::TovDebugger(int stageWidth, int stageHeight)
    : stageWidth_(stageWidth), stageHeight_(stageHeight), topBar_(std::make_shared<platform::display::Sprite>()) {
    // Uses the stage size set in the initialiser list. The windows are made with size 0 because
    // the layout run at the end of the constructor sizes them.
    const Rectangle bounds = windowBounds();
    log = std::make_shared<log::Log>("log", std::make_shared<GraphicLog>(0, 0), 0, 0, true, bounds);
    watch = std::make_shared<watch::Watch>("watch", std::make_shared<GraphicWatch>(0, 0), 0, 0, true, bounds);
    stats = std::make_shared<stats::Stats>("stats", std::make_shared<GraphicStats>(0, 0), 0, 0, true, bounds);
    console = std::make_shared<console::Console>("console", std::make_shared<GraphicConsole>(0, 0), 0, 0, true, bounds);
    for (auto* window : std::initializer_list<Window*>{log.get(), watch.get(), stats.get(), console.get()})
        addChild(window->shared_from_this());

    // One pixel wide and stretched by onResize, where a scale of 800 covers an 800 pixel stage
    // without a new bitmap.
    barBackground_ = std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, BAR_HEIGHT, true, Window::HEADER_COLOR));
    topBar_->addChild(barBackground_);
    auto logo = std::make_shared<Bitmap>(DebuggerUtil::fixSize(std::make_shared<GraphicTovrina>(0, 0)));
    logo->set_x(GUTTER);
    logo->set_y(1);
    topBar_->addChild(logo);
    versionText_ = DebuggerUtil::createTextField(GUTTER + 14, -1);
    versionText_->set_alpha(Window::HEADER_ALPHA);
    versionText_->set_text(TovG::VERSION ? TovG::VERSION->toString() : std::string());
    topBar_->addChild(versionText_);
    // Added after the four windows, so the bar is drawn above them.
    addChild(topBar_);

    // The version text must exist by now, since each added button triggers a layout that starts
    // the left group at the text's right end. Each button gets its own icon instance, separate
    // from the window's.
    logButton = windowButton(std::make_shared<GraphicLog>(0, 0), *log);
    watchButton = windowButton(std::make_shared<GraphicWatch>(0, 0), *watch);
    statsButton = windowButton(std::make_shared<GraphicStats>(0, 0), *stats);
    consoleButton = windowButton(std::make_shared<GraphicConsole>(0, 0), *console);
    // Comes last because it touches the windows, the bar background and the button groups.
    onResize(stageWidth, stageHeight);
}

TovDebugger::~TovDebugger() = default;

// Links a window and its button both ways. The click handler holds the window by reference, so the
// window must outlive any click on the button.
std::shared_ptr<TovSystemButton> TovDebugger::windowButton(std::shared_ptr<BitmapData> icon, Window& window) {
    auto button = addButton(
        TovHorizontalAlign::LEFT, std::move(icon), [&window] { window.toggleVisible(); }, true);
    // The toggled look is the inverse of visibility: a hidden window has a toggled button.
    button->set_toggled(!window.get_visible());
    window.toggleButton = button;
    return button;
}

Rectangle TovDebugger::windowBounds() const {
    // The area below the bar; on a stage shorter than the bar the height stops at 0 rather than
    // going negative.
    return Rectangle(0, BAR_HEIGHT, stageWidth_, std::max(0, stageHeight_ - BAR_HEIGHT));
}

std::vector<std::shared_ptr<TovSystemButton>>& TovDebugger::group(TovHorizontalAlign alignment) {
    switch (alignment) {
        case TovHorizontalAlign::CENTER: return center_;
        case TovHorizontalAlign::RIGHT: return right_;
        default: return left_;
    }
}

std::shared_ptr<TovSystemButton> TovDebugger::addButton(TovHorizontalAlign alignment, std::shared_ptr<BitmapData> icon,
                                                        std::function<void()> upHandler, bool toggleMode,
                                                        bool updateLayout) {
    auto button = std::make_shared<TovSystemButton>(std::move(icon), std::move(upHandler), toggleMode);
    group(alignment).push_back(button);
    topBar_->addChild(button);
    if (updateLayout) updateButtonLayout();
    return button;
}

// Finds the button by address, so a pointer that matches nothing removes nothing, though the
// layout still runs when asked for. With updateLayout false, several buttons can be removed before
// one layout pass.
void TovDebugger::removeButton(const TovSystemButton* button, bool updateLayout) {
    for (auto* list : {&left_, &center_, &right_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const auto& b) { return b.get() == button; });
        if (it == list->end()) continue;
        // This copy keeps the button alive after the erase, as the list may have held the last
        // reference besides the bar's.
        auto removed = *it;
        list->erase(it);
        topBar_->removeChild(removed);
        removed->destroy();
    }
    if (updateLayout) updateButtonLayout();
}

// Places the three groups independently, without checking whether they overlap on a narrow stage.
void TovDebugger::updateButtonLayout() {
    auto widthOf = [](const std::vector<std::shared_ptr<TovSystemButton>>& list) {
        double total = 0;
        for (const auto& b : list) {
            const auto& data = b->_icon ? b->_icon->get_bitmapData() : nullptr;
            // Every button brings a trailing gap, and the last one is taken off on return: three
            // icons 11 wide give 33 plus two gaps. A button without an icon counts as zero wide.
            total += (data ? data->get_width() : 0) + BUTTON_GAP;
        }
        return list.empty() ? 0 : total - BUTTON_GAP;
    };
    auto place = [](const std::vector<std::shared_ptr<TovSystemButton>>& list, double x) {
        for (const auto& b : list) {
            const auto& data = b->_icon ? b->_icon->get_bitmapData() : nullptr;
            b->set_x(x);
            // Centres the icon vertically in the bar, rounded down to a whole pixel.
            b->set_y(std::floor((BAR_HEIGHT - (data ? data->get_height() : 0)) / 2.0));
            x += (data ? data->get_width() : 0) + BUTTON_GAP;
        }
    };
    place(left_, std::floor(versionText_->get_x() + versionText_->get_width() + 2 * BUTTON_GAP));
    place(center_, std::floor((stageWidth_ - widthOf(center_)) / 2));
    // Starts far enough left for the group to end one gap before the stage's edge.
    place(right_, stageWidth_ - BUTTON_GAP - widthOf(right_));
}

void TovDebugger::onResize(int stageWidth, int stageHeight) {
    stageWidth_ = stageWidth;
    stageHeight_ = stageHeight;
    barBackground_->set_scaleX(stageWidth_);
    // Computed after the new size is stored, and given to the windows before the layout moves
    // them.
    const Rectangle bounds = windowBounds();
    for (auto* window : std::initializer_list<Window*>{log.get(), watch.get(), stats.get(), console.get()})
        window->updateBounds(bounds);
    // Trackers get the new bounds here but no new position from setLayout, which handles just the
    // four fixed windows.
    for (auto& entry : trackers_) entry.window->updateBounds(bounds);
    updateButtonLayout();
    resetLayout();
}

// Every layout keeps a gutter of GUTTER pixels along the stage's edges and between the windows.
// STANDARD: the console across the bottom, the log (left) and the watch (right) side by side above
// it, each half the width and a quarter of the stage's height; the statistics in the top right
// corner. MICRO: the same with log and watch a quarter of the width and a sixth of the height.
// BIG: log and watch a third of the height. TOP: the console right below the bar, log and watch below
// it, the statistics in the bottom right corner. LEFT and RIGHT: log above watch in a column a third
// of the width along that edge, sharing the height above the console; the statistics in the
// opposite top corner.
void TovDebugger::setLayout(TovDebuggerLayout layout) {
    layout_ = layout;
    const int W = stageWidth_, H = stageHeight_, G = GUTTER;
    const int top = BAR_HEIGHT + G;
    // Three gutters are taken off: one at each edge and one between the two windows.
    const int halfWidth = floorDiv((W - 3 * G) / 2.0);
    // These starting values suit a console at the bottom and statistics at the top right; the
    // cases below change what differs.
    int consoleY = H - CONSOLE_HEIGHT - G;
    int statsX = W - G - STATS_WIDTH, statsY = top;
    int logX = G, logY = 0, logW = halfWidth, logH = 0;
    int watchX = 0, watchY = 0, watchW = halfWidth, watchH = 0;
    switch (layout) {
        case TovDebuggerLayout::STANDARD:
        case TovDebuggerLayout::MICRO:
        case TovDebuggerLayout::BIG: {
            const bool micro = layout == TovDebuggerLayout::MICRO;
            logW = watchW = micro ? floorDiv((W - 3 * G) / 4.0) : halfWidth;
            // A stage 600 high gives 150 for STANDARD, 100 for MICRO and 200 for BIG.
            logH = watchH = floorDiv(H / (micro ? 6.0 : layout == TovDebuggerLayout::BIG ? 3.0 : 4.0));
            // Measured upwards from the console: at 600 high in STANDARD, the console starts at
            // 565 - G and both windows at 415 - 2G.
            logY = watchY = consoleY - G - logH;
            watchX = W - G - watchW;
            break;
        }
        case TovDebuggerLayout::TOP:
            consoleY = top;
            logH = watchH = floorDiv(H / 4.0);
            logY = watchY = top + CONSOLE_HEIGHT + G;
            watchX = W - G - watchW;
            statsY = H - G - STATS_HEIGHT;
            break;
        case TovDebuggerLayout::LEFT:
        case TovDebuggerLayout::RIGHT: {
            const int column = floorDiv(W / 3.0);
            // The height between the top gutter and the gutter above the console, still including
            // the gutter between log and watch.
            const int shared = consoleY - G - top;
            logW = watchW = column;
            logH = floorDiv((shared - G) / 2.0);
            // The watch takes the remainder, so no pixel is lost to rounding: 301 splits into 150
            // for the log and 151 for the watch.
            watchH = shared - G - logH;
            logX = watchX = layout == TovDebuggerLayout::LEFT ? G : W - G - column;
            logY = top;
            watchY = top + logH + G;
            if (layout == TovDebuggerLayout::RIGHT) statsX = G;
            break;
        }
    }
    console->resize(W - 2 * G, CONSOLE_HEIGHT);
    console->reposition(G, consoleY);
    log->resize(logW, logH);
    log->reposition(logX, logY);
    watch->resize(watchW, watchH);
    watch->reposition(watchX, watchY);
    stats->resize(STATS_WIDTH, STATS_HEIGHT);
    stats->reposition(statsX, statsY);
}

std::shared_ptr<watch::Tracker> TovDebugger::addTracker(const std::string& title, TrackerRows rows) {
    const int n = static_cast<int>(trackers_.size());
    auto tracker =
        std::make_shared<watch::Tracker>(title, nullptr, TRACKER_WIDTH, TRACKER_HEIGHT, true, windowBounds(), true);
    addChild(tracker);
    // Cascades by the number of trackers currently listed: with two open, the third is shifted 30
    // pixels right and down. After a removal, an offset can be used again.
    tracker->reposition(GUTTER + TRACKER_STEP * n, BAR_HEIGHT + GUTTER + TRACKER_STEP * n);
    trackers_.push_back({tracker, std::move(rows)});
    // Fills the new window at once. If its callback already yields no value, the tracker is closed
    // and unlisted here, yet it is still returned.
    updateTrackers();
    return tracker;
}

std::vector<std::shared_ptr<watch::Tracker>> TovDebugger::trackers() const {
    std::vector<std::shared_ptr<watch::Tracker>> out;
    for (const auto& entry : trackers_) out.push_back(entry.window);
    return out;
}

void TovDebugger::updateTrackers() {
    // The index advances only for entries that stay; after an erase the next entry has moved into
    // position i.
    for (size_t i = 0; i < trackers_.size();) {
        auto& entry = trackers_[i];
        // A destroyed window counts as having no rows, and its callback is not called. A present
        // but empty result is different and keeps the window open.
        auto rows = entry.window->isDestroyed() ? std::nullopt : entry.rows();
        if (rows) {
            entry.window->showRows(*rows);
            ++i;
            continue;
        }
        if (!entry.window->isDestroyed()) entry.window->close();
        removeChild(entry.window);
        trackers_.erase(trackers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Destroys the trackers, windows and buttons, and empties the tracker and button lists; the
// pointers to the four fixed windows stay set.
void TovDebugger::destroy() {
    for (auto& entry : trackers_) entry.window->destroy();
    trackers_.clear();
    for (auto* window : std::initializer_list<Window*>{log.get(), watch.get(), stats.get(), console.get()})
        if (window) window->destroy();
    for (auto* list : {&left_, &center_, &right_}) {
        for (auto& b : *list) b->destroy();
        list->clear();
    }
}

}  // namespace tovrina::system::debug
