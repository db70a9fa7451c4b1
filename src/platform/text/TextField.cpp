/*
 * Keeps one text as UTF-8, as code points and as a sorted list of format runs, and builds a layout
 * from them when a size or a line is asked for. Changes that can move characters only mark the
 * cached layout stale, so several edits in a row cost one rebuild at the next layout() call.
 * Colour changes leave the cache alone, because drawing reads colours from the runs. Whenever the
 * text is not empty the run list starts at character 0, and the format methods rely on that.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextFormatAlign.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/Utf8.h"

namespace platform::text {

namespace {

// The fields that move characters; the others (colour, underline, links) only change how they look.
bool sameGeometry(const TextFormat& a, const TextFormat& b) {
    // Margins and indent are left out because the layout does not use them.
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.align == b.align &&
           a.leading == b.leading;
}

// (-1, -1) is the whole text, (begin, -1) runs to the end; then clipped to [0, n].
void clipRange(int& begin, int& end, int n) {
    // With n = 5, (2, -1) gives [2, 5) and (-1, 3) gives [0, 3); (7, -1) gives begin 7 and end 5,
    // which callers treat as empty.
    if (begin < 0 && end < 0) {
        begin = 0;
        end = n;
    } else if (end < 0) {
        end = n;
    }
    begin = std::max(begin, 0);
    end = std::min(end, n);
}

double sizeValue(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

// Every field is set here and merging never unsets one, so the runs copied from this format are
// complete too.
TextField::TextField()
    : defaultFormat_(std::string(FontRegistry::DEFAULT_FONT), 12.0, 0x000000u, false, false, false, std::string(),
                     std::string(), std::string(TextFormatAlign::LEFT), 0.0, 0.0, 0.0, 0.0) {
    TextRenderer::install();
}

TextField::~TextField() = default;

void TextField::set_text(std::string_view v) {
    text_ = Utf8::sanitize(v);
    chars_ = Utf8::decode(text_);
    runs_.clear();
    if (!chars_.empty()) runs_.push_back({0, defaultFormat_});
    invalidate();
}

void TextField::set_defaultTextFormat(const TextFormat& v) {
    // Existing runs hold their own copies, so text already in the field keeps its look.
    defaultFormat_.merge(v);
    if (chars_.empty()) invalidate();  // an empty text's line takes its size from it
}

// Searches for the first run starting after `index` and steps back one. With runs at 0 and 5,
// index 3 lands in the run at 0, inserts a copy of its format at 3 and returns 1.
size_t TextField::splitAt(int index) {
    auto it =
        std::upper_bound(runs_.begin(), runs_.end(), index, [](int i, const FormatRun& r) { return i < r.start; });
    // `it` follows the run that holds `index` (runs_ starts at 0, so there is one).
    auto holder = it - 1;
    if (holder->start == index) return static_cast<size_t>(holder - runs_.begin());
    FormatRun cut{index, holder->format};
    auto inserted = runs_.insert(it, std::move(cut));  // may move the runs: measure after
    return static_cast<size_t>(inserted - runs_.begin());
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    const int n = get_length();
    clipRange(begin, end, n);
    // An empty text has no runs and ends here, before splitAt could step back from the list's
    // beginning.
    if (begin >= end) return;
    // The cut at `begin` goes first: the one at `end` then inserts behind it and leaves `first`
    // valid, while the reverse order could shift `last`.
    const size_t first = splitAt(begin);
    const size_t last = end < n ? splitAt(end) : runs_.size();
    bool moved = false;
    for (size_t i = first; i < last; ++i) {
        TextFormat before = runs_[i].format;
        runs_[i].format.merge(format);
        moved = moved || !sameGeometry(before, runs_[i].format);
    }
    // Neighbours that now look alike become one run.
    std::vector<FormatRun> merged;
    merged.reserve(runs_.size());
    for (auto& r : runs_)
        if (merged.empty() || !(merged.back().format == r.format)) merged.push_back(std::move(r));
    // Joining runs needs no new layout by itself, since glyphs refer to the layout's styles and
    // not to run positions.
    runs_ = std::move(merged);
    if (moved) invalidate();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    const int n = get_length();
    clipRange(begin, end, n);
    if (begin >= end) return defaultFormat_;
    std::optional<TextFormat> out;
    for (size_t i = 0; i < runs_.size(); ++i) {
        const int rs = runs_[i].start, re = i + 1 < runs_.size() ? runs_[i + 1].start : n;
        if (re <= begin || rs >= end) continue;
        // The first overlapping run gives the starting values; each later one can only unset
        // fields.
        if (!out) out = runs_[i].format;
        else out->intersect(runs_[i].format);
    }
    return out ? *out : defaultFormat_;
}

void TextField::set_textColor(uint32_t v) {
    v &= 0xFFFFFFu;
    defaultFormat_.color = v;
    for (auto& r : runs_) r.format.color = v;
}

void TextField::set_wordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    invalidate();
}

void TextField::set_autoSize(TextFieldAutoSize v) {
    if (autoSize_ == v) return;
    autoSize_ = v;
    invalidate();
}

double TextField::get_width() const {
    if (autoSize_ == TextFieldAutoSize::LEFT && !wordWrap_) return layout().textWidth + 4;
    return width_;
}

void TextField::set_width(double v) {
    v = sizeValue(v);
    if (v == width_) return;
    width_ = v;
    invalidate();
}

double TextField::get_height() const {
    if (autoSize_ == TextFieldAutoSize::LEFT) return layout().textHeight + 4;
    return height_;
}

// No invalidate: the layout is built without the height.
void TextField::set_height(double v) { height_ = sizeValue(v); }

const TextLayout& TextField::layout() const {
    if (!layoutValid_) {
        // Must stay the same condition as in get_width, which reports the text's width in exactly
        // this case.
        const bool fromText = autoSize_ == TextFieldAutoSize::LEFT && !wordWrap_;
        layout_ = TextLayout::build(chars_, runs_, defaultFormat_, width_, wordWrap_, fromText);
        layoutValid_ = true;
    }
    return layout_;
}

}  // namespace platform::text
