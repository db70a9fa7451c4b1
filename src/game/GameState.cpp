/*
 * Runs a map visit: create() settles the hero's statistics, loads the map and places its objects,
 * then update() moves the hero pixel by pixel. Encounters, doors, the secret spot and the keys are
 * handled only while he stands on a grid cell, so a step once begun runs to the next cell or to a
 * collision. Doors and encounters end in a camera fade whose callback switches the state or opens
 * the battle; until then `entering` or a spent `encounterCurrent` keeps new steps from starting.
 */
#include "game/GameState.h"

#include <algorithm>
#include <cmath>

#include "game/BattleFactory.h"
#include "game/Chest.h"
#include "game/Door.h"
#include "game/Equipment.h"
#include "game/MenuState.h"
#include "game/Morvath.h"
#include "game/Progression.h"
#include "game/SaveRecord.h"
#include "game/Statue.h"
#include "game/WorldObject.h"
#include "runtime/NumberFormat.h"
#include "tessik/TesTiled.h"
#include "tessik/ombrel/QSpotLight.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovCameraFollowStyle.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/editors/tiled/TiledObject.h"
#include "tovrina/addons/editors/tiled/TiledPropertySet.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/util/TovSave.h"

using tovrina::TovG;
using tovrina::TovObject;
using tovrina::math::TovPoint;

namespace {

constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);

// Rounds down to the cell's left or top edge: 37 gives 32, and 32 stays 32.
double snapped(double v) { return std::floor(v / GameState::GRID) * GameState::GRID; }

bool contains(const std::optional<std::string>& name, const char* part) {
    return name && name->find(part) != std::string::npos;
}

}  // namespace

// Without `stats` the level stays 0, which create() takes as the sign to read the hero from the
// save. The armour is pushed before the weapon because the slots are known by position.
GameState::GameState(std::optional<int> mapId_, std::optional<int> entrance_,
                     const std::optional<std::vector<int>>& stats)
    : direction(TovObject::DOWN) {
    mapId = mapId_.value_or(0);
    entrance = entrance_.value_or(0);
    if (stats) {
        auto at = [&](size_t i) { return i < stats->size() ? (*stats)[i] : 0; };
        level = at(0);
        exp = at(1);
        equipment.push_back(Equipment::create(at(2)));
        equipment.push_back(Equipment::create(at(3)));
    }
}

GameState::~GameState() = default;

// The rewind comes before the read, so map and entrance are taken from the rewound record. No
// statistics are passed on: the level stays 0 and create() reads the hero from the same record.
std::shared_ptr<GameState> GameState::resume(const std::shared_ptr<tovrina::util::TovSave>& save) {
    SaveRecord::rewind(*save);
    SaveRecord::Resume game = SaveRecord::readGame(save->data).value_or(SaveRecord::Resume());
    auto state = std::make_shared<GameState>(game.map, game.entrance);
    state->save = save;
    return state;
}

// The state must already be owned by a shared_ptr. In the constructor weak_from_this() would be
// empty and the callback would never do anything.
std::function<void()> GameState::later(void (GameState::*method)()) {
    std::weak_ptr<TovBasic> self = weak_from_this();
    return [self, method] {
        if (auto alive = self.lock()) (static_cast<GameState&>(*alive).*method)();
    };
}

int GameState::itemId(int slot) const {
    return slot >= 0 && slot < static_cast<int>(equipment.size()) && equipment[slot] ? equipment[slot]->ID : 0;
}

