/*
 * Builds a panel out of scaled bitmaps and turns pointer events into moves and size changes. The
 * constructor creates the pieces, and updateSize() places those that depend on the size after
 * limiting it to minSize and maxSize. Pointer moves record what the pointer is over; a press uses
 * those flags to start a drag or a resize, which later moves carry out until the release. bound()
 * limits the position separately. Panels without a close button also load and save a visibility
 * flag found by _id.
 */
#include "tovrina/system/debug/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/system/debug/DebuggerUtil.h"
#include "tovrina/system/debug/GraphicCloseButton.h"
#include "tovrina/system/debug/GraphicWindowHandle.h"
#include "tovrina/system/ui/TovSystemButton.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovSave.h"

namespace tovrina::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::events::Event;
using platform::events::listener;
using platform::events::MouseEvent;
using platform::geom::Point;

int Window::WINDOW_AMOUNT = 0;

namespace {

constexpr const char* SETTINGS_FIELD = "windowSettings";
constexpr int SETTINGS_LENGTH = 10;
// Close to the largest double, so taking the minimum with it leaves a window size unchanged.
constexpr double NO_LIMIT = 1.79e308;

int32_t wholeSize(double v) { return runtime::toInt32(std::fabs(v)); }

// A bitmap of a new image of the given size filled with one colour.
std::shared_ptr<Bitmap> filled(int width, int height, uint32_t color) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(width, height, true, color));
}

// The size an image is shown at.
double shownWidth(const Bitmap& b) {
    // A bitmap without an image measures 0. The 1-pixel-wide header at a horizontal scale of 200
    // measures 200.
    return (b.get_bitmapData() ? b.get_bitmapData()->get_width() : 0) * b.get_scaleX();
}
double shownHeight(const Bitmap& b) {
    return (b.get_bitmapData() ? b.get_bitmapData()->get_height() : 0) * b.get_scaleY();
}

}  // namespace

