/*
 * Paints text into a bitmap that the sprite then shows as its image. A platform TextField lays out
 * the text; the setters change that field or the default format and mark the image stale through
 * _regen, and regenGraphic repaints later, when the text is drawn, measured, stamped on an atlas
 * or asked for its frame. A repaint draws the border copies first and the text over them, all
 * placed by one shared _matrix. Format ranges, added directly or taken from markup, are laid over
 * the default format at each paint.
 */
#include "tovrina/text/TovText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/atlas/TovAtlas.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/TovAssets.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::text {

using platform::display::BitmapData;
using platform::text::TextField;
using platform::text::TextFieldAutoSize;
using platform::text::TextFormat;
using util::TovDestroyUtil;

namespace {
// Keeps the low 24 bits, since the text formats hold a colour without alpha: 0x80FF0000 becomes
// 0xFF0000.
uint32_t rgbOf(util::TovColor c) { return static_cast<uint32_t>(c.value) & 0xFFFFFFu; }
}  // namespace

// ---- construction -------------------------------------------------------------------------------

std::shared_ptr<TovText> TovText::create(double X, double Y, double FieldWidth, const std::optional<std::string>& Text,
                                         int Size, bool EmbeddedFont) {
    std::shared_ptr<TovText> t(new TovText());
    // The sprite part is set up before the field and the formats exist. An override reached from
    // here meets null pointers, which is why set_color, set_text and others test for them.
    t->init(X, Y, std::nullopt);
    t->initText(FieldWidth, Text, Size, EmbeddedFont);
    return t;
}

TovText::~TovText() = default;

void TovText::initText(double FieldWidth, const std::optional<std::string>& Text, int Size, bool EmbeddedFont) {
    // An empty text still gives the field one space, so that it has a line's height.
    const bool empty = !Text || Text->empty();
    const std::string fieldText = empty ? std::string(" ") : *Text;
    // There is no field yet, so this only stores the text. For an empty text the member stays
    // empty while the field below receives the space.
    set_text(empty ? std::string() : *Text);
    textField = std::make_shared<TextField>();
    textField->set_selectable(false);
    textField->set_multiline(true);
    textField->set_wordWrap(true);
    _defaultFormat = std::make_shared<TextFormat>(std::nullopt, static_cast<double>(Size), 0xFFFFFFu);
    set_font(std::string(system::TovAssets::FONT_DEFAULT));
    _formatAdjusted = std::make_shared<TextFormat>();
    textField->set_defaultTextFormat(*_defaultFormat);
    textField->set_text(fieldText);
    set_fieldWidth(FieldWidth);
    // This has to follow set_font, which switches embedded fonts on whatever the caller asked for.
    textField->set_embedFonts(EmbeddedFont);
    textField->set_height(fieldText.empty() ? 1 : 10);
    set_allowCollisions(NONE);
    set_moves(false);
    drawFrame();
    shadowOffset = math::TovPoint::get(1, 1);
}

// ---- properties ---------------------------------------------------------------------------------

std::string TovText::set_text(const std::string& value) {
    text = value;
    if (textField) {
        // The field's own content is compared before and after, so setting the same text again
        // causes no repaint.
        const std::string before = textField->get_text();
        textField->set_text(value);
        if (textField->get_text() != before) _regen = true;
    }
    return value;
}

int TovText::get_size() const {
    return _defaultFormat && _defaultFormat->size ? runtime::toInt32(*_defaultFormat->size) : 0;
}

int TovText::set_size(int value) {
    if (!_defaultFormat) return value;
    _defaultFormat->size = static_cast<double>(value);
    updateDefaultFormat();
    return value;
}

// Takes a font asset id or a plain font name. An id that names a font asset is replaced by the
// name stored in the font, and that name, not the id, goes into the format and _font. No value
// selects the default font. The caller gets back the value it passed in.
std::optional<std::string> TovText::set_font(const std::optional<std::string>& value) {
    if (!textField) return value;
    textField->set_embedFonts(true);
    std::string name;
    if (value) {
        name = *value;
        if (platform::assets::Assets::exists(*value, platform::assets::AssetType::FONT)) {
            // A font that cannot be read keeps the id as its name (the default font then draws).
            if (auto font = platform::assets::Assets::getFont(*value)) name = font->fontName;
        }
    } else {
        name = system::TovAssets::FONT_DEFAULT;
    }
    _defaultFormat->font = name;
    updateDefaultFormat();
    _font = _defaultFormat->font;
    return value;
}

