#pragma once
// A battle on a running game: the program booted on the headless backend, an exploration state of a
// chosen map with a hero of a chosen level, and a battle opened over it. Helpers rig the engine's
// generator (battlerules/Rolls.h), read the message on view and record every message the battle
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battlerules/Rolls.h"
#include "game/Battle.h"
#include "game/GameState.h"
#include "support/ShellGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/text/TovTypeText.h"
#include "tovrina/math/TovRandom.h"

namespace gametest {

struct BattleTest : testsupport::ShellGame {
    std::shared_ptr<GameState> gs;
    std::shared_ptr<Battle> battle;
    std::vector<std::string> shown;  // every message the battle started, in order (see `watch`)

    // A visit of `map` by a hero of `level` wearing armour row `armour` and weapon row `weapon`.
    void visit(int map = 0, int level = 1, int armour = 1, int weapon = 2) {
        gs = std::make_shared<GameState>(map, 0, std::vector<int>{level, 0, armour, weapon});
        tovrina::TovG::switchState(gs);
        step();
    }
    // Opens a battle against enemy row `row` over the visit, in place after one step.
    void fight(int row = 1, int background = 0) {
        battle = Battle::make(*gs, row, background);
        gs->openSubState(battle);
        step();
    }

    static void rig(const std::function<bool(tovrina::math::TovRandom&)>& wanted) { rolls::rig(wanted); }
    static void rigRolls(std::vector<int> rolls) { rolls::rigRolls(std::move(rolls)); }

    // The whole text of the message last started, the field's line breaks read as spaces.
    std::string message() const {
        std::string text = battle->flavorText->_finalText;
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    bool messageUp() const { return battle->flavorText->visible; }

    // Steps until `done` holds (true) or `limit` steps have run (false), recording messages.
    bool until(const std::function<bool()>& done, int limit = 3600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
            watch();
        }
        return done();
    }
    // Notes the message on view when it is new.
    void watch() {
        if (!battle || !messageUp()) {
            lastWatched_.clear();
            return;
        }
        std::string text = message();
        if (text != lastWatched_) shown.push_back(text);
        lastWatched_ = text;
    }
    // Steps to the command menu (the cursor shown in turn 0).
    bool toMenu(int limit = 3600) {
        return until([&] { return battle->turn == Battle::COMMAND && battle->cursor->visible; }, limit);
    }
    // Closes the messages with Z, one press every other step, until `done` holds.
    bool pressThrough(const std::function<bool()>& done, int limit = 3600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            down(Z);
            step();
            watch();
            up(Z);
            step();
            watch();
        }
        return done();
    }

private:
    std::string lastWatched_;
};

}  // namespace gametest
