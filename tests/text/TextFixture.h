#pragma once
// Text tests: the three embedded fonts registered as the catalogue registers them, and helpers that
// draw a text field into a bitmap of its own size and find its ink.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "shell/EmbeddedAsset.h"

namespace texttest {

inline const char* const NOKIA = "Nokia Cellphone FC Small";
inline const char* const CRUX = "Coder's Crux";
inline const char* const MONSTERRAT = "Monsterrat";

inline void registerEmbeddedFonts() {
    for (const char* id : {"assets/font.ttf", "tovrina/fonts/nokiafc22.ttf", "tovrina/fonts/monsterrat.ttf"})
        createEmbeddedFont(EmbeddedAsset::forId(id, EmbeddedAssetKind::Font).resourceName);
}

struct TextTest : ::testing::Test {
    void SetUp() override { registerEmbeddedFonts(); }
    void TearDown() override { platform::text::FontRegistry::reset(); }
};

// A field with the font, size and colour, sized to its text unless a width is given (then wrapping).
inline std::shared_ptr<platform::text::TextField> field(const std::string& text, const std::string& font = NOKIA,
                                                        double size = 16, double width = 0, uint32_t color = 0xFFFFFF) {
    auto f = std::make_shared<platform::text::TextField>();
    f->set_defaultTextFormat(platform::text::TextFormat(font, size, color));
    if (width > 0) {
        f->set_wordWrap(true);
        f->set_width(width);
        f->set_height(1000);
    } else {
        f->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
    }
    f->set_text(text);
    return f;
}

// The field drawn at (dx, dy) into a transparent bitmap (its own size unless given).
inline std::shared_ptr<platform::display::BitmapData> drawn(const platform::text::TextField& f, double dx = 0,
                                                            double dy = 0, int w = 0, int h = 0) {
    if (w <= 0) w = static_cast<int>(f.get_width());
    if (h <= 0) h = static_cast<int>(f.get_height());
    auto b = std::make_shared<platform::display::BitmapData>(w, h, true, 0);
    platform::geom::Matrix m;
    m.translate(dx, dy);
    b->draw(f, &m);
    return b;
}

struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // [x0, x1] × [y0, y1], x1 < 0 when none
    int count = 0;
    bool any() const { return count > 0; }
};

inline Ink inkOf(const platform::display::BitmapData& b) {
    Ink ink;
    for (int y = 0; y < b.get_height(); ++y)
        for (int x = 0; x < b.get_width(); ++x)
            if (b.getPixel32(x, y) >> 24) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

}  // namespace texttest