void GameState::create() {
    TovState::create();
    if (!save) save = SaveRecord::load();
    const bool fromSave = level == 0;
    if (fromSave) {
        // Without carried statistics the hero is the saved one; a save that holds no game gives the
        // new game's hero.
        SaveRecord::Resume game = SaveRecord::readGame(save->data).value_or(SaveRecord::Resume());
        level = game.level;
        exp = game.exp;
        equipment.push_back(Equipment::create(game.armour));
        equipment.push_back(Equipment::create(game.weapon));
    }
    // Needs level, experience and both items in place, since the other statistics are built from
    // them.
    Progression::build(*this);

    lastPos = TovPoint::get(0, 0);
    map =
        std::make_shared<tessik::TesTiled>("assets/maps/" + runtime::toString(mapId) + ".tmx",
                                           [this](tovrina::addons::editors::tiled::TiledObject& o) { loadObjects(o); });
    encounterCurrent = TovG::random->int_(encounterRange[0], encounterRange[1]);

    // Created on every map, though only map 1 loads music here, so that the encounter and secret
    // code can use `bgm` without a null check.
    bgm = std::make_shared<tovrina::system::TovSound>();
    if (mapId == 1) {
        bgm->loadEmbedded("assets/music/dungeon.ogg", true, true);
        bgm->fadeIn(1, 0, MUSIC_VOLUME);
    }

    doors = std::make_shared<tovrina::group::TovTypedGroup<Door>>();
    chests = std::make_shared<tovrina::group::TovTypedGroup<Chest>>();
    statues = std::make_shared<tovrina::group::TovTypedGroup<Statue>>();

    player = tovrina::TovSprite::create(0, 0);
    player->loadGraphic(std::string("assets/sprites/ov.png"), true, GRID, GRID);
    auto& anim = *player->animation;
    anim.add("idleDown", {1}, 0, false);
    anim.add("idleRight", {4}, 0, false);
    // Left has no frames of its own: it plays the right-facing ones mirrored.
    anim.add("idleLeft", {4}, 0, false, true);
    anim.add("idleUp", {7}, 0, false);
    anim.add("walkDown", {0, 1, 2, 1}, 12, true);
    anim.add("walkRight", {3, 4, 5, 4}, 12, true);
    anim.add("walkLeft", {3, 4, 5, 4}, 12, true, true);
    anim.add("walkUp", {6, 7, 8, 7}, 12, true);
    anim.play("idleDown");

    spotlight = tessik::ombrel::QSpotLight::create(kBlack);
    spotlight->add_light_target(player, LIGHT_RADIUS);

    add(map->backgroundTiles);
    add(map->foregroundTiles);
    add(player);
    add(map->collidableTileLayers);
    add(chests);
    add(statues);
    // Calls back into loadObjects() for the map's objects, which fills the groups and moves the
    // hero, so the groups and `player` must exist by now.
    map->loadObjects();
    // A damaged save may name an entrance the map lacks: the hero would stand outside the walls for
    // good, so play resumes at the map's entrance 0 (the one every map has).
    if (fromSave && !_entranceFound && _firstEntrance)
        player->setPosition(_firstEntrance->first, _firstEntrance->second);

    // Comes after the hero has been placed. The follow below closes in gradually, so without this
    // jump the camera would drift to him from elsewhere.
    TovG::camera->focusOn(*TovPoint::weak(player->x, player->y));
    TovG::camera->follow(player, tovrina::TovCameraFollowStyle::LOCKON, 0.1);
    if (mapId == 1) spotlight->add_to_state(*this);
    TovG::camera->fade(kBlack, 1, true);
}

void GameState::loadObjects(tovrina::addons::editors::tiled::TiledObject& object) {
    auto property = [&](const char* name) {
        return object.properties ? object.properties->get(name).value_or("") : std::string();
    };
    const double x = object.x, y = object.y;
    if (object.name == "chest") {
        std::string id = property("id");
        int contents = SaveRecord::chestContents(save->data, mapId, WorldObject::parseInt(id));
        chests->add(Chest::create(x, y, contents, *this, id));
    } else if (object.name == "door") {
        doors->add(Door::create(x, y, object.width, object.height, property("to")));
    } else if (object.name == "entrance") {
        auto id = object.properties ? object.properties->get("id") : std::nullopt;
        // The ids are compared as text, so an entrance marked "01" does not match entrance 1.
        if (id && *id == runtime::toString(entrance)) {
            player->setPosition(snapped(x), snapped(y));
            _entranceFound = true;
        }
        if (id && *id == "0") _firstEntrance = std::make_pair(snapped(x), snapped(y));
    } else if (object.name == "statue") {
        statues->add(Statue::create(x, y, *this, property("id")));
    } else if (object.name == "morvath") {
        morvath = Morvath::create(x, y, *this);
        add(morvath);
    }
}

