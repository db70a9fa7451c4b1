/*
 * Adds a text label to the base button. create sets up the button, shifts the label offsets and
 * then makes the label, which is placed by the first of those offsets. A button created without
 * text has no label until set_text is given one.
 */
#include "tovrina/ui/TovButton.h"

#include "runtime/Numbers.h"
#include "tovrina/math/TovPoint.h"

namespace tovrina::ui {

std::shared_ptr<TovButton> TovButton::create(double X, double Y, const std::optional<std::string>& Text,
                                             Callback OnClick) {
    // The constructor is protected, so make_shared cannot reach it.
    std::shared_ptr<TovButton> made(new TovButton());
    made->initButton(X, Y, std::move(OnClick));
    // Shift before initLabel reads the offsets. The base values (0, 0), (0, 0), (0, 1) become (-1,
    // 3), (-1, 3), (-1, 4).
    for (auto& offset : made->labelOffsets) offset->set(offset->get_x() - 1, offset->get_y() + 3);
    made->initLabel(Text);
    return made;
}

void TovButton::initLabel(const std::optional<std::string>& Text) {
    if (!Text || labelOffsets.empty()) return;
    auto& offset = labelOffsets[0];
    auto label = text::TovText::create(x + offset->get_x(), y + offset->get_y(), 80, Text);
    set_label(label);
    label->setFormat(std::nullopt, 8, 0x333333, "center");
    // Its own alpha for the status, not multiplied by the button's.
    if (status >= 0 && static_cast<size_t>(status) < labelAlphas.size())
        label->set_alpha(labelAlphas[static_cast<size_t>(status)]);
    label->drawFrame(true);
}

std::optional<std::string> TovButton::get_text() const {
    auto label = get_label();
    if (!label) return std::nullopt;
    return label->text;
}

std::optional<std::string> TovButton::set_text(const std::optional<std::string>& value) {
    // With a label, no value empties its text; without one, no value leaves the button unlabelled.
    if (auto label = get_label()) label->set_text(value.value_or(std::string()));
    else initLabel(value);
    return value;
}

void TovButton::resetHelpers() {
    TovTypedButton::resetHelpers();
    auto label = get_label();
    if (!label) return;
    label->frameWidth = runtime::toInt32(width);
    // The base call has run first, so the field takes the width the button has after it.
    label->set_fieldWidth(label->frameWidth);
    label->set_size(label->get_size());
}

}  // namespace tovrina::ui
