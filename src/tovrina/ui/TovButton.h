#pragma once
#include <memory>
#include <optional>
#include <string>

#include "tovrina/text/TovText.h"
#include "tovrina/ui/TovTypedButton.h"

namespace tovrina::ui {

// A button with a text label: 80 pixels wide, dark grey, centred, standing one pixel left and three
// down of the button's corner (four down while pressed, once the button moves).
class TovButton : public TovTypedButton<text::TovText> {
public:
    static std::shared_ptr<TovButton> create(double X = 0, double Y = 0,
                                             const std::optional<std::string>& Text = std::nullopt,
                                             Callback OnClick = nullptr);

    // The label's text; none without a label.
    std::optional<std::string> get_text() const;
    // Sets the label's text, or makes the label for a text when there is none.
    std::optional<std::string> set_text(const std::optional<std::string>& value);
    void initLabel(const std::optional<std::string>& Text);

    // Also fits the label's field to the button's width.
    void resetHelpers() override;

protected:
    TovButton() = default;
};

}  // namespace tovrina::ui
