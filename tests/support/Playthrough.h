#pragma once
// A scripted player that plays the whole game on the headless backend, from the title menu to the
// ending's last page, with the keys alone: it starts a new game, takes the chest of map 0 and saves
// at its statue, arms itself from chosen chests of map 1, fights every encounter (Attack, Defend
// when low, Shield against the antagonist), saves at a statue after every victory and grows there to
// the last level, crosses into map 2, saves again and defeats Morvath. A lost battle sends it back to
// its last save, from where it goes on. It can also begin with Continue, from whatever save the slot
// holds, and stop at any point a test chooses: the game then plays in pieces, each from the save the
// piece before it ended with.
//
// It reads the screen's state to decide its next keys, as a player reads the screen, and reports
// what it meets through `onEvent`, so that a test can check the screens, the save and the music on
// the way. No gtest here: the play-through benchmark runs it too.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Battle.h"
#include "game/Chest.h"
#include "game/Dialog.h"
#include "game/Door.h"
#include "game/Ending.h"
#include "game/Equipment.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "game/MenuState.h"
#include "game/Morvath.h"
#include "game/Progression.h"
#include "game/Statue.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "runtime/Value.h"
#include "tessik/TesTiled.h"
#include "tovrina/TovG.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/text/TovTypeText.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/input/keyboard/TovKey.h"
#include "tovrina/tile/TovTilemap.h"
#include "tovrina/util/TovSave.h"

namespace testsupport {

class Playthrough {
public:
    using Key = tovrina::input::keyboard::TovKey;
    static constexpr int LEFT = Key::LEFT, UP = Key::UP, RIGHT = Key::RIGHT, DOWN = Key::DOWN, Z = Key::Z;

    enum class Event {
        Title,          // the title menu is up
        Map,            // a new exploration state (detail: map id)
        Battle,         // a battle opened (detail: the enemy's row)
        Message,        // a battle message was shown (text)
        BattleOver,     // a battle closed or was left for a new state (detail: "won", "fled", "lost")
        Dialog,         // the swap dialog opened (detail: the chest's row)
        Swapped,        // a chest's item was put on (detail: its row)
        Saved,          // a statue save was made (detail: the statue's id)
        DeathSequence,  // Morvath's death sequence began
        EndingPage,     // the ending shows a page (detail: the page's frame)
    };
    std::function<void(Event, const std::string&)> onEvent;

    // How the title menu is left: a new game, or the game the slot holds.
    enum class Start { NewGame, Continue };

    explicit Playthrough(platform::backend::headless::HeadlessBackend* hb, Start start = Start::NewGame)
        : hb_(hb), start_(start) {}

    int frames() const { return frames_; }
    int battles() const { return battles_; }
    int defeats() const { return defeats_; }

    // Plays until the ending has shown its last page for a second. False when `frameLimit` frames
    // have run first.
    bool play(int frameLimit) {
        return play(frameLimit, [] { return false; });
    }
    // Plays until `stop` holds after a frame, or until the ending is over; false when `frameLimit`
    // frames have run first.
    bool play(int frameLimit, const std::function<bool()>& stop) {
        while (frames_ < frameLimit) {
            if (finished_) return true;
            decide();
            step();
            if (stop()) return true;
        }
        return finished_;
    }
    bool finished() const { return finished_; }

    // One frame with the keys as they are now held.
    void step() {
        hb_->step();
        ++frames_;
        observe();
    }

    std::shared_ptr<GameState> map() const { return std::dynamic_pointer_cast<GameState>(tovrina::TovG::get_state()); }
    template <class S>
    std::shared_ptr<S> sub() const {
        auto gs = map();
        return gs ? std::dynamic_pointer_cast<S>(gs->subState) : nullptr;
    }

private:
    using Cell = std::pair<int, int>;
    static constexpr int GRID = 16;
    static constexpr std::array<int, 4> KEYS{LEFT, UP, RIGHT, DOWN};

    platform::backend::headless::HeadlessBackend* hb_;
    Start start_;
    int frames_ = 0;
    int battles_ = 0;
    int defeats_ = 0;
    bool finished_ = false;
    int endingFrames_ = 0;
    std::vector<int> held_;
    std::deque<std::vector<int>> script_;  // keys to hold for each of the next frames
    // What was last seen, to report changes once.
    std::weak_ptr<tovrina::TovState> seenState_;
    const void* seenSub_ = nullptr;  // compared by identity only: a closed sub-state may be gone
    std::string seenMessage_;
    int seenPage_ = -1;
    bool seenDeath_ = false;
    bool titleDone_ = false;
    int grindTarget_ = 0;

