#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Sprite.h"
#include "tovrina/system/debug/TovDebuggerLayout.h"
#include "tovrina/system/debug/watch/WatchRow.h"
#include "tovrina/util/TovHorizontalAlign.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display
namespace platform::text {
class TextField;
}
namespace tovrina::system::ui {
class TovSystemButton;
}
namespace tovrina::system::debug::log {
class Log;
}
namespace tovrina::system::debug::watch {
class Watch;
class Tracker;
}  // namespace tovrina::system::debug::watch
namespace tovrina::system::debug::stats {
class Stats;
}
namespace tovrina::system::debug::console {
class Console;
}

namespace tovrina::system::debug {

class Window;

// The debugger's overlay, in stage pixels: a bar along the top (the engine's logo and version, then
// buttons in three groups: left, centre, right) and the log, watch, statistics and console windows,
// arranged by a layout within the stage below the bar. The four windows cannot be closed, so each
// keeps its visibility in the save record; the bar's first four buttons show and hide them. Tracker
// windows can be closed and are taken away when they are.
class TovDebugger : public platform::display::Sprite {
public:
    static constexpr int GUTTER = 2;
    static constexpr int BUTTON_GAP = 5;
    // What a tracker shows now; nothing once its object is gone, which closes the tracker.
    using TrackerRows = std::function<std::optional<std::vector<watch::WatchRow>>()>;

    TovDebugger(int stageWidth, int stageHeight);
    ~TovDebugger() override;

    std::shared_ptr<log::Log> log;
    std::shared_ptr<watch::Watch> watch;
    std::shared_ptr<stats::Stats> stats;
    std::shared_ptr<console::Console> console;
    // The window toggles, the first buttons of the left group.
    std::shared_ptr<ui::TovSystemButton> logButton, watchButton, statsButton, consoleButton;

    std::shared_ptr<ui::TovSystemButton> addButton(util::TovHorizontalAlign alignment,
                                                   std::shared_ptr<platform::display::BitmapData> icon,
                                                   std::function<void()> upHandler, bool toggleMode = false,
                                                   bool updateLayout = true);
    // Destroys the button and takes it off the bar.
    void removeButton(const ui::TovSystemButton* button, bool updateLayout = true);
    void updateButtonLayout();

    TovDebuggerLayout get_layout() const { return layout_; }
    void setLayout(TovDebuggerLayout layout);
    void resetLayout() { setLayout(layout_); }
    // The stage's new size: the bar, the windows' bounds and the layout follow.
    void onResize(int stageWidth, int stageHeight);

    // A closable tracker window placed below the others, fed by `rows` every frame.
    std::shared_ptr<watch::Tracker> addTracker(const std::string& title, TrackerRows rows);
    std::vector<std::shared_ptr<watch::Tracker>> trackers() const;
    // Refreshes the trackers; closed ones and those whose object is gone leave the overlay.
    void updateTrackers();

    // Lets go of every window and button (they stop listening to the stage).
    void destroy();

private:
    std::vector<std::shared_ptr<ui::TovSystemButton>>& group(util::TovHorizontalAlign alignment);
    std::shared_ptr<ui::TovSystemButton> windowButton(std::shared_ptr<platform::display::BitmapData> icon,
                                                      Window& window);
    platform::geom::Rectangle windowBounds() const;

    struct TrackerEntry {
        std::shared_ptr<watch::Tracker> window;
        TrackerRows rows;
    };

    int stageWidth_ = 0, stageHeight_ = 0;
    TovDebuggerLayout layout_ = TovDebuggerLayout::STANDARD;
    std::shared_ptr<platform::display::Sprite> topBar_;
    std::shared_ptr<platform::display::Bitmap> barBackground_;
    std::shared_ptr<platform::text::TextField> versionText_;
    std::vector<std::shared_ptr<ui::TovSystemButton>> left_, center_, right_;
    std::vector<TrackerEntry> trackers_;
};

}  // namespace tovrina::system::debug
