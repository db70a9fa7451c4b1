// Text costs per frame: regenerating a 200-character outlined text (8 border copies and the text,
// each a whole draw of the field), typing a 200-character message one character per frame (update
// and regeneration), and laying out and drawing the same text field without the engine. Each
// benchmark's time is the cost of one frame (a frame at 60 Hz lasts 16,667 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "platform/text/TextField.h"
#include "shell/EmbeddedAsset.h"
#include "tovrina/TovG.h"
#include "tovrina/addons/text/TovTypeText.h"
#include "tovrina/text/TovText.h"

namespace {

// 200 characters of the game's kind of message.
const std::string kMessage =
    "Xxxxxxxxxx the Congealed Puddle's weakpoint was hit! Rudo hits Xxxxxxxxxx the Congealed Puddle for 1234! "
    "The Puddle attacks! Rudo takes 12 damage. Rudo casts Flame: 40 damage! Victory!!";

struct Engine {
    Engine() {
        for (const char* id : {"assets/font.ttf", "tovrina/fonts/nokiafc22.ttf"})
            createEmbeddedFont(EmbeddedAsset::forId(id, EmbeddedAssetKind::Font).resourceName);
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
    }
    ~Engine() { tovrina::TovG::destroyStatics(); }
};

void BM_RegenerateOutlinedText200(benchmark::State& state) {
    Engine engine;
    auto t = tovrina::text::TovText::create(0, 0, 192, kMessage.substr(0, 200), 16);
    t->set_font(std::string("Coder's Crux"));
    t->setBorderStyle(tovrina::text::TovTextBorderStyle::OUTLINE, static_cast<int32_t>(0xFF000000u), 1, 1);
    t->drawFrame();
    for (auto _ : state) {
        t->drawFrame(true);  // same size: the image is cleared and drawn again
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RegenerateOutlinedText200)->Unit(benchmark::kMicrosecond);

void BM_TypeMessage200PerFrame(benchmark::State& state) {
    Engine engine;
    auto t = tovrina::addons::text::TovTypeText::create(26, 132, 192, "", 16);
    t->set_font(std::string("Coder's Crux"));
    t->set_color(static_cast<int32_t>(0xFFCCCCCCu));
    t->resetText(kMessage.substr(0, 200));
    t->start(1.0 / 60);
    for (auto _ : state) {
        if (!t->_typing) {
            state.PauseTiming();
            t->resetText(kMessage.substr(0, 200));
            t->start(1.0 / 60);
            state.ResumeTiming();
        }
        t->update(1.0 / 60);  // one character
        t->regenGraphic();    // what the frame's draw does first
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TypeMessage200PerFrame)->Unit(benchmark::kMicrosecond);

void BM_TextFieldLayoutAndDraw200(benchmark::State& state) {
    Engine engine;
    platform::text::TextField field;
    field.set_defaultTextFormat(platform::text::TextFormat(std::string("Coder's Crux"), 16.0, 0xFFFFFFu));
    field.set_wordWrap(true);
    field.set_width(192);
    field.set_height(60);
    platform::display::BitmapData target(192, 60, true, 0);
    const std::string a = kMessage.substr(0, 200), b = kMessage.substr(1, 200);
    bool flip = false;
    for (auto _ : state) {
        field.set_text((flip = !flip) ? a : b);  // a new text: laid out again
        target.draw(field);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextFieldLayoutAndDraw200)->Unit(benchmark::kMicrosecond);

}  // namespace