    // ---- keys -------------------------------------------------------------------------------

    void hold(std::vector<int> keys) {
        for (int key : held_)
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) hb_->keyUp(key, key == Z ? 'z' : 0);
        for (int key : keys)
            if (std::find(held_.begin(), held_.end(), key) == held_.end()) hb_->keyDown(key, key == Z ? 'z' : 0);
        held_ = std::move(keys);
    }
    bool holding(int key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }
    // Presses a key for one frame and lets it go the next (the rhythm of a quick player).
    void tap(int key) { hold(holding(key) ? std::vector<int>{} : std::vector<int>{key}); }
    void emit(Event event, const std::string& detail) {
        if (onEvent) onEvent(event, detail);
    }

    // ---- what the screen shows --------------------------------------------------------------

    void observe() {
        auto state = tovrina::TovG::get_state();
        if (state != seenState_.lock()) {
            if (lastBattleOpen_) battleOver("lost");
            seenState_ = state;
            seenSub_ = nullptr;
            script_.clear();
            if (auto gs = std::dynamic_pointer_cast<GameState>(state)) {
                seenSave_ = saveSignature(*gs);
                emit(Event::Map, std::to_string(gs->mapId));
            }
        }
        auto gs = map();
        if (!gs) return;
        if (std::string signature = saveSignature(*gs); signature != seenSave_) {
            seenSave_ = signature;
            emit(Event::Saved, std::to_string(gs->save->data.field("main").at(1).asInt()));
        }
        auto current = gs->subState;
        if (current.get() != seenSub_) {
            if (lastBattleOpen_) battleOver(lastBattleFled_ ? "fled" : "won");
            seenSub_ = current.get();
            script_.clear();
            if (auto battle = std::dynamic_pointer_cast<Battle>(current)) {
                ++battles_;
                lastBattleOpen_ = true;
                lastBattleFled_ = false;
                seenMessage_.clear();
                emit(Event::Battle, std::to_string(battle->enemyID));
            } else if (auto dialog = std::dynamic_pointer_cast<Dialog>(current)) {
                emit(Event::Dialog, std::to_string(dialog->contains));
            } else if (std::dynamic_pointer_cast<Ending>(current)) {
                seenPage_ = -1;
            }
        }
        if (auto battle = std::dynamic_pointer_cast<Battle>(current)) {
            if (battle->flavorText->visible) {
                std::string text = battle->flavorText->_finalText;
                std::replace(text.begin(), text.end(), '\n', ' ');
                if (text != seenMessage_) {
                    seenMessage_ = text;
                    if (text == "Rudo got away!") lastBattleFled_ = true;
                    emit(Event::Message, text);
                }
            } else {
                seenMessage_.clear();
            }
        }
        if (!gs->controllable && !seenDeath_) {
            seenDeath_ = true;
            emit(Event::DeathSequence, "");
        }
        if (auto ending = std::dynamic_pointer_cast<Ending>(current)) {
            int page = ending->paper1->animation->frameIndex;
            if (page != seenPage_) {
                seenPage_ = page;
                emit(Event::EndingPage, std::to_string(page));
            }
        }
    }
    std::string seenSave_;
    static std::string saveSignature(const GameState& gs) {
        const runtime::Value& main = gs.save->data.field("main");
        std::string signature;
        for (size_t i = 0; i < 6; ++i) signature += std::to_string(main.at(i).asInt()) + ",";
        return signature;
    }
    bool lastBattleOpen_ = false;
    bool lastBattleFled_ = false;
    void battleOver(const std::string& how) {
        lastBattleOpen_ = false;
        if (how == "lost") ++defeats_;
        emit(Event::BattleOver, how);
    }

    // ---- decisions, one frame at a time -------------------------------------------------------

    void decide() {
        if (!script_.empty()) {
            hold(script_.front());
            script_.pop_front();
            return;
        }
        if (auto menu = std::dynamic_pointer_cast<MenuState>(tovrina::TovG::get_state())) return title(*menu);
        auto gs = map();
        if (!gs) return hold({});
        if (auto battle = sub<Battle>()) return fight(*gs, *battle);
        if (auto dialog = sub<Dialog>()) return swap(*dialog);
        if (auto ending = sub<Ending>()) return watchEnding(*ending);
        if (gs->subState || !gs->controllable || gs->entering || (gs->encounterCurrent <= 0 && gs->mapId != 2))
            return hold({});
        explore(*gs);
    }

