#pragma once
// Golden pictures: where the picture itself is what is checked. A mismatch writes the picture that
// was drawn next to the test's temporary files; BRINDLE_UPDATE_GOLDEN=1 rewrites the golden file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/PngCodec.h"

namespace testsupport {

inline void expectGolden(const uint32_t* pixels, int width, int height, const std::string& name) {
    using platform::render::PngCodec;
    const std::string path = std::string(BRINDLE_SOURCE_DIR) + "/tests/golden/" + name;
    const char* update = std::getenv("BRINDLE_UPDATE_GOLDEN");
    if (update && *update && std::string(update) != "0") {
        ASSERT_TRUE(PngCodec::writeFile(pixels, width, height, path)) << path;
        GTEST_SKIP() << "rewrote " << path;
    }
    auto golden = PngCodec::readFile(path);
    ASSERT_TRUE(golden) << "missing golden picture " << path;
    const std::string actual = ::testing::TempDir() + "/" + name;
    ASSERT_EQ(golden->get_width(), width);
    ASSERT_EQ(golden->get_height(), height);
    int differing = 0, fx = -1, fy = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (golden->getPixel32(x, y) != pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]) {
                if (!differing++) {
                    fx = x;
                    fy = y;
                }
            }
    if (differing) PngCodec::writeFile(pixels, width, height, actual);
    EXPECT_EQ(differing, 0) << "first at " << fx << "," << fy << "; drawn picture written to " << actual;
}

}  // namespace testsupport
