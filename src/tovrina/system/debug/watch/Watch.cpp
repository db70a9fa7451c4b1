#include "tovrina/system/debug/watch/Watch.h"

#include <algorithm>

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "tovrina/system/debug/DebuggerUtil.h"

namespace tovrina::system::debug::watch {

namespace {
constexpr double COLUMN_GAP = 10;
}

Watch::Watch(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon, double width, double height,
             bool resizable, std::optional<platform::geom::Rectangle> bounds, bool closable)
    : Window(title, std::move(icon), width, height, resizable, bounds, closable),
      body_(std::make_shared<platform::display::Sprite>()),
      names_(DebuggerUtil::createTextField(2, 0, 0xFFCCCCCC)),
      values_(DebuggerUtil::createTextField(0, 0)) {
    body_->set_y(HEADER_HEIGHT);
    body_->set_mouseEnabled(false);
    body_->addChild(names_);
    body_->addChild(values_);
    // Under the resize handle and the close button, which stay on top.
    addChildAt(body_, getChildIndex(_title) + 1);
    layOut();
}

void Watch::showRows(const std::vector<WatchRow>& rows) {
    if (rows != rows_) {
        rows_ = rows;
        std::string names, values;
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (i > 0) {
                names += '\n';
                values += '\n';
            }
            names += rows_[i].name;
            values += rows_[i].value;
        }
        names_->set_text(names);
        values_->set_text(values);
    }
    layOut();
}

void Watch::layOut() {
    if (isDestroyed()) return;
    values_->set_x(rows_.empty() ? 2 : names_->get_x() + names_->get_width() + COLUMN_GAP);
    body_->set_scrollRect(platform::geom::Rectangle(0, 0, _width, std::max(0, _height - HEADER_HEIGHT)));
}

}  // namespace tovrina::system::debug::watch
