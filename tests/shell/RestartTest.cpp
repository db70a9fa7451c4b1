// The whole program started a second time in one process.
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "support/ShellGame.h"

namespace {

struct Restart : testsupport::ShellGame {
    // Logical pixels of the title picture that are not black, on a grid of every fourth pixel.
    int lit() const {
        int count = 0;
        for (int x = 0; x < 240; x += 4)
            for (int y = 0; y < 256; y += 4) count += (pixel(x, y) & 0xFFFFFF) != 0;
        return count;
    }
};

// Emptying the asset registry between two runs (as a test of the engine alone leaves it) does not
// leave the second run without its catalogue: it draws the same title as the first.
TEST_F(Restart, ASecondRunAfterTheAssetRegistryWasEmptiedDrawsTheTitleAgain) {
    steps(60);
    const int first = lit();
    ASSERT_GT(first, 0);
    shutdown();
    platform::assets::Assets::reset();
    boot();
    steps(60);
    EXPECT_EQ(lit(), first);
}

}  // namespace
