#pragma once
// Engine text tests: a running headless game (TovG complete) with the embedded fonts registered, and
// a text that counts how often it draws its text field.
#include "TextFixture.h"

#include <memory>
#include <optional>
#include <string>

#include "support/HeadlessGame.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/text/TovText.h"

namespace texttest {

struct EngineText : testsupport::HeadlessGame {
    void SetUp() override {
        registerEmbeddedFonts();
        HeadlessGame::SetUp();
    }
    void TearDown() override {
        HeadlessGame::TearDown();
        platform::text::FontRegistry::reset();
    }
    static std::shared_ptr<platform::display::BitmapData> image(const tovrina::text::TovText& t) {
        return t.graphic ? t.graphic->bitmap : nullptr;
    }
};

class CountingText : public tovrina::text::TovText {
public:
    int draws = 0;
    static std::shared_ptr<CountingText> create(double X = 0, double Y = 0, double FieldWidth = 0,
                                                const std::optional<std::string>& Text = std::nullopt, int Size = 8) {
        std::shared_ptr<CountingText> t(new CountingText());
        t->init(X, Y, std::nullopt);
        t->initText(FieldWidth, Text, Size, true);
        return t;
    }
    void drawTextFieldTo(platform::display::BitmapData& bitmap) override {
        ++draws;
        TovText::drawTextFieldTo(bitmap);
    }
};

}  // namespace texttest
