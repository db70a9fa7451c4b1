#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

namespace platform::display {
class Bitmap;
class BitmapData;
}  // namespace platform::display
namespace platform::text {
class TextField;
}

namespace tovrina::system::debug::completion {

// One row of a completion list: a label over one of two shared backgrounds (normal or highlighted).
class CompletionListEntry : public platform::display::Sprite {
public:
    static constexpr int WIDTH = 150;
    static constexpr int HEIGHT = 20;
    static constexpr uint32_t COLOR_NORMAL = 0xFF5F5F5F;
    static constexpr uint32_t COLOR_HIGHLIGHT = 0xFF6D6D6D;
    static constexpr int GUTTER = 4;
    // Made by the first row and shared by every row afterwards.
    static std::shared_ptr<platform::display::BitmapData> normalBitmapData;
    static std::shared_ptr<platform::display::BitmapData> highlightBitmapData;

    CompletionListEntry();

    bool selected = false;  // write through set_selected
    std::shared_ptr<platform::display::Bitmap> background;
    std::shared_ptr<platform::text::TextField> label;

    // Shows the text; a label wider than the row is cut to the row's width and stops sizing itself.
    void setItem(const std::string& text);
    bool set_selected(bool value);
    static void initBitmapDatas();
};

}  // namespace tovrina::system::debug::completion
