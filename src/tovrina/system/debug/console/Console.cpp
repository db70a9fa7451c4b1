/*
 * Turns key presses on the stage into an edited line of text and hands finished lines to a
 * callback. A key changes input, then inputChanged redraws the line and opens, filters or closes
 * the completion list, while layOut keeps line and list in place. Typing needs focus, which mouse
 * presses anywhere on the stage give or take away. The stage listeners are added once the window
 * reaches a stage and are removed by the destructor.
 */
#include "tovrina/system/debug/console/Console.h"

#include <algorithm>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/Utf8.h"
#include "tovrina/system/debug/DebuggerUtil.h"
#include "tovrina/system/debug/completion/CompletionList.h"

namespace tovrina::system::debug::console {

using platform::events::Event;
using platform::events::KeyboardEvent;
using platform::events::listener;
using platform::events::MouseEvent;

namespace {

constexpr int KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_UP = 38, KEY_DOWN = 40;
constexpr double LINE_HEIGHT = 14;
// The console reads keys before the completion list does, so that it knows whether the list was
// open when Enter or Escape came.
constexpr int KEY_PRIORITY = 1;

// Drops the last character (not just its last byte).
void dropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Steps through whole characters and keeps the start of the latest one. For a one-byte letter
    // followed by a two-byte letter, last ends at 1, and erasing from there leaves just the first
    // letter.
    size_t i = 0, last = 0;
    while (i < text.size()) {
        last = i;
        platform::text::Utf8::next(text, i);
    }
    text.erase(last);
}

}  // namespace

Console::Console(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon, double width,
                 double height, bool resizable, std::optional<platform::geom::Rectangle> bounds, bool closable)
    : Window(title, std::move(icon), width, height, resizable, bounds, closable),
      line_(DebuggerUtil::createTextField(2, 0)) {
    addChildAt(line_, getChildIndex(_title) + 1);
    completionList = std::make_shared<completion::CompletionList>(COMPLETION_ROWS);
    // The chosen item replaces the whole input, not just the part typed last. This calls layOut
    // rather than inputChanged, which could open the list again with the finished item as its
    // filter.
    completionList->completed = [this](const std::string& item) {
        input = item;
        layOut();
    };
    addChild(completionList);
    addEventListener(Event::ADDED_TO_STAGE, listener(this, &Console::onAddedToStage));
    layOut();
}

Console::~Console() { stopListening(); }

void Console::onAddedToStage(Event&) {
    auto* stage = get_stage();
    // Being added to a stage a second time must not register the handlers twice.
    if (!stage || listenedStage_) return;
    listenedStage_ = stage;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, listener(this, &Console::onKeyDown), false, KEY_PRIORITY);
    stage->addEventListener(MouseEvent::MOUSE_DOWN, listener(this, &Console::onStageMouseDown));
}

void Console::stopListening() {
    // The console does not own the stage, so the remembered pointer is only used while it is still
    // the platform's current stage.
    if (listenedStage_ && listenedStage_ == platform::Lib::stage()) {
        listenedStage_->removeEventListener(KeyboardEvent::KEY_DOWN, listener(this, &Console::onKeyDown));
        listenedStage_->removeEventListener(MouseEvent::MOUSE_DOWN, listener(this, &Console::onStageMouseDown));
    }
    listenedStage_ = nullptr;
}

void Console::setFocus(bool value) {
    if (value == focused_) return;
    focused_ = value;
    if (!focused_ && completionList->get_visible()) completionList->close();
    layOut();
    if (onFocusChanged) onFocusChanged(focused_);
}

void Console::onStageMouseDown(MouseEvent& event) {
    auto* target = dynamic_cast<platform::display::DisplayObject*>(event.get_target());
    setFocus(target && !isDestroyed() && contains(target));
}

void Console::onKeyDown(KeyboardEvent& event) {
    auto* parent = get_parent();
    if (!focused_ || !get_visible() || (parent && !parent->get_visible())) return;
    const int key = event.keyCode;
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) return;
    // With the list open, the first Enter takes an item and only a later Enter sends the line.
    if (completionList->get_visible() && (key == KEY_ENTER || key == KEY_ESCAPE || key == KEY_UP || key == KEY_DOWN))
        return;  // the list's own keys
    if (key == KEY_ENTER) {
        // The line is copied and the input cleared before the callback runs, so text that a
        // command puts into input is not wiped afterwards.
        std::string line = input;
        input.clear();
        inputChanged();
        if (!line.empty() && onCommand) onCommand(line);
    } else if (key == KEY_ESCAPE) {
        setFocus(false);
    } else if (key == KEY_BACKSPACE) {
        dropLastCharacter(input);
        inputChanged();
    } else if (event.charCode >= 32 && event.charCode < 127) {
        input += static_cast<char>(event.charCode);
        inputChanged();
    }
}

void Console::inputChanged() {
    layOut();
    if (input.empty()) {
        if (completionList->get_visible()) completionList->close();
        return;
    }
    // Candidates are fetched only when the list has to be opened; while it stays open, typing
    // changes nothing but the filter.
    if (!completionList->get_visible())
        completionList->show(completionList->get_x(), candidates ? candidates() : std::vector<std::string>());
    completionList->set_filter(input);
}

void Console::layOut() {
    if (isDestroyed()) return;
    const std::string shown = "> " + input + (focused_ ? "_" : "");
    if (line_->get_text() != shown) line_->set_text(shown);
    // A window 100 high puts the line at y 85, while a very low window keeps it just under the
    // header.
    line_->set_y(std::max<double>(HEADER_HEIGHT, _height - LINE_HEIGHT - 1));
    completionList->set_x(line_->get_x());
    completionList->setY(line_->get_y());
}

}  // namespace tovrina::system::debug::console
