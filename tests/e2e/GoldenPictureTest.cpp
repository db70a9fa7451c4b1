// The title menu and the first screens of maps 0 and 1, as pictures.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "support/GoldenPicture.h"

using e2e::GameFixture;

namespace {

struct GoldenPictureTest : GameFixture {
    void expectPicture(const std::string& name) {
        const auto& picture = hb->picture();
        testsupport::expectGolden(picture.pixels.data(), picture.width, picture.height, name);
    }
};

}  // namespace

TEST_F(GoldenPictureTest, TheTitleMenu) {
    toTitle();
    steps(10);
    expectPicture("game_title_menu.png");
}

TEST_F(GoldenPictureTest, TheFirstScreenOfMapZero) {
    toTitle();
    // toTitle returns with selection 0, so Z picks New Game.
    tap(Z);
    untilPlaying();
    // untilPlaying returns while the map still fades in; 70 frames outlast that fade.
    steps(70);
    expectPicture("game_map0_start.png");
}

TEST_F(GoldenPictureTest, TheFirstScreenOfMapOneInTheDark) {
    // visit already runs the 61 frames of the fade-in; the disc pulses, so a different frame count
    // could change the picture.
    visit(1, 0);
    expectPicture("game_map1_dark.png");
}
