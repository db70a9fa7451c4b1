#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/system/debug/Window.h"

namespace platform::display {
class Stage;
}
namespace platform::events {
class KeyboardEvent;
class MouseEvent;
}  // namespace platform::events
namespace platform::text {
class TextField;
}
namespace tovrina::system::debug::completion {
class CompletionList;
}

namespace tovrina::system::debug::console {

// The console window: one line of typed text under a prompt. A click in the window gives it the
// keyboard and a click elsewhere (or Escape) takes it away. While it has the keyboard, printable
// characters are typed, Backspace removes the last one and Enter hands the line to `onCommand`; the
// completion list above the line offers `candidates` that contain what has been typed (up and down
// choose, Enter takes one, Escape closes the list).
class Console : public Window {
public:
    static constexpr int COMPLETION_ROWS = 5;

    explicit Console(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                     double width = 0, double height = 0, bool resizable = true,
                     std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false);
    ~Console() override;

    std::function<void(const std::string&)> onCommand;
    std::function<std::vector<std::string>()> candidates;
    std::function<void(bool)> onFocusChanged;
    // Keys that belong to someone else (the debugger's own toggle keys) and are never typed.
    std::vector<int> ignoredKeys;
    std::string input;
    std::shared_ptr<completion::CompletionList> completionList;

    bool hasFocus() const { return focused_; }
    void setFocus(bool value);
    // Places the prompt line at the bottom of the body and the completion list above it.
    void layOut();

    void onKeyDown(platform::events::KeyboardEvent& event);
    void onStageMouseDown(platform::events::MouseEvent& event);

private:
    void onAddedToStage(platform::events::Event& event);
    void inputChanged();
    void stopListening();

    std::shared_ptr<platform::text::TextField> line_;
    bool focused_ = false;
    platform::display::Stage* listenedStage_ = nullptr;
};

}  // namespace tovrina::system::debug::console
