#pragma once
#include <cstdint>
#include <memory>

namespace platform::display {
class BitmapData;
}
namespace platform::text {
class TextField;
}

namespace tovrina::system::debug {

// Text fields and images as the debugger's windows show them.
class DebuggerUtil {
public:
    DebuggerUtil() = delete;

    // A new field set up by initTextField.
    static std::shared_ptr<platform::text::TextField> createTextField(double x = 0, double y = 0,
                                                                      uint32_t color = 0xFFFFFFFF, int size = 12);
    // One line of unselectable text in the debugger's embedded font at (x, y), sized from the left; the
    // colour's alpha byte becomes the field's alpha. Returns the same field.
    static std::shared_ptr<platform::text::TextField> initTextField(
        std::shared_ptr<platform::text::TextField> textField, double x = 0, double y = 0, uint32_t color = 0xFFFFFFFF,
        int size = 12);
    // Every icon passes through here before it is shown; the images are used at their own size.
    static std::shared_ptr<platform::display::BitmapData> fixSize(
        std::shared_ptr<platform::display::BitmapData> bitmapData) {
        return bitmapData;
    }
};

}  // namespace tovrina::system::debug
