#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Value.h"

namespace platform::display {
class Bitmap;
class BitmapData;
class Stage;
}  // namespace platform::display
namespace platform::events {
class Event;
class MouseEvent;
}  // namespace platform::events
namespace platform::text {
class TextField;
}
namespace tovrina::system::ui {
class TovSystemButton;
}

namespace tovrina::system::debug {

// A debugger panel: a title bar to drag it by, an optional resize handle in the lower right corner
// and an optional close button. Its pieces are 1-pixel-wide images scaled to the size, so resizing
// redraws nothing. A window that cannot be closed keeps whether it is shown in the engine's save
// record (TovG::save, field "windowSettings": one flag per such window, in the order they were made).
// The window works in its parent's pixels and listens to the platform's mouse events once it is on
// the stage; it must stay on the display list until it is destroyed.
class Window : public platform::display::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr int HEADER_HEIGHT = 15;
    // Windows that cannot be closed made so far; the next one takes this entry of the saved list.
    static int WINDOW_AMOUNT;

    // Width and height are taken as whole numbers without sign; 0 x 0 leaves the window unsized until
    // resize() or updateSize(). A window that cannot be closed reads its visibility from the save.
    explicit Window(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                    double width = 0, double height = 0, bool resizable = true,
                    std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false);
    ~Window() override;

    std::optional<platform::geom::Point> minSize;
    std::optional<platform::geom::Point> maxSize;
    // Reflects whether the window is shown (toggled while it is hidden); set by the window's owner.
    std::shared_ptr<ui::TovSystemButton> toggleButton;

    int32_t _width = 0;
    int32_t _height = 0;
    std::optional<platform::geom::Rectangle> _bounds;
    std::shared_ptr<platform::display::Bitmap> _background;
    std::shared_ptr<platform::display::Bitmap> _header;
    std::shared_ptr<platform::display::Bitmap> _shadow;
    std::shared_ptr<platform::text::TextField> _title;
    std::shared_ptr<platform::display::Bitmap> _handle;
    std::shared_ptr<ui::TovSystemButton> _closeButton;
    bool _overHeader = false;
    bool _overHandle = false;
    std::optional<platform::geom::Point> _drag;
    bool _dragging = false;
    bool _resizing = false;
    bool _resizable = false;
    bool _closable = false;
    int32_t _id = 0;

    // Lets go of the pieces and stops listening to the mouse; the title icon stays a child.
    void destroy();
    void close() { destroy(); }
    void resize(double width, double height);
    void reposition(double x, double y);
    // The area to stay in, in the parent's pixels (none: anywhere); takes effect at the next move.
    void updateBounds(std::optional<platform::geom::Rectangle> bounds);
    void setVisible(bool value);
    void toggleVisible() { setVisible(!get_visible()); }
    // Moves the window in front of its parent's other children.
    void putOnTop();
    void loadSaveData();
    void initSaveData();
    void update() {}

    void init(platform::events::Event& event);
    void onMouseMove(platform::events::MouseEvent& event);
    void onMouseDown(platform::events::MouseEvent& event);
    void onMouseUp(platform::events::MouseEvent& event);
    void bound();
    void updateSize();

    // Whether destroy() has run (a closed window waits for its owner to take it off the display).
    bool isDestroyed() const { return !_header; }

private:
    // The saved list of flags; a missing field, or one that is not a list, is replaced by a new list.
    std::shared_ptr<runtime::Array> savedSettings();
    std::shared_ptr<runtime::Array> storeNewSettings();
    void stopListening();

    platform::display::Stage* listenedStage_ = nullptr;
};

}  // namespace tovrina::system::debug
