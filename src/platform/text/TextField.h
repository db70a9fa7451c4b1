#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform::text {

// A box of formatted text, laid out by TextLayout and drawn glyph by glyph (see TextRenderer).
// Text is UTF-8; invalid bytes become U+FFFD. Character indexes count characters (code points).
// Width and height are the box's own size in its local space (scaling does not change them). With
// autoSize LEFT the height is textHeight + 4 and, without word wrap, the width textWidth + 4.
// Metrics are computed when asked, without drawing anything.
class TextField : public display::DisplayObject {
public:
    TextField();
    ~TextField() override;

    const std::string& get_text() const { return text_; }
    // Replaces the text; every character takes the default format.
    void set_text(std::string_view v);
    int get_length() const { return static_cast<int>(chars_.size()); }

    // A copy of the format new text takes (every field set).
    TextFormat get_defaultTextFormat() const { return defaultFormat_; }
    // The fields set in `v` replace those of the default format.
    void set_defaultTextFormat(const TextFormat& v);
    // Applies the set fields of `format` to the characters [begin, end): (-1, -1) is the whole text,
    // (begin, -1) runs to the end; bounds are clipped to the text.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields all characters of [begin, end) share (the others unset); the default format for an
    // empty range.
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    // The colour of the default format; setting it recolours the whole text too.
    uint32_t get_textColor() const { return defaultFormat_.color.value_or(0); }
    void set_textColor(uint32_t v);

    bool get_selectable() const { return selectable_; }
    void set_selectable(bool v) { selectable_ = v; }
    bool get_multiline() const { return multiline_; }
    void set_multiline(bool v) { multiline_ = v; }
    bool get_embedFonts() const { return embedFonts_; }
    void set_embedFonts(bool v) { embedFonts_ = v; }
    bool get_wordWrap() const { return wordWrap_; }
    void set_wordWrap(bool v);
    TextFieldAutoSize get_autoSize() const { return autoSize_; }
    void set_autoSize(TextFieldAutoSize v);

    double get_width() const;
    // Negative and NaN widths are 0.
    void set_width(double v);
    double get_height() const;
    void set_height(double v);

    double get_textWidth() const { return layout().textWidth; }
    double get_textHeight() const { return layout().textHeight; }
    int get_numLines() const { return static_cast<int>(layout().lines.size()); }

    const TextLayout& layout() const;
    const std::vector<FormatRun>& runs() const { return runs_; }

private:
    void invalidate() { layoutValid_ = false; }
    // Cuts the run list so that a run starts at `index`; returns that run's position.
    size_t splitAt(int index);

    std::string text_;
    std::u32string chars_;
    std::vector<FormatRun> runs_;
    TextFormat defaultFormat_;
    double width_ = 100, height_ = 100;
    bool selectable_ = true, multiline_ = false, embedFonts_ = false, wordWrap_ = false;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform::text