Window::Window(const std::string& title, std::shared_ptr<BitmapData> icon, double width, double height, bool resizable,
               std::optional<platform::geom::Rectangle> bounds, bool closable) {
    minSize = Point(50, 30);
    _width = wholeSize(width);
    _height = wholeSize(height);
    // Also sets maxSize, without which updateSize() below would return before laying anything out.
    updateBounds(bounds);
    _drag = Point(0, 0);
    _resizable = resizable;
    _closable = closable;

    // Two pixels high; updateSize() puts it at y = _height, so it shows just below the window.
    _shadow = filled(1, 2, 0xFF000000);
    _background = filled(1, 1, BG_COLOR);
    _header = filled(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->set_y(HEADER_HEIGHT);

    _title = DebuggerUtil::createTextField(2, -1);
    _title->set_alpha(HEADER_ALPHA);
    _title->set_text(title);

    // Later children are drawn over earlier ones, so the title must follow the header and the
    // header the background.
    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (icon) {
        auto iconBitmap = std::make_shared<Bitmap>(DebuggerUtil::fixSize(std::move(icon)));
        iconBitmap->set_x(5);
        iconBitmap->set_y(2);
        iconBitmap->set_alpha(HEADER_ALPHA);
        _title->set_x(iconBitmap->get_x() + shownWidth(*iconBitmap) + 2);
        addChild(iconBitmap);
    }
    if (_resizable) {
        _handle = std::make_shared<Bitmap>(DebuggerUtil::fixSize(std::make_shared<GraphicWindowHandle>(0, 0)));
        addChild(_handle);
    }
    if (_closable) {
        _closeButton =
            std::make_shared<ui::TovSystemButton>(std::make_shared<GraphicCloseButton>(0, 0), [this] { close(); });
        _closeButton->set_alpha(HEADER_ALPHA);
        addChild(_closeButton);
    } else {
        // The number is taken before the counter goes up, so the first such window uses flag 0.
        // The flag therefore belongs to a position in the creation order, not to a title.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        WINDOW_AMOUNT++;
    }
    // One non-zero side is enough: 200 x 0 becomes 200 x 30 through the minimum size.
    if (_width != 0 || _height != 0) updateSize();
    bound();
    // The platform sends frame events to the stage alone: the window starts listening to the pointer
    // as soon as it arrives on the stage.
    addEventListener(Event::ADDED_TO_STAGE, listener(this, &Window::init));
}

Window::~Window() { stopListening(); }

// Runs once, as it removes its own listener. Move and release are heard on the stage so that a
// drag goes on, and ends, even when the pointer is outside the window; the press is heard on the
// window itself.
void Window::init(Event&) {
    auto* stage = get_stage();
    if (!stage) return;
    removeEventListener(Event::ADDED_TO_STAGE, listener(this, &Window::init));
    listenedStage_ = stage;
    stage->addEventListener(MouseEvent::MOUSE_MOVE, listener(this, &Window::onMouseMove));
    stage->addEventListener(MouseEvent::MOUSE_UP, listener(this, &Window::onMouseUp));
    addEventListener(MouseEvent::MOUSE_DOWN, listener(this, &Window::onMouseDown));
}

// Called by both destroy() and the destructor. Clearing listenedStage_ makes the second call skip
// the stage.
void Window::stopListening() {
    removeEventListener(MouseEvent::MOUSE_DOWN, listener(this, &Window::onMouseDown));
    // Only a stage that is still the platform's holds our listeners; one that is gone took them along.
    if (listenedStage_ && listenedStage_ == platform::Lib::stage()) {
        listenedStage_->removeEventListener(MouseEvent::MOUSE_MOVE, listener(this, &Window::onMouseMove));
        listenedStage_->removeEventListener(MouseEvent::MOUSE_UP, listener(this, &Window::onMouseUp));
    }
    listenedStage_ = nullptr;
}

// The emptied members double as guards: updateSize() returns without minSize, maxSize or _header,
// and bound() returns without _bounds.
void Window::destroy() {
    minSize.reset();
    maxSize.reset();
    _bounds.reset();
    for (auto* piece : {&_shadow, &_background, &_header, &_handle}) {
        if (*piece) removeChild(*piece);
        *piece = nullptr;
    }
    if (_title) removeChild(_title);
    _title = nullptr;
    _drag.reset();
    _closeButton = util::TovDestroyUtil::destroy(_closeButton);
    stopListening();
}

void Window::resize(double width, double height) {
    _width = wholeSize(width);
    _height = wholeSize(height);
    updateSize();
}

void Window::reposition(double x, double y) {
    set_x(x);
    set_y(y);
    bound();
}

// The area's size becomes the largest window size, replacing any maxSize set before. Neither the
// current size nor the position changes here.
void Window::updateBounds(std::optional<platform::geom::Rectangle> bounds) {
    _bounds = bounds;
    maxSize = bounds ? Point(bounds->width, bounds->height) : Point(NO_LIMIT, NO_LIMIT);
}

void Window::setVisible(bool value) {
    set_visible(value);
    if (!_closable) {
        auto settings = savedSettings();
        // The list grows on demand: with 10 flags and _id 12 it becomes 13 long, and entries 10
        // and 11 are filled with false.
        if (static_cast<size_t>(_id) >= settings->size()) settings->resize(static_cast<size_t>(_id) + 1, false);
        (*settings)[static_cast<size_t>(_id)] = value;
        if (TovG::save) TovG::save->flush();
    }
    if (toggleButton) toggleButton->set_toggled(!get_visible());
    if (get_visible()) putOnTop();
}

void Window::putOnTop() {
    // The window must be owned by a shared_ptr, or shared_from_this() throws.
    if (auto* parent = get_parent()) parent->addChild(shared_from_this());
}

std::shared_ptr<runtime::Array> Window::storeNewSettings() {
    auto list = runtime::Value::array(runtime::Array(SETTINGS_LENGTH, runtime::Value(true)));
    if (TovG::save) {
        TovG::save->data.setField(SETTINGS_FIELD, list);
        TovG::save->flush();
    }
    return list.arrayPtr();
}

// Overwrites flags already saved, so every entry is true again.
void Window::initSaveData() { storeNewSettings(); }

std::shared_ptr<runtime::Array> Window::savedSettings() {
    if (TovG::save) {
        const runtime::Value& stored = TovG::save->data.field(SETTINGS_FIELD);
        if (stored.isArray()) return stored.arrayPtr();
    }
    // Missing, or something other than a list (a foreign or damaged record): a fresh list. Without a
    // save record to keep it in, the new list still gives the windows their first visibility.
    return storeNewSettings();
}

void Window::loadSaveData() {
    auto settings = savedSettings();
    // A window past the end of the list starts hidden: with a new list of ten flags, _id 9 is
    // shown and _id 10 is not.
    bool shown =
        _id >= 0 && static_cast<size_t>(_id) < settings->size() && (*settings)[static_cast<size_t>(_id)].asBool();
    set_visible(shown);
}

void Window::onMouseMove(MouseEvent&) {
    // Clamping matters when resizing, because wholeSize() drops the sign. With a drag offset of 5
    // and the pointer at -100, the width would come out as 95; clamped, it is 5, which
    // updateSize() raises to the minimum.
    double mx = std::max(0.0, get_mouseX());
    double my = std::max(0.0, get_mouseY());
    auto* parent = get_parent();
    if (!parent || !parent->get_visible()) {
        _overHeader = false;
        _overHandle = false;
        return;
    }
    // The parent's coordinates are used because the window's own move along with it. Grabbed at
    // (20, 5) with the pointer now at (120, 80) in the parent, the window goes to (100, 75).
    if (_dragging && _drag) {
        _overHeader = true;
        set_x(parent->get_mouseX() - _drag->x);
        set_y(parent->get_mouseY() - _drag->y);
        bound();
    } else if (_resizing && _drag) {
        _overHandle = true;
        resize(mx + _drag->x, my + _drag->y);
    } else if (mx <= _width && my <= _height) {
        // These flags are what onMouseDown() acts on, so hovering has to be worked out before the
        // press arrives.
        _overHeader = _header && mx <= shownWidth(*_header) && my <= shownHeight(*_header);
        if (_resizable && _handle)
            _overHandle = mx >= _width - shownWidth(*_handle) && my >= _height - shownHeight(*_handle);
    } else {
        _overHeader = false;
        _overHandle = false;
    }
}

void Window::onMouseDown(MouseEvent&) {
    // The header is tested first, so where it overlaps the handle a press drags instead of
    // resizing.
    if (_overHeader) {
        putOnTop();
        _dragging = true;
        _drag = Point(get_mouseX(), get_mouseY());
    } else if (_overHandle) {
        putOnTop();
        _resizing = true;
        // Keeps the distance from the pointer to the lower right corner, so the size doesn't jump
        // at the first move. Pressed at x 195 in a window 200 wide, the offset is 5, and moving to
        // 250 gives 255.
        _drag = Point(_width - get_mouseX(), _height - get_mouseY());
    }
}

void Window::onMouseUp(MouseEvent&) {
    _dragging = false;
    _resizing = false;
}

void Window::bound() {
    if (!_bounds) return;
    // In an area from 0 to 300, a window 100 wide keeps x between 0 and 200. The right and bottom
    // limits are applied last, so they win when the window is larger than the area.
    set_x(std::min(std::max(get_x(), _bounds->get_left()), _bounds->get_right() - _width));
    set_y(std::min(std::max(get_y(), _bounds->get_top()), _bounds->get_bottom() - _height));
}

void Window::updateSize() {
    if (!minSize || !maxSize || !_header) return;  // destroyed
    // The maximum is applied last and wins over the minimum: in an area 40 wide the window becomes
    // 40, not 50.
    _width = runtime::toInt32(std::min(std::max(static_cast<double>(_width), minSize->x), maxSize->x));
    _height = runtime::toInt32(std::min(std::max(static_cast<double>(_height), minSize->y), maxSize->y));
    _header->set_scaleX(_width);
    _background->set_scaleX(_width);
    // The background image is one pixel high, so its scale is its height in pixels: a window 100
    // high leaves 85 below the header.
    _background->set_scaleY(_height - shownHeight(*_header));
    _shadow->set_scaleX(_width);
    _shadow->set_y(_height);
    _title->set_width(_width - 4);
    if (_handle) {
        _handle->set_x(_width - shownWidth(*_handle));
        _handle->set_y(_height - shownHeight(*_handle));
    }
    // The button is measured by its icon, which keeps the icon's right edge 3 pixels inside the
    // window.
    if (_closeButton && _closeButton->_icon) {
        _closeButton->set_x(_width - shownWidth(*_closeButton->_icon) - 3);
        _closeButton->set_y(3);
    }
}

}  // namespace tovrina::system::debug
