#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "tovrina/TovSprite.h"
#include "tovrina/text/TovTextAlign.h"
#include "tovrina/text/TovTextBorderStyle.h"
#include "tovrina/text/TovTextFormat.h"
#include "tovrina/text/TovTextFormatMarkerPair.h"
#include "tovrina/text/TovTextFormatRange.h"

namespace tovrina::graphics::atlas {
class TovAtlas;
}

namespace tovrina::text {

// A sprite that shows a string. It owns a text field that is never on the display list: whenever the
// text or a setting changes it marks itself (`_regen`), and before its size is next read or it is next
// drawn it renders the field, with its border copies and coloured ranges, into its own graphic; from
// then on it is drawn as one quad like any sprite. The graphic is made anew only when the rendered
// size changes; otherwise it is cleared and drawn again.
//
// Built in two phases like every sprite: `create` constructs, then runs the sprite's `init` and the
// text's own construction (`initText`); subclasses do the same from their factories.
class TovText : public TovSprite {
public:
    static constexpr int VERTICAL_GUTTER = 4;

    static std::shared_ptr<TovText> create(double X = 0, double Y = 0, double FieldWidth = 0,
                                           const std::optional<std::string>& Text = std::nullopt, int Size = 8,
                                           bool EmbeddedFont = true);
    ~TovText() override;

    std::string text;                                           // write through set_text
    TovTextBorderStyle borderStyle = TovTextBorderStyle::NONE;  // write through set_borderStyle
    util::TovColor borderColor = 0;                             // write through set_borderColor
    double borderSize = 1;                                      // write through set_borderSize
    double borderQuality = 1;                                   // write through set_borderQuality
    std::shared_ptr<platform::text::TextField> textField;       // null after destroy
    std::shared_ptr<math::TovPoint> shadowOffset;               // in units of borderSize
    std::shared_ptr<platform::text::TextFormat> _defaultFormat;
    std::shared_ptr<platform::text::TextFormat> _formatAdjusted;
    std::vector<std::shared_ptr<TovTextFormatRange>> _formatRanges;  // sorted by start
    std::optional<std::string> _font;
    bool _regen = true;
    BitmapDataPtr _borderPixels;
    std::shared_ptr<platform::geom::ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;

    // Properties.
    virtual std::string set_text(const std::string& value);
    int get_size() const;
    int set_size(int value);
    std::optional<std::string> get_font() const { return _font; }
    // An asset id of a font gives that font's name; any other value is a font name; none the default.
    std::optional<std::string> set_font(const std::optional<std::string>& value);
    bool get_embedded() const;
    std::optional<std::string> get_systemFont() const;
    std::string set_systemFont(const std::string& value);
    bool get_bold() const;
    bool set_bold(bool value);
    bool get_italic() const;
    bool set_italic(bool value);
    bool get_wordWrap() const;
    bool set_wordWrap(bool value);
    bool get_autoSize() const;
    bool set_autoSize(bool value);
    std::string get_alignment() const;
    std::optional<std::string> set_alignment(const std::optional<std::string>& value);
    double get_fieldWidth() const;
    double set_fieldWidth(double value);
    TovTextBorderStyle set_borderStyle(TovTextBorderStyle style);
    util::TovColor set_borderColor(util::TovColor color);
    double set_borderSize(double value);
    double set_borderQuality(double value);

    // Settings at once.
    TovText* setFormat(const std::optional<std::string>& Font = std::nullopt, int Size = 8,
                       util::TovColor Color = static_cast<int32_t>(0xFFFFFFFFu),
                       const std::optional<std::string>& Alignment = std::nullopt,
                       std::optional<TovTextBorderStyle> BorderStyle = std::nullopt, util::TovColor BorderColor = 0,
                       bool Embedded = true);
    TovText* setBorderStyle(TovTextBorderStyle Style, util::TovColor Color = 0, double Size = 1, double Quality = 1);

    // Coloured ranges and markup.
    TovText* addFormat(TovTextFormatPtr Format, int Start = -1, int End = -1);
    TovText* removeFormat(const TovTextFormatPtr& Format, std::optional<int> Start = std::nullopt,
                          std::optional<int> End = std::nullopt);
    TovText* clearFormats();
    TovText* applyMarkup(const std::string& input, const std::vector<TovTextFormatMarkerPair>& rules);
    void applyFormats(platform::text::TextFormat& FormatAdjusted, bool UseBorderColor = false);
    static void copyTextFormat(const platform::text::TextFormat& from, platform::text::TextFormat& to,
                               bool withAlign = true);
    platform::text::TextFormat dtfCopy() const;

    // Rendering.
    void regenGraphic();
    // Brings the image up to date and places it in the atlas; on success the text shows the atlas's
    // copy (its frames become the placed image's frame). A stamped text is meant to stay as it is: a
    // later change of the same size would be drawn into the atlas's image.
    bool stampOnAtlas(graphics::atlas::TovAtlas& atlas);
    void applyBorderStyle();
    void applyBorderTransparency();
    void copyTextWithOffset(double x, double y);
    virtual void drawTextFieldTo(platform::display::BitmapData& bitmap);
    void updateDefaultFormat();

    // The sprite's operations the text changes.
    void destroy() override;
    void draw() override;
    double get_width() const override;
    double get_height() const override;
    void drawFrame(bool force = false) override;
    void updateColorTransform() override;
    void calcFrame(bool runOnCpp = false) override;
    util::TovColor set_color(util::TovColor value) override;
    TovGraphicPtr set_graphic(TovGraphicPtr value) override;
    CollectionPtr set_frames(CollectionPtr value) override;

protected:
    TovText() = default;
    // The text's part of construction; runs after the sprite's `init(X, Y, none)`.
    void initText(double FieldWidth, const std::optional<std::string>& Text, int Size, bool EmbeddedFont);

private:
    bool defaultFlag(std::optional<bool> platform::text::TextFormat::*flag) const;
    bool setDefaultFlag(std::optional<bool> platform::text::TextFormat::*flag, bool value);
};

}  // namespace tovrina::text