// Walking comes before colliding, so a step into a wall is undone in the same update. On a step
// right from x 32, the updates at 33 to 47 return at the grid test and the one at 48 goes on.
// There `moving` is cleared and readKeys() may set it again at once, so a held key walks without a
// pause.
void GameState::update(double elapsed) {
    TovState::update(elapsed);
    MenuState::checkFullscreen();
    walk();
    collide();
    if (!onGrid() || !controllable) return;

    moving = false;
    player->setPosition(snapped(player->x), snapped(player->y));
    // The animation still carries the name of the step just finished; a hero standing idle is not
    // counted.
    if (contains(player->animation->get_name(), "walk")) countEncounter();
    // Doors are tested before the keys: enterDoor() sets `entering`, which stops readKeys() from
    // starting a step off the door in this same update.
    TovG::overlap(player.get(), doors.get(), [this](TovObject* hero, TovObject* door) { enterDoor(hero, door); });
    checkSecret();
    readKeys();
}

// Moves one whole pixel per update, whatever the elapsed time. onGrid() tests for exact multiples
// of 16, and a fractional step could jump over them.
void GameState::walk() {
    if (!moving || encounterCurrent <= 0) return;
    switch (direction) {
        case TovObject::DOWN: player->set_y(player->y + 1); break;
        case TovObject::UP: player->set_y(player->y - 1); break;
        case TovObject::LEFT: player->set_x(player->x - 1); break;
        case TovObject::RIGHT: player->set_x(player->x + 1); break;
        default: break;
    }
}

void GameState::collide() {
    auto stop = [this](TovObject* hero, TovObject* other) { stopPlayer(hero, other); };
    TovG::collide(player.get(), map->collidableTileLayers.get(), stop);
    TovG::collide(player.get(), chests.get(), stop);
    TovG::collide(player.get(), statues.get(), stop);
    // Null on a map without that object.
    if (morvath) TovG::collide(player.get(), morvath.get(), stop);
}

bool GameState::onGrid() const { return std::fmod(player->x, GRID) == 0 && std::fmod(player->y, GRID) == 0; }

// A step costs one only if the hero has changed cell since the last count, so pushing against a
// wall brings no battle nearer. A draw of 12 thus means twelve cells walked.
void GameState::countEncounter() {
    if (player->x != lastPos->get_x() || player->y != lastPos->get_y()) encounterCurrent -= 1;
    if (encounterCurrent <= 0 && mapId != 2) {
        secretTimer = SECRET_SECONDS;
        TovG::sound->playMusic("assets/music/encounter.ogg", MUSIC_VOLUME, true);
        TovG::camera->fade(kWhite, 0.25, false, later(&GameState::startEncounter), true);
    } else if (mapId == 2 && encounterCurrent <= 0) {
        // Map 2 has no random battles, but walk() and readKeys() need a positive counter: 0 goes
        // back to 2 and the hero walks on.
        encounterCurrent += 2;
    }
    lastPos->set(player->x, player->y);
}

// The timer has three phases: above 0 it counts down while the hero stays on the spot, once run
// out it starts the music, and -1 marks the music as started so that it is not loaded again.
// Leaving the spot sets it back to 5 seconds.
void GameState::checkSecret() {
    if (mapId != 0 || player->x != SECRET_X || player->y != SECRET_Y) {
        secretTimer = SECRET_SECONDS;
        return;
    }
    if (secretTimer > 0) {
        secretTimer -= TovG::elapsed;
    } else if (secretTimer != -1) {
        secretTimer = -1;
        // Loaded without looping, which is how destroy() tells it from the map's own music.
        bgm->loadEmbedded("assets/music/secret.ogg", false, true);
        bgm->set_volume(0);
        bgm->fadeIn(2, 0, MUSIC_VOLUME);
    }
}

void GameState::readKeys() {
    auto& held = *TovG::keys->pressed;
    struct Step {
        bool key;
        const char* walk;
        int direction;
    };
    // The order decides when several keys are held: down wins over left, left over right, right
    // over up.
    const Step steps[] = {{held.get_DOWN(), "walkDown", TovObject::DOWN},
                          {held.get_LEFT(), "walkLeft", TovObject::LEFT},
                          {held.get_RIGHT(), "walkRight", TovObject::RIGHT},
                          {held.get_UP(), "walkUp", TovObject::UP}};
    if (encounterCurrent > 0 && !entering) {
        for (const auto& step : steps) {
            if (!step.key) continue;
            player->animation->play(std::string(step.walk), false, false, 1);
            direction = step.direction;
            moving = true;
            return;
        }
    }
    // Reached when no step starts. Going back to an idle animation also keeps update() from
    // calling countEncounter() again, so the fade into a battle is asked for once.
    const auto name = player->animation->get_name();
    if (name == "walkDown") player->animation->play(std::string("idleDown"));
    else if (name == "walkLeft") player->animation->play(std::string("idleLeft"));
    else if (name == "walkRight") player->animation->play(std::string("idleRight"));
    else if (name == "walkUp") player->animation->play(std::string("idleUp"));
}

