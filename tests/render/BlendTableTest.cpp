#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/display/BlendMode.h"
#include "platform/display/Tilesheet.h"
#include "platform/render/Blend.h"

using platform::display::BlendMode;
using platform::display::Tilesheet;
using namespace platform::render;

TEST(BlendTable, FlagWordsAndModesAgreeOnTheOperation) {
    // A mode's flag word, read back, asks for the operation the mode draws with; names are distinct.
    std::set<std::string> names;
    int flagged = 0;
    for (int i = 0; i <= static_cast<int>(BlendMode::SUBTRACT); ++i) {
        const BlendModeInfo& m = blendModeInfo(static_cast<BlendMode>(i));
        EXPECT_TRUE(names.insert(m.name).second) << m.name;
        EXPECT_EQ(toRenderBlend(static_cast<BlendMode>(i)), m.op);
        if (m.tileFlag == 0) continue;
        ++flagged;
        EXPECT_EQ(blendOfTileFlags(m.tileFlag | 0x38, Blend::Erase), m.op) << m.name;
    }
    EXPECT_EQ(flagged, 4);
    EXPECT_STREQ(blendModeName(BlendMode::MULTIPLY), "multiply");
    EXPECT_STREQ(blendModeName(static_cast<BlendMode>(200)), "normal");
    // No blend bit keeps the inherited operation; with several, the lowest bit wins.
    EXPECT_EQ(blendOfTileFlags(0x3C, Blend::Screen), Blend::Screen);
    EXPECT_EQ(blendOfTileFlags(Tilesheet::TILE_BLEND_SUBTRACT | Tilesheet::TILE_BLEND_MULTIPLY, Blend::Normal),
              Blend::Multiply);
}
