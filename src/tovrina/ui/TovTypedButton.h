#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tovrina/TovSprite.h"
#include "tovrina/input/ITovInput.h"
#include "tovrina/input/TovInput.h"
#include "tovrina/ui/_TovButton/TovButtonEvent.h"

namespace platform::display {
class Stage;
}
namespace platform::events {
class MouseEvent;
}
namespace tovrina::graphics::atlas {
class TovAtlas;
}
namespace tovrina::input {
class TovPointer;
}

namespace tovrina::ui {

template <class T = TovSprite>
class TovTypedButton;

// A sprite with three looks (normal, highlighted, pressed) worked by the mouse: it highlights while
// the mouse is over it, shows pressed while a listed mouse button is held on it, and fires `onDown`,
// `onUp`, `onOver` and `onOut` (a callback and a sound each). It may carry a label sprite that stands
// at an offset per status, takes an alpha per status and shares the button's scroll factor. The button
// is itself an input (`pressed`, `justPressed` ...) through its own record `input`.
//
// The release that completes a click is the stage's "mouseUp", wherever the mouse is; the button
// listens to the stage from construction until `destroy`. This untyped form holds the whole button,
// with a label of any sprite kind; `TovTypedButton<T>` hands the label back as T.
template <>
class TovTypedButton<TovSprite> : public TovSprite, public input::ITovInput {
public:
    using Callback = std::function<void()>;
    using EventPtr = std::shared_ptr<_TovButton::TovButtonEvent>;
    using InputPtr = std::shared_ptr<input::ITovInput>;

    static constexpr int NORMAL = 0;
    static constexpr int HIGHLIGHT = 1;
    static constexpr int PRESSED = 2;
    // The image every button starts with: three 80 x 20 looks stacked top to bottom.
    static constexpr const char* DEFAULT_GRAPHIC = "tovrina/images/ui/button.png";

    static std::shared_ptr<TovTypedButton> create(double X = 0, double Y = 0, Callback OnClick = nullptr);
    ~TovTypedButton() override;

    std::vector<std::shared_ptr<math::TovPoint>> labelOffsets;  // by status, from the point pool
    std::vector<double> labelAlphas;                            // by status, times the button's alpha
    std::vector<std::string> statusAnimations;                  // by status
    bool allowSwiping = true;           // a mouse button already held when the mouse comes over presses it
    std::vector<int32_t> mouseButtons;  // TovMouseButton ids that work the button
    // Screen pixels the mouse may move from where its button went down before the button lets go of
    // that press.
    double maxInputMovement = std::numeric_limits<double>::infinity();
    int status = NORMAL;  // write through set_status
    EventPtr onUp;
    EventPtr onDown;
    EventPtr onOver;
    EventPtr onOut;
    std::shared_ptr<TovSprite> _spriteLabel;  // the label; write through set_label
    std::shared_ptr<input::TovInput> input;   // the button's own press state
    InputPtr currentInput;                    // the mouse button record that pressed the button
    int lastStatus = -1;                      // the status whose animation was last played

    // The sprite's operations the button changes.
    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    double set_x(double value) override;
    double set_y(double value) override;
    void graphicLoaded() override;
    double set_alpha(double value) override;

    std::shared_ptr<TovSprite> get_label() const { return _spriteLabel; }
    std::shared_ptr<TovSprite> set_label(std::shared_ptr<TovSprite> value) { return setSpriteLabel(std::move(value)); }
    int set_status(int value);

    void loadDefaultGraphic();
    // A one-frame animation of the frame, or of the last frame when the graphic has fewer.
    void setupAnimation(const std::string& name, int frameIndex);
    void updateStatusAnimation();

    // Whether the mouse is over the button for any of its cameras and listed mouse buttons; the first
    // such pair updates the status.
    bool checkMouseOverlap();
    bool checkInput(input::TovPointer& pointer, const InputPtr& record, math::TovPoint* justPressedPosition,
                    const std::shared_ptr<TovCamera>& camera);
    void updateStatus(const InputPtr& record);
    void updateButton();
    bool checkTouchOverlap() { return false; }

    // The stage's "mouseUp": completes a press of a visible, existing, active button.
    void onUpEventListener(platform::events::MouseEvent& event);
    void onUpHandler();
    void onDownHandler();
    void onOverHandler();
    void onOutHandler();

    void updateLabelPosition();
    void updateLabelAlpha();
    // Puts the button's image, and the label's, into the atlas and draws them from there; false when
    // one of them found no place.
    bool stampOnAtlas(graphics::atlas::TovAtlas& atlas);

    bool get_justReleased() const override { return input && input->get_justReleased(); }
    bool get_released() const override { return input && input->get_released(); }
    bool get_pressed() const override { return input && input->get_pressed(); }
    bool get_justPressed() const override { return input && input->get_justPressed(); }

protected:
    TovTypedButton();
    // The button's part of construction, after the C++ constructor.
    void initButton(double X, double Y, Callback OnClick);
    std::shared_ptr<TovSprite> setSpriteLabel(std::shared_ptr<TovSprite> value);

private:
    // The entry of a by-status list for the current status, or null when the status is outside it.
    template <class V>
    static const V* atStatus(const std::vector<V>& list, int status) {
        return status >= 0 && static_cast<size_t>(status) < list.size() ? &list[static_cast<size_t>(status)] : nullptr;
    }
    // A label leaving the button gets a scroll-factor point of its own again.
    void detachLabel(TovSprite& label);
    void listenToStage(bool listen);
    platform::display::Stage* stage_ = nullptr;
    bool listening_ = false;
};

// A button whose label is a T (a sprite kind).
template <class T>
class TovTypedButton : public TovTypedButton<TovSprite> {
    static_assert(std::is_base_of_v<TovSprite, T>, "a button's label is a sprite");

public:
    static std::shared_ptr<TovTypedButton> create(double X = 0, double Y = 0, Callback OnClick = nullptr) {
        std::shared_ptr<TovTypedButton> made(new TovTypedButton());
        made->initButton(X, Y, std::move(OnClick));
        return made;
    }

    std::shared_ptr<T> get_label() const { return std::dynamic_pointer_cast<T>(_spriteLabel); }
    std::shared_ptr<T> set_label(std::shared_ptr<T> value) {
        setSpriteLabel(value);
        return value;
    }

protected:
    TovTypedButton() = default;
};

}  // namespace tovrina::ui
