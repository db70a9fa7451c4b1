#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "tovrina/util/TovHorizontalAlign.h"
#include "tovrina/util/TovSignal0.h"

namespace platform::display {
class BitmapData;
}
namespace tovrina::system::debug {
class TovDebuggerLayout;
class TrackerProfile;
}
namespace tovrina::system::ui {
class TovSystemButton;
}

namespace tovrina::system::frontEnds {

// The debugger as game code sees it. It is never built: the operations take their arguments and do
// nothing, the flags are only stored, and the signals are never dispatched.
class DebuggerFrontEnd {
public:
    int precision = 3;                   // decimals of numbers in debug strings
    std::vector<int> toggleKeys{192, 220};  // GRAVEACCENT, BACKSLASH
    bool drawDebug = false;
    util::TovSignal0 drawDebugChanged;
    util::TovSignal0 visibilityChanged;
    bool visible = false;

    void setLayout(const debug::TovDebuggerLayout* layout) {}
    void resetLayout() {}
    std::shared_ptr<ui::TovSystemButton> addButton(util::TovHorizontalAlign alignment,
                                                   std::shared_ptr<platform::display::BitmapData> icon,
                                                   std::function<void()> upHandler, bool toggleMode = false,
                                                   bool updateLayout = true) {
        return nullptr;
    }
    void track(const void* object, const std::string& windowTitle = "") {}
    void addTrackerProfile(const debug::TrackerProfile* profile) {}
    void removeButton(const ui::TovSystemButton* button, bool updateLayout = true) {}

    bool set_drawDebug(bool value) {
        if (drawDebug != value) drawDebug = value;
        return value;
    }
    bool set_visible(bool value) {
        if (visible != value) visible = value;
        return value;
    }
};

}  // namespace tovrina::system::frontEnds