bool TovText::get_embedded() const { return textField && textField->get_embedFonts(); }

std::optional<std::string> TovText::get_systemFont() const {
    return _defaultFormat ? _defaultFormat->font : std::nullopt;
}

// Uses the name as given, with embedded fonts off. _font is not touched and keeps the name last
// resolved by set_font.
std::string TovText::set_systemFont(const std::string& value) {
    if (!textField) return value;
    textField->set_embedFonts(false);
    _defaultFormat->font = value;
    updateDefaultFormat();
    return value;
}

bool TovText::get_bold() const { return defaultFlag(&TextFormat::bold); }
bool TovText::set_bold(bool value) { return setDefaultFlag(&TextFormat::bold, value); }
bool TovText::get_italic() const { return defaultFlag(&TextFormat::italic); }
bool TovText::set_italic(bool value) { return setDefaultFlag(&TextFormat::italic, value); }

bool TovText::defaultFlag(std::optional<bool> TextFormat::*flag) const {
    return _defaultFormat && ((*_defaultFormat).*flag).value_or(false);
}

// Stored, and the format applied again, only when the flag was unset or different.
bool TovText::setDefaultFlag(std::optional<bool> TextFormat::*flag, bool value) {
    if (_defaultFormat && (*_defaultFormat).*flag != value) {
        (*_defaultFormat).*flag = value;
        updateDefaultFormat();
    }
    return value;
}

bool TovText::get_wordWrap() const { return textField && textField->get_wordWrap(); }

bool TovText::set_wordWrap(bool value) {
    if (textField && textField->get_wordWrap() != value) {
        textField->set_wordWrap(value);
        _regen = true;
    }
    return value;
}

bool TovText::get_autoSize() const { return textField && textField->get_autoSize() != TextFieldAutoSize::NONE; }

bool TovText::set_autoSize(bool value) {
    if (textField) textField->set_autoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
    _regen = true;
    return value;
}

std::string TovText::get_alignment() const {
    return TovTextAlign::fromPlatform(_defaultFormat ? _defaultFormat->align : std::nullopt);
}

std::optional<std::string> TovText::set_alignment(const std::optional<std::string>& value) {
    if (!_defaultFormat) return value;
    _defaultFormat->align = TovTextAlign::toPlatform(value);
    updateDefaultFormat();
    return value;
}

double TovText::get_fieldWidth() const { return textField ? textField->get_width() : 0; }

double TovText::set_fieldWidth(double value) {
    if (!textField) return value;
    // Zero or less means that the field takes its width from the text, without wrapping. A
    // positive width is fixed and wraps the text; automatic sizing goes off first, so that it does
    // not compete with the width set here.
    if (value <= 0) {
        set_wordWrap(false);
        set_autoSize(true);
    } else {
        set_autoSize(false);
        set_wordWrap(true);
        textField->set_width(value);
    }
    _regen = true;
    return value;
}

TovTextBorderStyle TovText::set_borderStyle(TovTextBorderStyle style) {
    if (style != borderStyle) _regen = true;
    borderStyle = style;
    return style;
}

util::TovColor TovText::set_borderColor(util::TovColor color) {
    if (borderColor.value != color.value && borderStyle != TovTextBorderStyle::NONE) _regen = true;
    // Any alpha below 255 sends the border through a layer of its own (_borderPixels) instead of
    // straight onto the image. The flag is kept current even while there is no border, so a style
    // chosen later finds it right.
    _hasBorderAlpha = color.get_alpha() < 255;
    borderColor = color;
    return color;
}

double TovText::set_borderSize(double value) {
    if (value != borderSize && borderStyle != TovTextBorderStyle::NONE) _regen = true;
    borderSize = value;
    return value;
}

double TovText::set_borderQuality(double value) {
    value = std::clamp(value, 0.0, 1.0);  // NaN stays NaN and counts as one pass
    if (value != borderQuality && borderStyle != TovTextBorderStyle::NONE) _regen = true;
    borderQuality = value;
    return value;
}

// ---- settings at once ---------------------------------------------------------------------------

TovText* TovText::setFormat(const std::optional<std::string>& Font, int Size, util::TovColor Color,
                            const std::optional<std::string>& Alignment, std::optional<TovTextBorderStyle> BorderStyle,
                            util::TovColor BorderColor, bool Embedded) {
    // An embedded request without a font name falls back to the default font, whereas a system
    // request without one keeps the font in use.
    if (Embedded) set_font(Font);
    else if (Font) set_systemFont(*Font);
    set_size(Size);
    set_color(Color);
    if (Alignment) set_alignment(Alignment);
    setBorderStyle(BorderStyle.value_or(TovTextBorderStyle::NONE), BorderColor);
    updateDefaultFormat();
    return this;
}

