#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tovrina/group/TovTypedSpriteGroup.h"
#include "tovrina/ui/TovActionMode.h"
#include "tovrina/ui/TovButton.h"
#include "tovrina/ui/TovDPadMode.h"

namespace tovrina::ui {

// An on-screen game pad: direction buttons in the bottom-left corner of the logical screen and
// action buttons in the bottom-right, 44 x 45 each, drawn from the pad's atlas. Code polls the
// buttons like inputs (`buttonA->get_pressed()` ...). The pad, its buttons and its two collecting
// groups stay fixed on the screen; the buttons keep the places computed from the logical screen's
// size when the pad was made.
class TovVirtualPad : public group::TovTypedSpriteGroup<TovButton> {
public:
    using ButtonPtr = std::shared_ptr<TovButton>;
    using Side = group::TovTypedSpriteGroup<TovButton>;

    // No mode means FULL for the directions and A_B_C for the actions.
    static std::shared_ptr<TovVirtualPad> create(std::optional<TovDPadMode> DPad = std::nullopt,
                                                 std::optional<TovActionMode> Action = std::nullopt);

    ButtonPtr buttonA;
    ButtonPtr buttonB;
    ButtonPtr buttonC;
    ButtonPtr buttonY;
    ButtonPtr buttonX;
    ButtonPtr buttonLeft;
    ButtonPtr buttonUp;
    ButtonPtr buttonRight;
    ButtonPtr buttonDown;
    // The direction and the action buttons again; never updated or drawn through the pad.
    std::shared_ptr<Side> dPad;
    std::shared_ptr<Side> actions;

    // A button at (X, Y) showing the named atlas frame cut into Width x Height looks (normal,
    // highlight, pressed); `OnClick` runs when it is pressed.
    ButtonPtr createButton(double X, double Y, int Width, int Height, const std::string& Graphic,
                           std::function<void()> OnClick = nullptr);

    void destroy() override;

protected:
    TovVirtualPad() = default;

private:
    // Creates the button, keeps it in `field`, and adds it to the pad and to `side`.
    void place(ButtonPtr& field, double X, double Y, const char* frame, Side& side);
};

}  // namespace tovrina::ui
