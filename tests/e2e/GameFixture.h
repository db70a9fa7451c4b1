#pragma once
// The game on the headless shell, with shortcuts to the title menu and to a visit of any map.
#include <memory>
#include <optional>
#include <vector>

#include "game/GameState.h"
#include "game/MenuState.h"
#include "support/ShellGame.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"

namespace e2e {

struct GameFixture : testsupport::ShellGame {
    // Steps until the title menu shows its cursor.
    std::shared_ptr<MenuState> toTitle() {
        auto menu = state<MenuState>();
        for (int i = 0;
             i < 1200 && menu &&
             !(menu->place == MenuState::TITLE && menu->selection == 0 && menu->paper1->animation->get_name() == "c");
             ++i)
            step();
        return menu;
    }
    // Steps until the exploration state is current (frames counted in `frames` when given).
    std::shared_ptr<GameState> untilPlaying(int* frames = nullptr) {
        int n = 0;
        while (!state<GameState>() && n < 1200) {
            step();
            ++n;
        }
        if (frames) *frames = n;
        return state<GameState>();
    }
    // A visit of map `map` from entrance `entrance`, its fade-in over; the encounter counter is put
    // out of reach unless `encounters`.
    std::shared_ptr<GameState> visit(int map, int entrance, std::optional<std::vector<int>> stats = std::nullopt,
                                     bool encounters = false) {
        auto gs = std::make_shared<GameState>(map, entrance, stats);
        tovrina::TovG::switchState(gs);
        step();
        if (game() != gs) return nullptr;
        if (!encounters) gs->encounterCurrent = 100000;
        steps(61);
        return gs;
    }
    std::shared_ptr<GameState> game() const { return state<GameState>(); }
    double heroX() const { return game()->player->x; }
    double heroY() const { return game()->player->y; }
    // Holds the key until the hero has stepped `tiles` tiles (or been stopped), then releases it and
    // lets the last step end.
    void walk(int key, int tiles) {
        down(key);
        steps(1 + 16 * tiles - 1);
        up(key);
        steps(2);
    }
};

}  // namespace e2e