void GameState::enterDoor(TovObject* hero, TovObject* other) {
    auto* door = dynamic_cast<Door*>(other);
    if (!door) return;
    // The overlap is reported again on later updates while the hero stands in the doorway; the
    // flag keeps target, sound and music fade to the first one.
    if (!entering) {
        nextMap = door->nextMap;
        nextEnt = door->toId;
        entering = true;
        TovG::sound->play("assets/sounds/flee.ogg");
        // The map's music fades with the picture and ends with the map.
        if (mapId == 1) bgm->fadeOut(1, 0);
    }
    TovG::camera->fade(kBlack, 1, false, later(&GameState::finishEnterDoor));
}

void GameState::finishEnterDoor() {
    // Only level, experience and the two item ids travel; hp and mp are built anew by the next
    // state.
    auto next = std::make_shared<GameState>(nextMap, nextEnt, std::vector<int>{level, exp, itemId(0), itemId(1)});
    // Must be set before the switch, or create() would read the slot instead of sharing this
    // record.
    next->save = save;
    TovG::switchState(next);
}

void GameState::startEncounter() {
    // Paused rather than stopped, and silenced, so that restartBgm() can resume it and fade it in
    // from 0.
    if (bgm->get_playing()) {
        bgm->pause();
        bgm->set_volume(0);
    }
    auto [low, high] = encounterRows(level);
    int enemy = TovG::random->int_(low, high);
    openBattle(enemy, mapId);
    // The counter was spent, which held the hero still; a new draw lets him walk after the battle.
    encounterCurrent = TovG::random->int_(encounterRange[0], encounterRange[1]);
}

// The bounds are applied before truncation. Level 3 gives 3.75 and 6, so rows 3 to 6; from level 8
// on the range stays 10 to 12.
std::pair<int, int> GameState::encounterRows(int level) {
    return {static_cast<int>(std::clamp(level * 1.25, 0.0, 10.0)),
            static_cast<int>(std::clamp(level * 2.0, 0.0, 12.0))};
}

void GameState::openBattle(int enemy, int background) { openSubState(BattleFactory::create(*this, enemy, background)); }

void GameState::restartBgm() {
    bgm->resume();
    bgm->fadeIn(1, 0, MUSIC_VOLUME);
}

// Going right from 32, a hit at 33 returns to 32. Going left, 31 would round down to 16, so the
// result depends on collide() having moved the hero out of the obstacle first.
void GameState::stopPlayer(TovObject*, TovObject*) {
    moving = false;
    player->setPosition(snapped(player->x), snapped(player->y));
}

// The null tests let this run on a state whose create() never did.
void GameState::destroy() {
    if (bgm) {
        if (bgm->looped || !bgm->get_playing() || !TovG::sound) {
            // The map's own music (faded out by the door, or paused by a battle) ends with the map.
            bgm->destroy();
        } else {
            // The secret music plays once to its end, also on the next map: the sound front end keeps
            // it through the switch, and lets it go when it has finished.
            auto* raw = bgm.get();
            bgm->persist = true;
            // Captures a plain pointer: a shared one stored in the sound's own callback would keep
            // the sound alive for good.
            bgm->onComplete = [raw] { raw->persist = false; };
            TovG::sound->list->add(bgm);
        }
        bgm = nullptr;
    }
    if (lastPos) {
        lastPos->put();
        lastPos = nullptr;
    }
    // The overlay is a member only on the dark map; elsewhere it is released here.
    if (spotlight) spotlight->destroy();
    spotlight = nullptr;
    morvath = nullptr;
    // The doors were never added to the state, so the base destroy() does not reach them.
    if (doors) doors->destroy();
    doors = nullptr;
    chests = nullptr;
    statues = nullptr;
    map = nullptr;
    player = nullptr;
    TovState::destroy();
}