TovText* TovText::setBorderStyle(TovTextBorderStyle Style, util::TovColor Color, double Size, double Quality) {
    set_borderStyle(Style);
    set_borderColor(Color);
    set_borderSize(Size);
    set_borderQuality(Quality);
    return this;
}

// Sets the format both for text assigned later and for the text already in the field. The second
// call also overwrites the formatting of the ranges there; applyFormats lays them on again at the
// next paint, which _regen asks for.
void TovText::updateDefaultFormat() {
    if (!textField || !_defaultFormat) return;
    textField->set_defaultTextFormat(*_defaultFormat);
    textField->setTextFormat(*_defaultFormat);
    _regen = true;
}

// ---- rendering ----------------------------------------------------------------------------------

bool TovText::stampOnAtlas(graphics::atlas::TovAtlas& atlas) {
    // The repaint comes first so that the atlas receives current pixels. The frames are replaced
    // only when the atlas returns a node and a frame; otherwise the result is false and the text
    // goes on using its own image.
    regenGraphic();
    if (!graphic || !graphic->bitmap) return false;
    auto node = atlas.addNode(graphics::atlas::TovAtlas::Source(graphic->bitmap), graphic->key);
    auto frame = node ? node->getImageFrame() : nullptr;
    if (!frame) return false;
    set_frames(frame);
    return true;
}

// Brings the bitmap up to date, and returns at once when nothing has changed or the text is
// destroyed. The field's width and text height decide whether the old bitmap can be reused. Before
// the first graphic the old size counts as 0 by VERTICAL_GUTTER, so a field with any width gets a
// new bitmap.
void TovText::regenGraphic() {
    if (!textField || !_regen) return;
    double oldWidth = 0, oldHeight = VERTICAL_GUTTER;
    if (graphic) {
        oldWidth = graphic->width;
        oldHeight = graphic->height;
    }
    const double newWidth = textField->get_width();
    // An empty text keeps its last height.
    double newHeight = textField->get_textHeight() + VERTICAL_GUTTER;
    if (textField->get_textHeight() == 0) newHeight = oldHeight;

    if (oldWidth != newWidth || oldHeight != newHeight) {
        set_height(newHeight);
        // Each new size gets an image under a fresh key, so it cannot pick up a cached image of
        // another text. makeGraphic starts it fully transparent, and the clone below gives the
        // border layer the same size and the same blank pixels.
        const std::string key = TovG::bitmap->getUniqueKey(std::string("text"));
        makeGraphic(runtime::toInt32(newWidth), runtime::toInt32(newHeight), 0, false, key);
        if (_hasBorderAlpha && graphic && graphic->bitmap) _borderPixels = graphic->bitmap->clone();
        // The height member is read directly here, because get_height would call regenGraphic
        // again in the middle of the repaint.
        frameHeight = runtime::toInt32(height);
        textField->set_height(height * 1.2);
        _flashRect = platform::geom::Rectangle(0, 0, newWidth, newHeight);
    } else {
        // With an unchanged size the bitmap is wiped and reused. The border layer may still be
        // missing at this point, when the border colour became translucent after the bitmap was
        // made, and is then created.
        if (graphic && graphic->bitmap) graphic->bitmap->fillRect(_flashRect, 0x00000000);
        if (_hasBorderAlpha) {
            if (!_borderPixels) _borderPixels = std::make_shared<BitmapData>(frameWidth, frameHeight, true, 0x00000000);
            else _borderPixels->fillRect(_flashRect, 0x00000000);
        }
    }

    if (textField && !textField->get_text().empty() && graphic && graphic->bitmap) {
        // The alignment is copied only here; applyFormats leaves it alone. The order of the next
        // steps is the stacking order: the border lies below and the text is drawn last. The
        // second applyFormats is needed because the border passes leave the field in the border
        // colours.
        copyTextFormat(*_defaultFormat, *_formatAdjusted);
        _matrix.identity();
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(*_formatAdjusted, false);
        drawTextFieldTo(*graphic->bitmap);
    }
    // The flag is cleared before set_frame, so a path from there back into this method finds
    // nothing left to paint.
    _regen = false;
    set_frame(frame);
}

