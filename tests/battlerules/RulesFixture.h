#pragma once
// The rules on bare sides: the game data read from the source tree's assets/data.json through the
// asset registry, the engine's generator made here, and nothing else of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "battlerules/Rolls.h"
#include "game/BattleOutcome.h"
#include "game/BattleSides.h"
#include "game/GameData.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

namespace battlerules {

// Serves the one text the rules read.
class DataFile : public platform::assets::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::assets::AssetType>) override {
        return id == GameData::ASSET;
    }
    bool isLocal(const std::string&, std::optional<platform::assets::AssetType>) override { return true; }
    std::optional<std::string> getText(const std::string& id) override {
        std::ifstream in(std::string(BRINDLE_SOURCE_DIR) + "/" + id, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

struct RulesTest : ::testing::Test {
    BattleSides sides;

    void SetUp() override {
        platform::assets::Assets::reset();
        platform::assets::Assets::registerLibrary("default", std::make_shared<DataFile>());
        GameData::clear();
        tovrina::TovG::random = std::make_shared<tovrina::math::TovRandom>();
        tovrina::TovG::random->set_initialSeed(1234);
        ASSERT_EQ(GameData::rows("enemies"), 14) << "the game data could not be read";
        hero();
    }
    void TearDown() override {
        GameData::clear();
        platform::assets::Assets::reset();
        tovrina::TovG::random = nullptr;
    }

    // Fresh sides against enemy row `row`, the hero's figures kept.
    void meet(int row) {
        BattleHero kept = sides.heroStats;
        sides = BattleSides();
        sides.heroStats = kept;
        sides.readEnemy(row);
    }
    // The hero's figures: a level-1 hero in the tunic and the wooden sword unless told otherwise.
    void hero(int hp = 20, int maxHp = 20, int attack = 5, int magicAttack = 2, int defence = 4, int accuracy = 8) {
        BattleHero& h = sides.heroStats;
        h.hp = hp;
        h.maxHp = maxHp;
        h.mp = 4;
        h.attack = attack;
        h.magicAttack = magicAttack;
        h.defence = defence;
        h.accuracy = accuracy;
        h.level = 1;
        h.exp = 0;
        h.expCap = 18;
    }

    static std::string text(const BattleOutcome& outcome) { return outcome.message ? outcome.message->text : ""; }
    static bool goesOn(const BattleOutcome& outcome) { return outcome.message && outcome.message->goOn; }
    static std::string effect(const BattleOutcome& outcome) { return outcome.effect.value_or(""); }
};

}  // namespace battlerules
