/*
 * Shows one line of a completion list as text on a coloured background. The constructor makes sure
 * the two shared background images exist before it builds the row's own Bitmap from one of them.
 * Selecting a row later only changes which shared image that Bitmap shows.
 */
#include "tovrina/system/debug/completion/CompletionListEntry.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "tovrina/system/debug/DebuggerUtil.h"

namespace tovrina::system::debug::completion {

using platform::display::BitmapData;

std::shared_ptr<BitmapData> CompletionListEntry::normalBitmapData;
std::shared_ptr<BitmapData> CompletionListEntry::highlightBitmapData;

CompletionListEntry::CompletionListEntry() {
    initBitmapDatas();
    background = std::make_shared<platform::display::Bitmap>(normalBitmapData);
    addChild(background);
    label = DebuggerUtil::createTextField();
    label->set_x(GUTTER);
    addChild(label);
}

void CompletionListEntry::initBitmapDatas() {
    if (!normalBitmapData) normalBitmapData = std::make_shared<BitmapData>(WIDTH, HEIGHT, true, COLOR_NORMAL);
    if (!highlightBitmapData) highlightBitmapData = std::make_shared<BitmapData>(WIDTH, HEIGHT, true, COLOR_HIGHLIGHT);
}

void CompletionListEntry::setItem(const std::string& text) {
    label->set_text(text);
    if (label->get_width() > WIDTH) {
        label->set_width(WIDTH);
        label->set_autoSize(platform::text::TextFieldAutoSize::NONE);
    }
}

bool CompletionListEntry::set_selected(bool value) {
    // selected starts out false and the constructor shows the normal background, so flag and
    // picture agree from the start. Code that wrote selected directly would break this, and the
    // next call could skip a swap that is needed.
    if (value != selected) {
        background->set_bitmapData(value ? highlightBitmapData : normalBitmapData);
        selected = value;
    }
    return value;
}

}  // namespace tovrina::system::debug::completion
