#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tovrina/input/keyboard/TovKey.h"
#include "tovrina/system/debug/TovDebuggerLayout.h"
#include "tovrina/util/TovHorizontalAlign.h"
#include "tovrina/util/TovSignal0.h"

namespace platform::display {
class BitmapData;
}
namespace tovrina::system::debug::watch {
class TrackerProfile;
}
namespace tovrina::system::ui {
class TovSystemButton;
}

namespace tovrina::system::frontEnds {

// The debugger as game code sees it (TovG::debugger). The debugger overlay is never built in this
// program, so the operations take their arguments and do nothing, or only store a value: no key
// opens anything, no button is made, no signal is dispatched. `precision` is read by the debug
// strings (TovStringUtil::getDebugString).
class DebuggerFrontEnd {
public:
    int precision = 3;  // decimals of numbers in debug strings
    // The keys that would show the debugger; nothing reads them.
    std::vector<int32_t> toggleKeys{input::keyboard::TovKey::GRAVEACCENT, input::keyboard::TovKey::BACKSLASH};
    bool drawDebug = false;  // write through set_drawDebug
    util::TovSignal0 drawDebugChanged;
    util::TovSignal0 visibilityChanged;
    bool visible = false;  // write through set_visible

    void setLayout(debug::TovDebuggerLayout) {}
    void resetLayout() {}
    // Makes no button: null.
    std::shared_ptr<ui::TovSystemButton> addButton(util::TovHorizontalAlign /*alignment*/,
                                                   const std::shared_ptr<platform::display::BitmapData>& /*icon*/,
                                                   const std::function<void()>& /*upHandler*/,
                                                   bool /*toggleMode*/ = false, bool /*updateLayout*/ = true) {
        return nullptr;
    }
    void track(const void* /*object*/, const std::string& /*windowTitle*/ = "") {}
    void addTrackerProfile(const std::shared_ptr<debug::watch::TrackerProfile>&) {}
    void removeButton(const ui::TovSystemButton* /*button*/, bool /*updateLayout*/ = true) {}

    // Store the value when it differs and return it; neither dispatches its signal.
    bool set_drawDebug(bool value);
    bool set_visible(bool value);
};

}  // namespace tovrina::system::frontEnds