void TovText::applyBorderStyle() {
    // Quality sets how many steps the border size is divided into, with at least one. Size 4 at
    // quality 0.5 gives 2 passes with a delta of 2; quality 0 gives a single pass at the full
    // distance of 4.
    const int passes = std::max(1, runtime::toInt32(borderQuality * borderSize));
    const double delta = borderSize / passes;
    switch (borderStyle) {
        case TovTextBorderStyle::NONE: break;
        case TovTextBorderStyle::SHADOW:
            applyFormats(*_formatAdjusted, true);
            for (int i = 0; i < passes; ++i) copyTextWithOffset(delta, delta);
            // The copies have moved the matrix by borderSize on both axes. With the initial
            // shadowOffset of (1, 1) this brings it back to the origin, where the text itself is
            // then drawn.
            _matrix.translate(-shadowOffset->get_x() * borderSize, -shadowOffset->get_y() * borderSize);
            break;
        case TovTextBorderStyle::OUTLINE: {
            applyFormats(*_formatAdjusted, true);
            double d = delta;
            for (int i = 0; i < passes; ++i) {
                // The eight neighbours at distance d, each step moving from the last.
                copyTextWithOffset(-d, -d);
                copyTextWithOffset(d, 0);
                copyTextWithOffset(d, 0);
                copyTextWithOffset(0, d);
                copyTextWithOffset(0, d);
                copyTextWithOffset(-d, 0);
                copyTextWithOffset(-d, 0);
                copyTextWithOffset(0, -d);
                // The last copy was at (-d, 0), so this returns the matrix to the origin. Both the
                // next ring and the final text rely on starting there.
                _matrix.translate(d, 0);
                // The rings grow outwards: with a size of 4 and 2 passes they lie at distances 2
                // and 4.
                d += delta;
            }
            break;
        }
        case TovTextBorderStyle::OUTLINE_FAST: {
            applyFormats(*_formatAdjusted, true);
            double d = delta;
            for (int i = 0; i < passes; ++i) {
                // The four diagonal neighbours.
                copyTextWithOffset(-d, -d);
                copyTextWithOffset(d * 2, 0);
                copyTextWithOffset(0, d * 2);
                copyTextWithOffset(-d * 2, 0);
                // The last copy was at (-d, d), so this step leads back to the origin. This style
                // draws four copies in each pass where OUTLINE draws eight.
                _matrix.translate(d, -d);
                d += delta;
            }
            break;
        }
    }
}

// Fades the finished border layer once and draws it onto the image. The copies on the layer are
// opaque and overlap; drawn translucent one by one they would add up to a darker border where they
// meet. An alpha of 128 gives a multiplier of about 0.5.
void TovText::applyBorderTransparency() {
    if (!_hasBorderAlpha || !_borderPixels || !graphic || !graphic->bitmap) return;
    if (!_borderColorTransform) _borderColorTransform = std::make_shared<platform::geom::ColorTransform>();
    _borderColorTransform->alphaMultiplier = borderColor.get_alpha() / 255.0;
    _borderPixels->colorTransform(_borderPixels->get_rect(), *_borderColorTransform);
    graphic->bitmap->draw(*_borderPixels);
}

// Draws one border copy. The offset is relative to the previous copy, not to the origin, because
// the matrix keeps every translation; the caller has to undo the sum.
void TovText::copyTextWithOffset(double x, double y) {
    BitmapDataPtr target = _hasBorderAlpha ? _borderPixels : (graphic ? graphic->bitmap : nullptr);
    _matrix.translate(x, y);
    if (target) drawTextFieldTo(*target);
}

void TovText::drawTextFieldTo(BitmapData& bitmap) {
    if (textField) bitmap.draw(*textField, &_matrix);
}

// ---- ranges and markup --------------------------------------------------------------------------

TovText* TovText::addFormat(TovTextFormatPtr Format, int Start, int End) {
    _formatRanges.push_back(std::make_shared<TovTextFormatRange>(std::move(Format), Start, End));
    // Stable: ranges of one start keep their order, the later one applied later.
    std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                     [](const auto& a, const auto& b) { return a->range.start < b->range.start; });
    _regen = true;
    return this;
}

