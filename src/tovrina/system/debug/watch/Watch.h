#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/system/debug/Window.h"
#include "tovrina/system/debug/watch/WatchRow.h"

namespace platform::display {
class Sprite;
}
namespace platform::text {
class TextField;
}

namespace tovrina::system::debug::watch {

// A window of named values: the names in one column, their values beside them, clipped to the
// window's body. Its owner hands it the rows to show, once per frame.
class Watch : public Window {
public:
    explicit Watch(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                   double width = 0, double height = 0, bool resizable = true,
                   std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false);

    // Shows these rows (the text is set again only where it changed).
    void showRows(const std::vector<WatchRow>& rows);
    const std::vector<WatchRow>& shownRows() const { return rows_; }

private:
    void layOut();

    std::shared_ptr<platform::display::Sprite> body_;
    std::shared_ptr<platform::text::TextField> names_;
    std::shared_ptr<platform::text::TextField> values_;
    std::vector<WatchRow> rows_;
};

}  // namespace tovrina::system::debug::watch
