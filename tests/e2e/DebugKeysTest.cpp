// The debugger's keys and the log's warnings over the real game: on the title, on a map and in a
// battle they change no picture and no state. Two runs from the same seed are compared, one with the
// keys pressed and a warning and an error logged at each place, one with plain frames in their stead.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameFixture.h"
#include "platform/Lib.h"
#include "tovrina/TovGame.h"
#include "tovrina/TovSubState.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/system/frontEnds/VCRFrontEnd.h"

using e2e::GameFixture;
using tovrina::TovG;

namespace {

constexpr int GRAVE_ACCENT = 192, BACKSLASH = 220;

struct DebugKeysTest : GameFixture {
    struct Seen {
        std::vector<uint32_t> picture;
        std::string state;
    };

    std::string describe() const {
        std::string s = typeid(*TovG::get_state()).name();
        if (auto gs = game())
            s += " map " + std::to_string(gs->mapId) + " at " + std::to_string(heroX()) + "," +
                 std::to_string(heroY()) + (gs->subState ? std::string(" ") + typeid(*gs->subState).name() : "");
        return s + " sounds " + std::to_string(TovG::sound->list->countLiving()) + " muted " +
               std::to_string(TovG::sound->muted) + " volume " + std::to_string(TovG::sound->get_volume()) +
               " cursor " + std::to_string(hb->cursorCalls().size()) + " children " +
               std::to_string(TovG::game->get_numChildren()) + " debugger " + std::to_string(TovG::debugger->visible) +
               " paused " + std::to_string(TovG::vcr->paused);
    }
    void press(int key, uint32_t charCode) {
        hb->keyDown(key, charCode);
        step();
        hb->keyUp(key, charCode);
        step();
    }
    // Four frames: the two keys and the log, or nothing.
    void poke(bool keys) {
        if (!keys) return steps(4);
        TovG::log->warn("a warning");
        press(GRAVE_ACCENT, '`');
        TovG::log->error("an error");
        press(BACKSLASH, '\\');
    }
    void look(std::vector<Seen>& seen) {
        steps(20);
        seen.push_back({hb->picture().pixels, describe()});
    }
    // The title menu, the first map and a battle on it.
    std::vector<Seen> play(bool keys) {
        std::vector<Seen> seen;
        toTitle();
        poke(keys);
        look(seen);
        auto gs = visit(0, 0, std::nullopt, true);
        if (!gs) return seen;
        poke(keys);
        look(seen);
        gs->encounterCurrent = 1;
        walk(RIGHT, 1);
        for (int i = 0; i < 40 && !gs->subState; ++i) step();
        steps(90);
        poke(keys);
        look(seen);
        return seen;
    }
};

}  // namespace

TEST_F(DebugKeysTest, TheKeysAndWarningsChangeNothingOnTheTitleOnAMapAndInABattle) {
    const std::vector<Seen> plain = play(false);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_NE(plain[2].state.find("Battle"), std::string::npos) << plain[2].state;

    shutdown();
    std::filesystem::remove_all(data->path() + "/Brindlemark Works");
    boot();
    const std::vector<Seen> poked = play(true);
    ASSERT_EQ(poked.size(), 3u);
    const char* places[] = {"title", "map", "battle"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(places[i]);
        EXPECT_EQ(poked[i].state, plain[i].state);
        EXPECT_TRUE(poked[i].picture == plain[i].picture);
    }
}