    void title(MenuState& menu) {
        if (!titleDone_ && menu.place == MenuState::TITLE && menu.paper1->animation->get_name() == "c") {
            titleDone_ = true;
            emit(Event::Title, "");
        }
        // The pages cut short, then New Game or Continue.
        int choice = start_ == Start::NewGame ? 0 : 1;
        if (!titleDone_ || menu.selection == choice) tap(Z);
        else if (menu.selection >= 0) tap(choice == 0 ? UP : DOWN);
        else hold({});
    }

    void watchEnding(Ending& ending) {
        hold({});
        if (ending.place == Ending::LAST_PAGE && ++endingFrames_ >= 60) finished_ = true;
    }

    void swap(Dialog& dialog) {
        if (dialog.timer > 0) return hold({});
        if (dialog.selection != 0) return tap(LEFT);
        int row = dialog.contains;
        tap(Z);
        if (holding(Z)) emit(Event::Swapped, std::to_string(row));
    }

    // ---- battles ------------------------------------------------------------------------------

    void fight(GameState& gs, Battle& battle) {
        if (battle.flavorText->visible) return tap(Z);
        if (battle.turn != Battle::COMMAND || !battle.cursor->visible) return hold({});
        int spellRow = 0;
        int button = command(gs, battle, spellRow);
        if (battle.commandText->visible) {  // the spell list
            if (battle.cursorPos < spellRow) return hold({DOWN});
            if (battle.cursorPos > spellRow) return hold({UP});
            return tap(Z);
        }
        if (battle.cursorPos == button) return tap(Z);
        int col = battle.cursorPos % 2, row = battle.cursorPos / 2;
        if (col != button % 2) return tap(col < button % 2 ? RIGHT : LEFT);
        tap(row < button / 2 ? DOWN : UP);
    }

    // The button to choose (and, for Spell, the list row).
    static int command(const GameState& gs, const Battle& battle, int& spellRow) {
        int full = Progression::effectiveMaxHp(gs);
        if (battle.enemyName == "Morvath" && !battle.readyToShield) {
            for (size_t i = 0; i < gs.spells.size(); ++i)
                if (gs.spells[i] == 12 && gs.mp >= 4) {
                    spellRow = static_cast<int>(i) + 1;
                    return 1;
                }
        }
        double low = battle.enemyName == "Morvath" ? 0.45 : 0.35;
        return gs.hp < full * low ? 3 : 0;
    }

    // ---- walking -------------------------------------------------------------------------------

    struct Goal {
        enum Kind { Walk, Chest, Statue, Door, Morvath } kind = Walk;
        Cell cell{0, 0};
    };

    void explore(GameState& gs) {
        Goal goal = plan(gs);
        auto [x, y] = heroCell(gs);
        bool aligned = static_cast<int>(gs.player->x) % GRID == 0 && static_cast<int>(gs.player->y) % GRID == 0;
        Cell from = aligned ? Cell{x, y} : ahead(gs);
        if (goal.kind == Goal::Walk || goal.kind == Goal::Door) {
            if (aligned && from == goal.cell) return hold({});
            return walk(gs, from, {goal.cell}, goal.kind == Goal::Door);
        }
        // An object: stand on a free cell beside it, step towards it and press Z.
        std::vector<Cell> beside = besideOf(goal.cell);
        if (aligned && std::find(beside.begin(), beside.end(), from) != beside.end()) {
            int dx = goal.cell.first - from.first, dy = goal.cell.second - from.second;
            int key = dx > 0 ? RIGHT : dx < 0 ? LEFT : dy > 0 ? DOWN : UP;
            // Then a pause: the antagonist's fade into battle starts again with every Z.
            script_ = {{key}, {key}, {}, {}, {Z}};
            script_.insert(script_.end(), 30, std::vector<int>{});
            return hold({});
        }
        walk(gs, from, beside, false);
    }

    // Holds the key of the first step of a shortest path from `from` to one of `targets`.
    void walk(GameState& gs, Cell from, const std::vector<Cell>& targets, bool toDoor) {
        int key = firstStep(gs, from, targets, toDoor);
        hold(key ? std::vector<int>{key} : std::vector<int>{});
    }

