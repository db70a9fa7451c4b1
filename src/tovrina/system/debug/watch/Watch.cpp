/*
 * Shows name and value pairs as two text columns side by side in a window body. showRows rewrites
 * both columns only when the rows differ from the stored copy, and then lays them out in either
 * case, so a resized window is still clipped correctly.
 */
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
      body_(addContent()),
      names_(DebuggerUtil::createTextField(2, 0, 0xFFCCCCCC)),
      values_(DebuggerUtil::createTextField(0, 0)) {
    body_->addChild(names_);
    body_->addChild(values_);
    layOut();
}

void Watch::showRows(const std::vector<WatchRow>& rows) {
    if (rows != rows_) {
        rows_ = rows;
        std::string names, values;
        // Row i is line i of both fields, so the columns line up only while no name or value
        // contains a line break itself.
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
    // Read after the names are set, since the longest name decides the column's start: names at x
    // 2 and 60 wide put the values at 72.
    values_->set_x(rows_.empty() ? 2 : names_->get_x() + names_->get_width() + COLUMN_GAP);
    clipContent(*body_);
}

}  // namespace tovrina::system::debug::watch
