#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "runtime/FieldRegistry.h"
#include "tovrina/system/debug/TovDebuggerLayout.h"
#include "tovrina/system/debug/watch/WatchRow.h"
#include "tovrina/system/frontEnds/SimpleClassName.h"
#include "tovrina/util/TovHorizontalAlign.h"
#include "tovrina/util/TovSignal0.h"

namespace platform::display {
class BitmapData;
class Stage;
}  // namespace platform::display
namespace platform::events {
class Event;
class KeyboardEvent;
}  // namespace platform::events
namespace tovrina {
class TovGame;
}
namespace tovrina::system::debug {
class TovDebugger;
}
namespace tovrina::system::debug::watch {
class TrackerProfile;
class Tracker;
}  // namespace tovrina::system::debug::watch
namespace tovrina::system::ui {
class TovSystemButton;
}

namespace tovrina::system::frontEnds {

// The debugger as game code sees it (TovG::debugger). One of `toggleKeys` pressed on the stage shows
// or hides the overlay (debug::TovDebugger), which is built over the game the first time it is needed
// and put in front of the cameras, below the cursor. While the overlay is shown the platform's
// cursor is shown too (unless the mouse uses it anyway). Every frame the overlay's windows show
// what the log, watch and trackers hold, and the statistics window measures the frame.
class DebuggerFrontEnd {
public:
    DebuggerFrontEnd() = default;
    DebuggerFrontEnd(const DebuggerFrontEnd&) = delete;
    DebuggerFrontEnd& operator=(const DebuggerFrontEnd&) = delete;
    ~DebuggerFrontEnd();

    int precision = 3;                      // decimals of numbers in debug strings
    std::vector<int> toggleKeys{192, 220};  // GRAVEACCENT, BACKSLASH
    bool drawDebug = false;                 // write through set_drawDebug
    util::TovSignal0 drawDebugChanged;
    util::TovSignal0 visibilityChanged;
    bool visible = false;  // write through set_visible
    std::vector<std::shared_ptr<debug::watch::TrackerProfile>> trackerProfiles;

    // Listens for the toggle keys once the game object is on the stage (called as the engine starts).
    void attach(TovGame* game);

    void setLayout(debug::TovDebuggerLayout layout);
    void resetLayout();
    // A button on the overlay's bar; null while the game is not on a stage.
    std::shared_ptr<ui::TovSystemButton> addButton(util::TovHorizontalAlign alignment,
                                                   std::shared_ptr<platform::display::BitmapData> icon,
                                                   std::function<void()> upHandler, bool toggleMode = false,
                                                   bool updateLayout = true);
    void removeButton(const ui::TovSystemButton* button, bool updateLayout = true);
    // Opens a tracker window for the object: the numeric fields its class's profile names, refreshed
    // every frame; the window closes when the object is gone. Without a profile for the object's
    // class the log says so and nothing opens. The title defaults to the class's name.
    template <class T>
    std::shared_ptr<debug::watch::Tracker> track(const std::shared_ptr<T>& object,
                                                 const std::string& windowTitle = "") {
        if (!object) return nullptr;
        const std::type_info& type = typeid(*object);
        std::weak_ptr<T> weak = object;
        auto read = [weak](const std::string& field) -> std::optional<std::optional<double>> {
            auto held = weak.lock();
            if (!held) return std::nullopt;
            return runtime::FieldRegistry::get(held.get(), field);
        };
        return openTracker(std::type_index(type), windowTitle.empty() ? simpleClassName(type) : windowTitle, read);
    }
    void addTrackerProfile(std::shared_ptr<debug::watch::TrackerProfile> profile);

    bool set_drawDebug(bool value);
    bool set_visible(bool value);

    // The overlay, built now if it was not yet; null while the game is not on a stage.
    std::shared_ptr<debug::TovDebugger> overlay();
    // The overlay if it was built.
    const std::shared_ptr<debug::TovDebugger>& builtOverlay() const { return overlay_; }

    void onKeyDown(platform::events::KeyboardEvent& event);
    // What the windows show, refreshed after every update of the game.
    void update();

private:
    // Reads one field of the tracked object: nothing once the object is gone, an empty value for a
    // field it does not have.
    using FieldReader = std::function<std::optional<std::optional<double>>(const std::string&)>;
    std::shared_ptr<debug::watch::Tracker> openTracker(std::type_index type, const std::string& title,
                                                       const FieldReader& read);
    void onAddedToStage(platform::events::Event& event);
    void listenToSignals(bool add);
    void onGameResized(int width, int height);
    void onPreUpdate();
    void onPostUpdate();
    void onPreDraw();
    void onPostDraw();
    void placeOverlay();

    TovGame* game_ = nullptr;
    platform::display::Stage* listenedStage_ = nullptr;
    std::shared_ptr<debug::TovDebugger> overlay_;
    std::optional<debug::TovDebuggerLayout> layout_;
    bool listeningToSignals_ = false;
};

}  // namespace tovrina::system::frontEnds
