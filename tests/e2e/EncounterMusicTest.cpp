// The map's music across a random battle, through the encounter the walk starts.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/Battle.h"
#include "tovrina/system/TovSound.h"

using e2e::GameFixture;

namespace {

struct EncounterMusicTest : GameFixture {};

}  // namespace

// On map 1 the encounter pauses the dungeon music while the battle lasts; a victory resumes it,
// fading in to the map's volume.
TEST_F(EncounterMusicTest, ABattleOnMapOnePausesTheMapsMusicAndAVictoryResumesIt) {
    auto gs = visit(1, 0, std::nullopt, true);
    ASSERT_TRUE(gs->bgm->get_playing());
    gs->encounterCurrent = 1;
    down(UP);
    for (int i = 0; i < 60 && !gs->subState; ++i) step();
    up(UP);
    auto battle = std::dynamic_pointer_cast<Battle>(gs->subState);
    ASSERT_TRUE(battle) << "no encounter";
    EXPECT_FALSE(gs->bgm->get_playing());
    EXPECT_TRUE(musicIs("assets/music/encounter.ogg"));
    battle->enemyHealth = 1;
    gs->accuracy = 10;
    int playedDuringBattle = 0;
    for (int i = 0; i < 3600 && gs->subState; ++i) {
        playedDuringBattle += gs->bgm->get_playing();
        tap(Z);
    }
    EXPECT_EQ(playedDuringBattle, 0);
    ASSERT_FALSE(gs->subState) << "the battle never ended";
    EXPECT_GT(gs->hp, 0);
    EXPECT_TRUE(gs->bgm->get_playing());
    steps(70);
    EXPECT_NEAR(gs->bgm->get_volume(), GameState::MUSIC_VOLUME, 1e-9);
}
