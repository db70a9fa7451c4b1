// The whole game played from the title menu to the ending's last page by the scripted player, with
// a fixed seed: the screens, the music and the save are checked on the way.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/Battle.h"
#include "game/Ending.h"
#include "game/Equipment.h"
#include "game/GameState.h"
#include "runtime/Value.h"
#include "support/Playthrough.h"
#include "support/ShellGame.h"
#include "tovrina/TovG.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/util/TovSave.h"

using testsupport::Playthrough;
using Event = Playthrough::Event;

namespace {

struct PlaythroughTest : testsupport::ShellGame {
    // The save as the next start of the program would read it.
    static runtime::Value savedMain() {
        tovrina::util::TovSave save;
        save.bind("slot");
        runtime::Value main = save.data.field("main");
        save.close();
        return main;
    }
};

}  // namespace

TEST_F(PlaythroughTest, FromTheTitleMenuToTheLastEndingPage) {
    Playthrough player(hb);
    std::vector<int> maps;
    std::map<int, int> savesOnMap;
    std::vector<std::string> pages;
    int battlesSeen = 0;
    bool bossBeaten = false;
    std::string firstMessage;
    player.onEvent = [&](Event event, const std::string& detail) {
        auto gs = player.map();
        switch (event) {
            case Event::Title: EXPECT_TRUE(musicIs("assets/music/theme.ogg")); break;
            case Event::Map:
                ASSERT_NE(gs, nullptr);
                maps.push_back(gs->mapId);
                if (gs->mapId == 1) {
                    EXPECT_TRUE(gs->bgm->get_playing()) << "the dungeon's music";
                }
                break;
            case Event::Battle:
                ++battlesSeen;
                firstMessage.clear();
                EXPECT_TRUE(musicIs(detail == "13" ? "assets/music/boss.ogg" : "assets/music/encounter.ogg")) << detail;
                EXPECT_EQ(detail == "13", gs->mapId == 2);
                break;
            case Event::Message:
                if (firstMessage.empty()) {
                    firstMessage = detail;
                    EXPECT_EQ(detail, "Encounter begins.");
                }
                if (detail == "Rudo has killed Morvath! (HP and MP restored.)") bossBeaten = true;
                break;
            case Event::Saved: {
                ASSERT_NE(gs, nullptr);
                runtime::Value main = savedMain();
                ASSERT_TRUE(main.isArray());
                EXPECT_EQ(main.at(0).asInt(), gs->mapId);
                EXPECT_EQ(main.at(1).asInt(), std::stoi(detail));
                EXPECT_EQ(main.at(2).asInt(), gs->level);
                EXPECT_EQ(main.at(3).asInt(), gs->equipment[0]->ID);
                EXPECT_EQ(main.at(4).asInt(), gs->equipment[1]->ID);
                EXPECT_EQ(main.at(5).asInt(), gs->exp);
                ++savesOnMap[gs->mapId];
                break;
            }
            case Event::EndingPage:
                pages.push_back(detail);
                EXPECT_TRUE(musicIs("assets/music/theme.ogg"));
                break;
            default: break;
        }
    };
    ASSERT_TRUE(player.play(25 * 60 * 60)) << "not over after 25 minutes of play";
    EXPECT_EQ(pages, (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_TRUE(bossBeaten);
    ASSERT_GE(maps.size(), 3u);
    EXPECT_EQ(maps.front(), 0);
    EXPECT_EQ(maps.back(), 2);
    EXPECT_GT(savesOnMap[0], 0);
    EXPECT_GT(savesOnMap[1], 0);
    EXPECT_GT(savesOnMap[2], 0);
    EXPECT_EQ(battlesSeen, player.battles());
    auto gs = player.map();
    ASSERT_NE(gs, nullptr);
    EXPECT_EQ(gs->level, 6);
    EXPECT_FALSE(gs->controllable);
    int lit = 0;  // the closing page is drawn over the black of the ending
    for (int x = 0; x < 240; x += 4)
        for (int y = 0; y < 256; y += 4) lit += (pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 240 * 256 / 16 / 4);
    std::printf("play-through: %d frames (%.1f minutes of play), %d battles, %d lost\n", player.frames(),
                player.frames() / 3600.0, player.battles(), player.defeats());
}
