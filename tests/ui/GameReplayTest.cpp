#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "game/GameState.h"
#include "support/ShellGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"

using tovrina::TovG;

namespace {

// The whole game on the headless shell, recorded through the replay front end and played back in a
// second run of the program.
struct GameReplayTest : testsupport::ShellGame {
    int frames = 0;  // steps since the recording or the playback was asked for

    void run(int n) {
        for (int i = 0; i < n; ++i, ++frames) step();
    }
    // Holds the key for `n` steps.
    void hold(int key, int n) {
        down(key);
        run(n);
        up(key);
        run(2);
    }
    std::string saveFile() const {
        std::ifstream in(savePath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string hero() const {
        auto gs = state<GameState>();
        if (!gs) return "no map";
        return std::to_string(gs->mapId) + " " + std::to_string(int(gs->player->x)) + "," +
               std::to_string(int(gs->player->y));
    }
};

}  // namespace

TEST_F(GameReplayTest, APlayedBackSessionEndsWhereTheRecordedOneDid) {
    // The session: the title pages, New Game, a walk down, right and up to the chest of map 0, and
    // the swap dialog worked with Z (the swap writes the chest lists to the save).
    TovG::vcr->startRecording();
    run(600);
    hold(Z, 1);
    run(200);
    ASSERT_EQ(hero(), "0 192,800");
    hold(DOWN, 16 * 8 - 1);
    hold(RIGHT, 16 * 12 - 1);
    hold(UP, 16 * 3 - 1);
    hold(Z, 1);
    run(60);
    hold(Z, 1);
    run(60);
    const int recordedFrames = frames;
    const std::optional<std::string> text = TovG::vcr->stopRecording();
    ASSERT_TRUE(text);
    const std::string recordedHero = hero();
    const std::string recordedSave = saveFile();
    EXPECT_NE(recordedHero, "0 192,800");
    EXPECT_NE(recordedSave, "");

    // A new run of the program with no save, and no input but the replay's.
    shutdown();
    std::filesystem::remove_all(data->path() + "/Brindlemark Works");
    boot();
    ASSERT_EQ(saveFile(), "");
    frames = 0;
    TovG::vcr->loadReplay(*text);
    run(recordedFrames);
    EXPECT_EQ(hero(), recordedHero);
    EXPECT_EQ(saveFile(), recordedSave);
    EXPECT_FALSE(TovG::vcr->replaying);  // the replay ran out before the last steps
}