    static Cell heroCell(const GameState& gs) {
        return {static_cast<int>(gs.player->x) / GRID, static_cast<int>(gs.player->y) / GRID};
    }
    // The cell a moving hero arrives at.
    static Cell ahead(const GameState& gs) {
        double x = gs.player->x, y = gs.player->y;
        switch (gs.direction) {
            case tovrina::TovObject::RIGHT: x += GRID - 1; break;
            case tovrina::TovObject::DOWN: y += GRID - 1; break;
            default: break;
        }
        return {static_cast<int>(x) / GRID, static_cast<int>(y) / GRID};
    }

    // What stands in the way: walls, chests, statues, the antagonist and (unless going there) doors.
    static std::vector<char> blocked(GameState& gs, bool doorsOpen, int& width, int& height) {
        std::vector<char> grid;
        width = height = 0;
        gs.map->collidableTileLayers->forEach([&](const std::shared_ptr<tovrina::TovBasic>& basic) {
            auto tiles = std::dynamic_pointer_cast<tovrina::tile::TovTilemap>(basic);
            if (!tiles) return;
            width = tiles->widthInTiles;
            height = tiles->heightInTiles;
            grid.resize(static_cast<size_t>(width * height), 0);
            for (int i = 0; i < width * height; ++i)
                if (tiles->getTileByIndex(i) > 0) grid[static_cast<size_t>(i)] = 1;
        });
        auto mark = [&](const tovrina::TovObject& o) {
            for (double y = o.y; y < o.y + o.height; y += GRID)
                for (double x = o.x; x < o.x + o.width; x += GRID) {
                    int cx = static_cast<int>(x) / GRID, cy = static_cast<int>(y) / GRID;
                    if (cx >= 0 && cy >= 0 && cx < width && cy < height) grid[static_cast<size_t>(cy * width + cx)] = 1;
                }
        };
        gs.chests->forEach([&](const std::shared_ptr<Chest>& c) { mark(*c); });
        gs.statues->forEach([&](const std::shared_ptr<Statue>& s) { mark(*s); });
        if (gs.morvath) mark(*gs.morvath);
        if (!doorsOpen) gs.doors->forEach([&](const std::shared_ptr<Door>& d) { mark(*d); });
        return grid;
    }

