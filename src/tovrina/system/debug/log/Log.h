#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "tovrina/system/debug/Window.h"
#include "tovrina/system/debug/log/LogEntry.h"

namespace platform::display {
class Sprite;
}
namespace platform::text {
class TextField;
}

namespace tovrina::system::debug::log {

// The log window: the messages one per line, each in its own style, the newest at the bottom; the
// older ones scroll out of the top of the window's body.
class Log : public Window {
public:
    explicit Log(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                 double width = 0, double height = 0, bool resizable = true,
                 std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false);

    // Shows the messages; `version` tells whether they changed since the last call.
    void showEntries(const std::deque<LogEntry>& entries, uint64_t version);
    const std::shared_ptr<platform::text::TextField>& text() const { return text_; }

private:
    void layOut();

    std::shared_ptr<platform::display::Sprite> body_;
    std::shared_ptr<platform::text::TextField> text_;
    std::optional<uint64_t> shownVersion_;
};

}  // namespace tovrina::system::debug::log