// Removes the ranges that hold this very format object; an equal format in another object does not
// match. With both bounds given, only ranges that touch them go, ends included, and they go whole:
// a range 5 to 10 is removed for 10 to 12 and kept for 11 to 12. A single bound is ignored.
TovText* TovText::removeFormat(const TovTextFormatPtr& Format, std::optional<int> Start, std::optional<int> End) {
    for (size_t i = 0; i < _formatRanges.size();) {
        const auto& r = *_formatRanges[i];
        bool remove = r.format == Format;
        if (remove && Start && End) remove = !(*Start > r.range.end || *End < r.range.start);
        if (remove) _formatRanges.erase(_formatRanges.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
    _regen = true;
    return this;
}

TovText* TovText::clearFormats() {
    _formatRanges.clear();
    updateDefaultFormat();
    return this;
}

// Works in three steps: find the blocks in the input, strip the markers, then move the positions
// to fit the stripped text. With the marker "*", the input "*a*b*c*" gives starts 0 and 4 and ends
// 2 and 6; the text becomes "abc" with the ranges 0 to 1 and 2 to 3, which cover "a" and "c".
// Without rules nothing changes, not even the text.
TovText* TovText::applyMarkup(const std::string& input, const std::vector<TovTextFormatMarkerPair>& rules) {
    if (rules.empty()) return this;
    clearFormats();
    std::vector<int> starts, ends;
    // The entries of starts, ends and applied at one index describe one block. The pointers refer
    // to the caller's rules, which outlive this call.
    std::vector<const TovTextFormatMarkerPair*> applied;
    const std::u32string chars = platform::text::Utf8::decode(input);
    for (const auto& rule : rules) {
        if (rule.marker.empty() || !rule.format || input.find(rule.marker) == std::string::npos) continue;
        // A marker is recognised by its first character; blocks of one rule open and close in turn.
        const char32_t first = platform::text::Utf8::decode(rule.marker)[0];
        bool inside = false;
        for (size_t i = 0; i < chars.size(); ++i) {
            if (chars[i] != first) continue;
            if (inside) {
                ends.push_back(static_cast<int>(i));
                inside = false;
            } else {
                starts.push_back(static_cast<int>(i));
                applied.push_back(&rule);
                inside = true;
            }
        }
        if (inside) ends.push_back(-1);  // an unclosed block runs to the end
    }
    std::string cleaned = input;
    for (const auto& rule : rules) {
        if (rule.marker.empty()) continue;
        // Removing a marker can join its neighbours into a new one ("aabb" less "ab" is "ab"): every
        // occurrence goes, round after round, until none is left.
        while (cleaned.find(rule.marker) != std::string::npos) {
            std::string rest;
            size_t from = 0;
            for (size_t at = cleaned.find(rule.marker); at != std::string::npos; at = cleaned.find(rule.marker, from)) {
                rest.append(cleaned, from, at - from);
                from = at + rule.marker.size();
            }
            rest.append(cleaned, from, std::string::npos);
            cleaned = std::move(rest);
        }
    }
    // Every position after a removed marker moves back by the marker's length, counted in characters
    // like the positions themselves (a marker outside ASCII is one character of several bytes).
    for (size_t l = 0; l < starts.size(); ++l) {
        const int m = static_cast<int>(platform::text::Utf8::length(applied[l]->marker));
        // d is passed by value because the loop changes the very entry it was read from. The
        // comparison is strict, so a position does not move for its own marker. An open end of -1
        // is not greater than a position in the text and so stays -1.
        auto shiftAfter = [&](int d) {
            for (size_t j = 0; j < starts.size(); ++j) {
                if (starts[j] > d) starts[j] -= m;
                if (ends[j] > d) ends[j] -= m;
            }
        };
        shiftAfter(starts[l]);
        // Here ends[l] is read again after the first shift, so it already allows for the removed
        // opening marker.
        if (ends[l] != -1) shiftAfter(ends[l]);
    }
    set_text(cleaned);
    for (size_t l = 0; l < starts.size(); ++l) addFormat(applied[l]->format, starts[l], ends[l]);
    return this;
}

// Formats the whole field with the default first and then each range in order of its start, so
// where ranges overlap the later one wins. For a border pass only the colours differ: the text
// takes borderColor and each range the border colour of its own format.
void TovText::applyFormats(TextFormat& FormatAdjusted, bool UseBorderColor) {
    if (!textField || !_defaultFormat) return;
    copyTextFormat(*_defaultFormat, FormatAdjusted, false);
    FormatAdjusted.color = UseBorderColor ? std::optional<uint32_t>(rgbOf(borderColor)) : _defaultFormat->color;
    textField->setTextFormat(FormatAdjusted);
    const int length = textField->get_length();
    for (const auto& range : _formatRanges) {
        // With a length of 5 a range starting at 4 is still applied, while one starting at 5 ends
        // the loop.
        if (length - 1 < range->range.start) break;  // ranges are sorted: none later starts earlier
        copyTextFormat(*range->format->format, FormatAdjusted, false);
        FormatAdjusted.color =
            UseBorderColor ? std::optional<uint32_t>(rgbOf(range->format->borderColor)) : range->format->format->color;
        // The end is cut to the text: 3 to 9 in a text of 5 characters becomes 3 to 5. The stored
        // range keeps its own end, so it reaches further again when the text grows.
        textField->setTextFormat(FormatAdjusted, range->range.start, std::min(range->range.end, length));
    }
}

// Copies only the fields listed; others, such as underline, keep their value in the target.
void TovText::copyTextFormat(const TextFormat& from, TextFormat& to, bool withAlign) {
    to.font = from.font;
    to.bold = from.bold;
    to.italic = from.italic;
    to.size = from.size;
    to.color = from.color;
    if (withAlign) to.align = from.align;
}

TextFormat TovText::dtfCopy() const {
    const TextFormat d = textField ? textField->get_defaultTextFormat() : TextFormat();
    // Builds a separate format field by field, so changing the result does not alter the text.
    // After destroy the result is an empty format.
    return TextFormat(d.font, d.size, d.color, d.bold, d.italic, d.underline, d.url, d.target, d.align);
}

// ---- the sprite's operations --------------------------------------------------------------------

void TovText::destroy() {
    // With the field gone first, regenGraphic returns at once, so a call that reaches it while the
    // base class is being destroyed paints nothing.
    textField = nullptr;
    _font = std::nullopt;
    _defaultFormat = nullptr;
    _formatAdjusted = nullptr;
    shadowOffset = TovDestroyUtil::put(shadowOffset);
    TovSprite::destroy();
}

void TovText::draw() {
    regenGraphic();
    TovSprite::draw();
}

// Reading the size brings the image up to date first.
double TovText::get_width() const {
    // The getter is const but may have to repaint, hence the cast. It is well defined because
    // create makes the objects non-const.
    const_cast<TovText*>(this)->regenGraphic();
    return TovSprite::get_width();
}

double TovText::get_height() const {
    const_cast<TovText*>(this)->regenGraphic();
    return TovSprite::get_height();
}

void TovText::drawFrame(bool force) {
    // A pending text change is passed on as a forced redraw, since the base class knows nothing of
    // _regen.
    _regen = _regen || force;
    TovSprite::drawFrame(_regen);
}

void TovText::updateColorTransform() {
    // Only the alpha: the text's colour lives in its formats.
    if (!colorTransform) colorTransform = std::make_shared<platform::geom::ColorTransform>();
    if (alpha != 1) {
        colorTransform->alphaMultiplier = alpha;
        useColorTransform = true;
    } else {
        colorTransform->alphaMultiplier = 1;
        useColorTransform = false;
    }
    dirty = true;
}

void TovText::calcFrame(bool runOnCpp) {
    // When the frame buffer is not painted the repaint waits, and _regen stays set for the next
    // call that needs the image.
    if (textField && paintsFrameBuffer(runOnCpp)) {
        regenGraphic();
        TovSprite::calcFrame(runOnCpp);
    }
}

util::TovColor TovText::set_color(util::TovColor value) {
    if (!_defaultFormat) {  // before the text's own construction has made its format
        color = value;
        return value;
    }
    // Only the RGB part is compared. A value that differs from the current colour in alpha alone
    // returns here, and the color member keeps its earlier value.
    if (_defaultFormat->color && *_defaultFormat->color == rgbOf(value)) return value;
    _defaultFormat->color = rgbOf(value);
    color = value;
    updateDefaultFormat();
    return value;
}

TovSprite::TovGraphicPtr TovText::set_graphic(TovGraphicPtr value) {
    // The old graphic is held across the change, because it can count as unused only after the
    // sprite has let go of it.
    auto old = graphic;
    TovSprite::set_graphic(std::move(value));
    // Each replaced text image leaves the cache as soon as nothing uses it.
    if (TovG::bitmap) TovG::bitmap->removeIfNoUse(old);
    return graphic;
}

TovSprite::CollectionPtr TovText::set_frames(CollectionPtr value) {
    TovSprite::set_frames(std::move(value));
    // The new frames are the image to show from now on. A repaint still pending would put the
    // text's own bitmap in their place, so it is dropped; the next setter that marks the text
    // stale asks for one again.
    _regen = false;
    return frames;
}

}  // namespace tovrina::text
