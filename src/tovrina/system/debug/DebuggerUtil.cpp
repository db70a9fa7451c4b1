/*
 * Applies one shared look to debugger text fields, whether newly made here or supplied by the
 * caller, who must pass a non-null field.
 */
#include "tovrina/system/debug/DebuggerUtil.h"

#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "tovrina/system/TovAssets.h"

namespace tovrina::system::debug {

using platform::text::TextField;

std::shared_ptr<TextField> DebuggerUtil::createTextField(double x, double y, uint32_t color, int size) {
    return initTextField(std::make_shared<TextField>(), x, y, color, size);
}

std::shared_ptr<TextField> DebuggerUtil::initTextField(std::shared_ptr<TextField> textField, double x, double y,
                                                       uint32_t color, int size) {
    textField->set_x(x);
    textField->set_y(y);
    textField->set_multiline(false);
    textField->set_wordWrap(false);
    textField->set_embedFonts(true);
    textField->set_selectable(false);
    // The text format takes just the low 24 colour bits; the top byte is applied separately as the
    // field's alpha.
    textField->set_defaultTextFormat(
        platform::text::TextFormat(TovAssets::FONT_DEBUGGER, static_cast<double>(size), color & 0xFFFFFF));
    // For 0x80FF0000 this gives 128 / 255, about 0.5; a colour written without an alpha byte gives
    // 0, an invisible field.
    textField->set_alpha(static_cast<double>((color >> 24) & 0xFF) / 255);
    textField->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
    return textField;
}

}  // namespace tovrina::system::debug
