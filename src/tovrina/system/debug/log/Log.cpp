/*
 * Joins the log messages into one text field and styles each message's stretch of it. showEntries
 * rebuilds the text only for a new version, but runs layOut on each call so that the text follows
 * a changed window size. layOut then shifts the text inside the body and clips it.
 */
#include "tovrina/system/debug/log/Log.h"

#include <algorithm>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Utf8.h"
#include "tovrina/system/debug/DebuggerUtil.h"

namespace tovrina::system::debug::log {

Log::Log(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon, double width, double height,
         bool resizable, std::optional<platform::geom::Rectangle> bounds, bool closable)
    : Window(title, std::move(icon), width, height, resizable, bounds, closable),
      body_(addContent()),
      text_(DebuggerUtil::createTextField(2, 0)) {
    text_->set_multiline(true);
    body_->addChild(text_);
    layOut();
}

void Log::showEntries(const std::deque<LogEntry>& entries, uint64_t version) {
    // shownVersion_ is empty at first, so the first call builds the text even for version 0.
    if (shownVersion_ != version) {
        shownVersion_ = version;
        std::string all;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i > 0) all += '\n';
            all += entries[i].text;
        }
        text_->set_text(all);
        // Formats go by characters, not bytes; each message's range takes in its line break.
        int begin = 0;
        // The text must be set before this loop, because the ranges refer to positions in it. A
        // first message of two characters gets the range 0 to 3, and the next one begins at 3.
        for (const auto& entry : entries) {
            int end = begin + static_cast<int>(platform::text::Utf8::length(entry.text)) + 1;
            text_->setTextFormat(platform::text::TextFormat(std::nullopt, static_cast<double>(entry.size), entry.color,
                                                            entry.bold, entry.italic, entry.underlined),
                                 begin, end);
            begin = end;
        }
    }
    layOut();
}

void Log::layOut() {
    if (isDestroyed()) return;
    // With a body 100 high, a text 140 high is placed at y -40 and one 60 high at 0.
    const double bodyHeight = std::max(0, _height - HEADER_HEIGHT);
    // The newest line stays at the bottom of the body once the text is taller than it.
    text_->set_y(std::min(0.0, bodyHeight - text_->get_height()));
    clipContent(*body_);
}

}  // namespace tovrina::system::debug::log