    // The key of the first step of a shortest path from `from` to one of `targets` (0 when there or
    // when none is reachable), and the path's length (-1 when none).
    struct Route {
        int key = 0;
        int length = -1;
    };
    static int firstStep(GameState& gs, Cell from, const std::vector<Cell>& targets, bool doorsOpen) {
        return route(gs, from, targets, doorsOpen).key;
    }
    static Route route(GameState& gs, Cell from, const std::vector<Cell>& targets, bool doorsOpen) {
        int width = 0, height = 0;
        std::vector<char> wall = blocked(gs, doorsOpen, width, height);
        auto index = [&](Cell c) { return c.second * width + c.first; };
        auto inside = [&](Cell c) { return c.first >= 0 && c.second >= 0 && c.first < width && c.second < height; };
        std::vector<int> back(static_cast<size_t>(width * height), -1);
        std::deque<Cell> queue{from};
        back[static_cast<size_t>(index(from))] = index(from);
        std::optional<Cell> reached;
        while (!queue.empty() && !reached) {
            Cell c = queue.front();
            queue.pop_front();
            if (std::find(targets.begin(), targets.end(), c) != targets.end()) {
                reached = c;
                break;
            }
            for (auto [dx, dy] : {Cell{0, 1}, Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}}) {
                Cell n{c.first + dx, c.second + dy};
                if (!inside(n) || back[static_cast<size_t>(index(n))] != -1) continue;
                bool target = std::find(targets.begin(), targets.end(), n) != targets.end();
                if (wall[static_cast<size_t>(index(n))] && !(doorsOpen && target)) continue;
                back[static_cast<size_t>(index(n))] = index(c);
                queue.push_back(n);
            }
        }
        if (!reached) return {};
        if (*reached == from) return {0, 0};
        int at = index(*reached);
        int length = 1;
        for (; back[static_cast<size_t>(at)] != index(from); ++length) at = back[static_cast<size_t>(at)];
        int dx = at % width - from.first, dy = at / width - from.second;
        return {dx > 0 ? RIGHT : dx < 0 ? LEFT : dy > 0 ? DOWN : UP, length};
    }
    static std::vector<Cell> besideOf(Cell c) {
        return {{c.first, c.second + 1}, {c.first - 1, c.second}, {c.first + 1, c.second}, {c.first, c.second - 1}};
    }

    // ---- the plan ------------------------------------------------------------------------------

    static int column(int row, int col) { return GameData::cellInt(GameData::row("equipment", row), col); }
    // Whether the item `row` beats what the hero wears in its slot.
    static bool better(const GameState& gs, int row) {
        int type = column(row, GameData::EquipmentColumn::TYPE);
        if (gs.equipment.size() < 2 || !gs.equipment[static_cast<size_t>(type)]) return false;
        int worn = gs.equipment[static_cast<size_t>(type)]->ID;
        int stat = type == 0 ? GameData::EquipmentColumn::DEFENCE : GameData::EquipmentColumn::ATTACK;
        return column(row, stat) > column(worn, stat);
    }
    static std::shared_ptr<Chest> chest(GameState& gs, int id) {
        std::shared_ptr<Chest> found;
        gs.chests->forEach([&](const std::shared_ptr<Chest>& c) {
            if (c->ID == id) found = c;
        });
        return found;
    }
    static std::shared_ptr<Statue> statue(GameState& gs, int id) {
        std::shared_ptr<Statue> found;
        gs.statues->forEach([&](const std::shared_ptr<Statue>& s) {
            if (s->ID == id) found = s;
        });
        return found;
    }
    static Cell cellOf(const tovrina::TovObject& o) {
        return {static_cast<int>(o.x) / GRID, static_cast<int>(o.y) / GRID};
    }
    // What the save holds differs from the hero: the map or the items always count, the level and
    // experience only when `progress` is asked (while growing near a statue, not on a long walk).
    static bool mustSave(const GameState& gs, bool progress) {
        const runtime::Value& main = gs.save->data.field("main");
        if (!main.isArray() || main.at(0).asInt() != gs.mapId || main.at(3).asInt() != gs.equipment[0]->ID ||
            main.at(4).asInt() != gs.equipment[1]->ID)
            return true;
        return progress && (main.at(2).asInt() != gs.level || main.at(5).asInt() != gs.exp);
    }
    // The statue the hero reaches soonest.
    std::shared_ptr<Statue> nearestStatue(GameState& gs) {
        std::shared_ptr<Statue> best;
        int bestLength = -1;
        gs.statues->forEach([&](const std::shared_ptr<Statue>& s) {
            int length = route(gs, heroCell(gs), besideOf(cellOf(*s)), false).length;
            if (length >= 0 && (bestLength < 0 || length < bestLength)) {
                best = s;
                bestLength = length;
            }
        });
        return best;
    }

    Goal plan(GameState& gs) {
        auto objectGoal = [](Goal::Kind kind, const tovrina::TovObject& o) { return Goal{kind, cellOf(o)}; };
        auto wanted = [&](std::initializer_list<int> ids) -> std::shared_ptr<Chest> {
            for (int id : ids)
                if (auto c = chest(gs, id); c && better(gs, c->contents)) return c;
            return nullptr;
        };
        bool lastLevel = gs.level >= Progression::MAX_LEVEL;
        switch (gs.mapId) {
            case 0:
                if (auto c = wanted({0})) return objectGoal(Goal::Chest, *c);
                if (mustSave(gs, true)) return objectGoal(Goal::Statue, *nearestStatue(gs));
                return Goal{Goal::Door, {30, 3}};
            case 1: {
                // Arms first (a longsword and a chestplate), saved at once; then the top room: grow
                // there to the last level, saving after every victory; then the two best items, and
                // on to map 2.
                auto arms = wanted({6, 8});
                auto best = lastLevel ? wanted({9, 10}) : nullptr;
                if (mustSave(gs, !arms)) return objectGoal(Goal::Statue, *nearestStatue(gs));
                if (arms) return objectGoal(Goal::Chest, *arms);
                if (best) return objectGoal(Goal::Chest, *best);
                if (!lastLevel) {
                    const Cell spots[] = {{43, 8}, {54, 8}};
                    if (heroCell(gs) == spots[grindTarget_]) grindTarget_ = 1 - grindTarget_;
                    return Goal{Goal::Walk, spots[grindTarget_]};
                }
                return Goal{Goal::Door, {48, 2}};
            }
            default:
                if (mustSave(gs, true)) return objectGoal(Goal::Statue, *nearestStatue(gs));
                return objectGoal(Goal::Morvath, *gs.morvath);
        }
    }
};

}  // namespace testsupport
