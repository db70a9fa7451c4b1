/*
 * Runs one battle as a substate over the game: build makes the pictures and texts, then update
 * drives a turn machine from OPENING through COMMAND and RESOLUTION to VICTORY or DEFEAT. A
 * resolution works through a stack of tagged strings, last entry first: clearStack pops one and
 * shows it as a message or resolves it through BattleRules, and a closed message or a finished
 * effect calls clearStack again. Rules work on a copy of the hero's stats, which run takes from
 * the GameState and writes back before the outcome is played. The flags clearTheStack,
 * _effectHoldsStack and closing together decide when the stack moves on and when the battle ends.
 */
#include "game/Battle.h"

#include "game/BattleCommandMenu.h"
#include "game/BattleRules.h"
#include "game/EnemyMoveChoice.h"
#include "game/GameData.h"
#include "game/GameState.h"
#include "game/MenuState.h"
#include "game/Morvath.h"
#include "game/Progression.h"
#include "game/SaveRecord.h"
#include "runtime/NumberFormat.h"
#include "runtime/Value.h"
#include "tessik/effects/TesShakeSprite.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/addons/text/TovTypeText.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRandom.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"
#include "tovrina/text/TovText.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/misc/VarTween.h"
#include "tovrina/util/TovSave.h"

using tessik::effects::TesShakeSprite;
using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::addons::text::TovTypeText;
using tovrina::text::TovText;
using tovrina::tweens::TovTween;

namespace {

constexpr const char* FONT = "assets/font.ttf";
constexpr const char* WINDOW_SHEET = "assets/sprites/battle.png";
// Size of one picture cell. Placed at y 22, the scene covers y 22 to 124, so a picture slid down
// to 124 overlaps only its last row.
constexpr int SCENE_W = 196;
constexpr int SCENE_H = 103;
// Between resolutions the hero picture stands at y 22 and the enemy, drawn black, at 44; for a
// resolution the hero slides down to 124 (hidden from 120 on) and the enemy rises to 22.
constexpr double HERO_UP = 22;
constexpr double HERO_DOWN = 124;
// Less than HERO_DOWN, so the hero can be hidden slightly before its slide ends.
constexpr double HERO_GONE = 120;
constexpr double ENEMY_UP = 22;
constexpr double ENEMY_MENU = 44;
constexpr double POSE_SECONDS = 0.25;
constexpr int32_t DRAWN_BLACK = 0x000000;
// The sprite colour multiplies the picture: white leaves it as drawn, black makes it a silhouette.
constexpr int32_t OWN_COLOURS = 0xFFFFFF;
constexpr double MESSAGE_SECONDS_PER_CHAR = 0.075;
constexpr double MESSAGE_SECONDS = 1.0;
constexpr double TYPE_DELAY = 0.016;
constexpr double ERASE_DELAY = 0.005;

// The tween takes its targets as a record of field names and end values; only y is named, so x
// stays as it is.
runtime::Value yTarget(double y) {
    auto values = runtime::Value::record();
    values.setField("y", runtime::Value(y));
    return values;
}

std::shared_ptr<TovTween> slide(const Battle::SpritePtr& sprite, double y, double seconds) {
    return TovTween::tween(sprite, yTarget(y), seconds);
}

// A picture cut from a sheet into cells, showing one cell through the animation "normal".
Battle::SpritePtr picture(double x, double y, const char* sheet, int cellW, int cellH, int cell) {
    auto sprite = TovSprite::create(x, y);
    sprite->loadGraphic(std::string(sheet), true, cellW, cellH);
    sprite->animation->add("normal", {cell}, 0, false);
    sprite->animation->play("normal");
    return sprite;
}

Battle::TextPtr text(double x, double y, double width, const std::string& alignment) {
    auto field = TovText::create(x, y, width, std::string(), Battle::TEXT_SIZE);
    field->setFormat(std::string(FONT), Battle::TEXT_SIZE, Battle::TEXT_COLOR, alignment);
    return field;
}

// A tween that was never made counts as done, so callers need no null check before asking whether
// a picture is free to move.
bool tweenDone(const Battle::TweenPtr& tween) { return !tween || tween->finished; }

}  // namespace

std::shared_ptr<Battle> Battle::make(GameState& gs, int enemyRow, int backgroundFrame) {
    auto battle = TovSubState::make<Battle>(0);
    battle->build(gs, enemyRow, backgroundFrame);
    return battle;
}

// The pictures must exist before the tweens and the add loop use them, and the opening message
// comes last because it needs flavorText.
void Battle::build(GameState& state, int row, int backgroundFrame) {
    gs = &state;
    // The enemy's row comes first: its picture shows the row's cell.
    enemyID = row;
    buildPictures(backgroundFrame);
    buildTexts();
    hero->set_visible(false);
    hero->set_y(123);
    readEnemy(row);
    heroTween = slide(hero, HERO_DOWN, 0.1);
    enemyTween = slide(hero, HERO_DOWN, 0.1);
    const std::shared_ptr<TovSprite> members[] = {bg,      enemy,       hero,           effect, mainWindow,
                                                  buttons, flavorText,  commandText,    cursor, hpText,
                                                  mpText,  information, informationText};
    for (const auto& member : members) add(member);
    // Magic points are refilled at the start of each battle; hit points carry over from the map.
    gs->mp = Progression::effectiveMaxMp(*gs);
    // A scroll factor of 0 keeps the pictures at their screen positions however far the map's
    // camera has scrolled. It must follow the add loop, since it visits the members added so far.
    forEachOfType<TovSprite>([](const std::shared_ptr<TovSprite>& sprite) { sprite->scrollFactor->set(0, 0); });
    TovG::camera->fade(static_cast<int32_t>(0xFFFFFFFFu), 0.25, true);
    setFlavorText("Encounter begins.");
}

void Battle::buildPictures(int backgroundFrame) {
    bg = picture(22, 22, "assets/sprites/battle bg.png", SCENE_W, SCENE_H, backgroundFrame);
    enemy = picture(22, 22, "assets/sprites/battle en.png", SCENE_W, SCENE_H, enemyID);
    // The hero comes from the same sheet as the enemies, as its cell 0, and starts below the
    // scene.
    hero = picture(22, 123, "assets/sprites/battle en.png", SCENE_W, SCENE_H, 0);
    effect = TovSprite::create(22, 22);
    effect->loadGraphic(std::string("assets/sprites/battle fx.png"), true, SCENE_W, SCENE_H);
    struct Anim {
        const char* name;
        std::vector<int> frames;
    };
    // The names are what playEffect receives from a rule's outcome, so both must agree. At 12
    // frames a second "water", with 9 frames, lasts 0.75 s. Every animation but "harm" ends on
    // cell 5.
    const Anim anims[] = {{"slash", {0, 1, 2, 3, 4, 5}},      {"harm", {6}},
                          {"fire", {7, 8, 9, 10, 11, 12, 5}}, {"water", {13, 14, 15, 16, 17, 18, 19, 20, 5}},
                          {"lightning", {21, 22, 23, 5}},     {"poison", {24, 25, 26, 27, 28, 5}},
                          {"blind", {29, 30, 31, 32, 33, 5}}, {"heal", {34, 35, 36, 37, 38, 5}}};
    // These must not loop: updateEffect waits for the animation to finish, and a looping one would
    // hold up the stack for good.
    for (const auto& anim : anims) effect->animation->add(anim.name, anim.frames, 12, false);
    effect->set_visible(false);
    mainWindow = TovSprite::create(0, 0);
    mainWindow->loadGraphic(std::string(WINDOW_SHEET));
    buttons = picture(0, 0, WINDOW_SHEET, 240, 256, 1);
    buttons->set_visible(false);
    cursor = TovSprite::create(0, 0);
    cursor->loadGraphic(std::string(WINDOW_SHEET), true, 240, 256);
    cursor->animation->add("1", {2}, 0, false);
    cursor->animation->add("2", {3}, 0, false);
    cursor->animation->play("1");
    cursor->set_visible(false);
    information = picture(0, 0, WINDOW_SHEET, 240, 256, 4);
    information->set_visible(false);
}

void Battle::buildTexts() {
    // The text given here is replaced by the opening message at the end of build.
    flavorText = TovTypeText::create(26, 132, 192, "this is a test", TEXT_SIZE);
    flavorText->setFormat(std::string(FONT), TEXT_SIZE, TEXT_COLOR, std::string("left"));
    commandText = text(32, 132, 192, "left");
    commandText->set_visible(false);
    hpText = text(34, 221, 82, "center");
    mpText = text(131, 221, 82, "center");
    informationText = text(22, 20, 196, "center");
    informationText->set_visible(false);
}

void Battle::update(double elapsed) {
    TovSubState::update(elapsed);
    MenuState::checkFullscreen();
    // Cleared once a frame, before the turn's step. While it is set messageLife ignores Z, so one
    // key press is not used twice in a frame.
    justTriggered = false;
    // Clamped before the texts are written, so the display does not show negative hit points.
    if (gs->hp < 0) gs->hp = 0;
    updateEffect();
    hpText->set_text(runtime::toString(gs->hp) + " / " + runtime::toString(Progression::effectiveMaxHp(*gs)));
    mpText->set_text(runtime::toString(gs->mp) + " / " + runtime::toString(Progression::effectiveMaxMp(*gs)));
    switch (turn) {
        case OPENING: opening(); break;
        case COMMAND: command(); break;
        case RESOLUTION: resolution(); break;
        case VICTORY: victory(); break;
        case DEFEAT: defeat(); break;
        default: break;
    }
    // Last in the frame: when closing a message changes the turn, the new turn's step first runs
    // in the next frame.
    messageLife();
}

void Battle::updateEffect() {
    if (!effect->animation->get_finished() || !effect->visible) return;
    effect->set_visible(false);
    // An animation whose entry the stack has already left (its message was closed before it ended)
    // does not resolve another one.
    if (!_effectHoldsStack) return;
    // With the message already gone, the effect was the last thing shown and moves the stack on
    // itself. Otherwise it leaves that to the message, so whichever ends last takes the next
    // entry.
    if (!flavorText->visible) clearStack();
    else clearTheStack = true;
}

// Starts both slides from wherever the pictures are now. Unfinished slides are cancelled first, or
// two tweens would set the same y.
void Battle::pose(double heroY, double enemyY, int32_t enemyColor) {
    if (!tweenDone(heroTween)) heroTween->cancel();
    if (!tweenDone(enemyTween)) enemyTween->cancel();
    heroTween = slide(hero, heroY, POSE_SECONDS);
    enemyTween = slide(enemy, enemyY, POSE_SECONDS);
    enemy->set_color(enemyColor);
}

void Battle::menuPose() { pose(HERO_UP, ENEMY_MENU, DRAWN_BLACK); }

void Battle::actionPose() { pose(HERO_DOWN, ENEMY_UP, OWN_COLOURS); }

void Battle::showMenu() {
    cursor->setPosition(25, 154);
    flavorText->set_visible(false);
    buttons->set_visible(true);
    cursor->set_visible(true);
}

void Battle::opening() {
    if (flavorText->visible) return;
    hero->set_visible(true);
    menuPose();
    showMenu();
    turn = COMMAND;
}

void Battle::command() {
    // A hidden hero is the sign that a resolution has just ended. Showing it again makes this
    // set-up run once per return to the menu; shakes stop before the pictures are placed and slid.
    if (!hero->visible) {
        hero->set_visible(true);
        TesShakeSprite::stopShaking(hero);
        TesShakeSprite::stopShaking(enemy);
        enemy->set_y(ENEMY_UP);
        menuPose();
        showMenu();
    }
    BattleCommandMenu::step(*this);
}

void Battle::resolution() {
    informationText->set_visible(false);
    information->set_visible(false);
    // Menu parts still showing mean the turn has not started yet. It waits until the hero has
    // fully risen to 22, even if the command was chosen during the slide; turnStart then hides the
    // menu, so this branch is taken once a turn.
    if ((buttons->visible || commandText->visible) && hero->visible && hero->y <= HERO_UP) {
        turnStart();
    } else if (tweenDone(enemyTween) && enemy->y != ENEMY_UP && !TesShakeSprite::isShaking(enemy)) {
        // With no slide or shake moving the enemy, any offset left in its y is put right.
        enemy->set_y(ENEMY_UP);
    }
    if (!cursor->visible && !buttons->visible && !commandText->visible && hero->visible && hero->y >= HERO_GONE)
        hero->set_visible(false);
}

// Adds the enemy's move to the entries already on the stack. Since the stack is read from its
// back, inserting at the front makes a move come after those entries, and push_back makes it come
// before them.
void Battle::turnStart() {
    // Last turn's bonuses end here, so a defence rise lasts for one resolution.
    addedEnemyDefence = 0;
    addedAccuracy = {};
    createEnemyPattern();
    int move = enemyPattern.back();
    // The front insertions leave "e_Attack" first and its message second, so the message is shown
    // before the attack is resolved.
    if (move == EnemyMoveChoice::ATTACK) {
        stack.insert(stack.begin(), "s_" + enemyName + " swings at Rudo!");
        stack.insert(stack.begin(), "e_Attack");
    } else if (move == EnemyMoveChoice::DEFEND) {
        // Half the defence, rounded down: 9 gives 4. It applies at once, before its messages are
        // shown.
        addedEnemyDefence = static_cast<int>(enemyDef * 0.5);
        // Pushed before the "braces itself" entry and therefore shown after it.
        stack.push_back("sP_" + enemyName + "'s defence is temporarily risen by " +
                        runtime::toString(addedEnemyDefence) + "!");
        stack.push_back("s_" + enemyName + " braces itself!");
    } else {
        // Spell moves are numbered upwards from DEFEND: DEFEND + 1 is row 1 of the spell table and
        // becomes "e_Spell-1".
        int spell = move - EnemyMoveChoice::DEFEND;
        stack.insert(stack.begin(), "s_" + enemyName + " casts " +
                                        GameData::cellText(GameData::row("spell", spell), GameData::SpellColumn::NAME) +
                                        "!");
        stack.insert(stack.begin(), "e_Spell-" + runtime::toString(spell));
    }
    cursor->set_visible(false);
    buttons->set_visible(false);
    commandText->set_visible(false);
    TesShakeSprite::stopShaking(hero);
    TesShakeSprite::stopShaking(enemy);
    actionPose();
    // The ticks come before the first entry, so if they bring a side to 0, clearStack drops the
    // rest of the turn and goes to victory or defeat.
    run(BattleRules::statusTicks);
    clearStack();
}

void Battle::victory() {
    // update calls this every frame while the turn lasts; closing lets the body run only once. The
    // same holds in defeat.
    if (closing) return;
    enemy->set_y(ENEMY_UP);
    enemy->set_color(DRAWN_BLACK);
    enemyTween = slide(enemy, HERO_DOWN, 1.0);
    if (auto& music = TovG::sound->music) music->fadeOut(1.0, 0);
    playSound("assets/sounds/win.ogg");
    // From here on the next clearStack, normally when the rewards message closes, also closes the
    // battle.
    closing = true;
    stack.clear();
    run(BattleRules::victoryRewards);
    if (enemyName == "Morvath" && gs->morvath) gs->morvath->die();
}

void Battle::defeat() {
    if (closing) return;
    playSound("assets/sounds/die.ogg");
    closing = true;
    stack.clear();
    if (tweenDone(enemyTween)) shake(enemy, 2.0, 0.5, 1, 0.005);
    shake(bg, 2.0, 0.5, 1, 0.025);
    shake(mainWindow, 2.0, 0.5, 1, 0.025);
    // The true makes closing this message call clearStack, which, with closing set, starts the
    // fade to the saved game.
    setFlavorText("Rudo has been defeated.", true);
}

// Replaces whatever message is showing, together with its clear flag. With clear true, closing the
// message takes the next stack entry.
void Battle::setFlavorText(const std::string& message, bool clear, bool actionSound, bool spellSound) {
    ++_shownCount;
    // The time covers typing and reading and counts from the start: "Encounter begins." has 17
    // characters, so 17 × 0.075 + 1 = 2.275 s.
    flavorTime = static_cast<double>(message.size()) * MESSAGE_SECONDS_PER_CHAR + MESSAGE_SECONDS;
    FTdone = false;
    flavorText->resetText(message);
    clearTheStack = clear;
    flavorText->eraseDelay = ERASE_DELAY;
    flavorText->start(TYPE_DELAY, true, false, std::nullopt, nullptr);
    flavorText->set_visible(true);
    // Captures this without owning it, so the text must not complete after the battle is gone.
    flavorText->completeCallback = [this] { endFlavorText(); };
    if (actionSound) playSound("assets/sounds/action.ogg");
    if (spellSound) playSound("assets/sounds/spell.ogg");
}

// Closes the message when its time is up or by Z: a press while it is still typing completes the
// text, a press after that closes it.
void Battle::messageLife() {
    if (flavorTime > 0 && flavorText->visible) {
        flavorTime -= TovG::elapsed;
        if (!TovG::keys->justPressed->get_Z() || justTriggered) return;
        justTriggered = true;
        if (FTdone) {
            flavorTime = 0;
            flavorText->set_visible(false);
            if (clearTheStack) clearStack();
        } else {
            flavorText->skip();
            FTdone = true;
        }
    } else if (flavorText->visible) {
        flavorText->set_visible(false);
        if (clearTheStack) clearStack();
    }
}

// Takes the next step of the resolution: ends the battle if it is closing, checks both sides'
// health, then handles one entry or, with none left, changes the turn.
void Battle::clearStack() {
    clearTheStack = false;
    _effectHoldsStack = false;
    if (closing) close();
    int next = COMMAND;
    if (enemyHealth <= 0) {
        stack.clear();
        next = VICTORY;
    }
    // Checked after the enemy's health and overriding it, so if both sides are at 0 the battle
    // counts as a defeat.
    if (gs->hp <= 0) {
        gs->hp = 0;
        stack.clear();
        next = DEFEAT;
    }
    if (stack.empty()) {
        // The resolution is over. The hero picture leaves the scene here rather than when its slide
        // reaches the bottom, so that the menu is set up again however quickly the messages went.
        if (next == COMMAND && turn == RESOLUTION) hero->set_visible(false);
        turn = next;
        return;
    }
    std::string entry = stack.back();
    stack.pop_back();
    bool byHero;
    // Tags are looked for anywhere in the entry and in this order, so a message text must not
    // itself contain "p_" or "e_". "sP_" matches neither "p_" nor "s_", because the case differs.
    if (auto at = entry.find("p_"); at != std::string::npos) {
        byHero = true;
        entry = entry.substr(at + 2);
    } else if (auto at = entry.find("e_"); at != std::string::npos) {
        byHero = false;
        entry = entry.substr(at + 2);
    } else if (auto at = entry.find("s_"); at != std::string::npos) {
        // Plain messages play the action sound, the "sP_" ones below the spell sound; both go on
        // to the next entry when closed.
        setFlavorText(entry.substr(at + 2), true, true, false);
        return;
    } else if (auto at = entry.find("sP_"); at != std::string::npos) {
        setFlavorText(entry.substr(at + 3), true, false, true);
        return;
    } else {
        byHero = true;  // no actor: resolves to nothing below
    }
    int shown = _shownCount;
    run([&](BattleSides& sides) { return BattleRules::resolve(sides, byHero, entry); });
    // No message or effect was started, so nothing would later call clearStack; the next entry is
    // taken at once. Each call removes an entry, so the recursion ends.
    if (_shownCount == shown) clearStack();
}

// Hit points tell the two endings apart: above 0 the battle returns to the map, at 0 the screen
// fades to black and the save is loaded.
void Battle::close() {
    if (gs->hp > 0) {
        if (gs->mapId == 1) gs->restartBgm();
        TovSubState::close();
        return;
    }
    if (auto& music = TovG::sound->music) music->fadeOut(0.9, 0);
    // The fade runs for a second and does not keep the battle alive; if the battle is gone by
    // then, the callback does nothing.
    std::weak_ptr<TovBasic> self = weak_from_this();
    TovG::camera->fade(static_cast<int32_t>(0xFF000000u), 1.0, false, [self] {
        if (auto alive = self.lock()) static_cast<Battle&>(*alive).loadSave();
    });
}

void Battle::loadSave() { TovG::switchState(GameState::resume(gs->save)); }

void Battle::setCommandText() { BattleCommandMenu::setCommandText(*this); }

void Battle::createEnemyPattern() { enemyPattern.push_back(EnemyMoveChoice::choose(*this)); }

bool Battle::checkMove(int turns, int move, bool exact) const {
    return EnemyMoveChoice::checkMove(enemyPattern, turns, move, exact);
}

void Battle::run(const std::function<BattleOutcome(BattleSides&)>& rule) {
    heroStats = BattleHero::of(*gs);
    BattleOutcome outcome = rule(*this);
    // Must come before play: a level-up or restore there changes the GameState, and writing the
    // copy back afterwards would undo it.
    heroStats.writeTo(*gs);
    play(outcome);
}

void Battle::play(const BattleOutcome& outcome) {
    // Comes before the restore, so that the refill uses the maxima of the new level.
    if (outcome.levelUp) Progression::levelUp(*gs);
    if (outcome.restore) {
        gs->mp = Progression::effectiveMaxMp(*gs);
        gs->hp = Progression::effectiveMaxHp(*gs);
    }
    // The effect takes hold of the stack before the message sets its own clear flag. If the
    // message does not go on by itself, the later of the two to end moves the stack; if it does,
    // closing it moves the stack even while the effect still plays.
    if (outcome.effect) playEffect(*outcome.effect);
    for (const auto& s : outcome.shakes) {
        if (s.picture == BattleOutcome::Picture::BACKGROUND) shake(bg, s.duration, s.strength, s.space, s.interval);
        else shakeEnemy(s.duration, s.strength, s.space, s.interval);
    }
    if (outcome.message) setFlavorText(outcome.message->text, outcome.message->goOn, outcome.message->actionSound);
    for (const auto& sound : outcome.sounds) playSound(sound);
    if (outcome.fadeOutMusic)
        if (auto& music = TovG::sound->music) music->fadeOut(1.0, 0);
}

void Battle::playEffect(const std::string& name) {
    // Counted like a message, so clearStack sees that something on screen will move the stack on
    // later.
    ++_shownCount;
    effect->animation->play(name, true);
    effect->set_visible(true);
    _effectHoldsStack = true;
}

void Battle::shake(const SpritePtr& sprite, double duration, double strength, int space, double interval,
                   bool forceRestart) {
    TesShakeSprite::shake(sprite, duration, strength, space, interval, forceRestart);
}

// Skipped while the enemy slides, since the slide and the shake would both be moving the same
// picture.
void Battle::shakeEnemy(double duration, double strength, int space, double interval) {
    if (tweenDone(enemyTween)) shake(enemy, duration, strength, space, interval);
}

void Battle::shakeScene(double duration, double strength, int space, double interval) {
    shake(bg, duration, strength, space, interval);
    shakeEnemy(duration, strength, space, interval);
}

void Battle::shakeHeroRefusal() {
    if (tweenDone(heroTween)) shake(hero, 0.5, 0.5, 2, 0.025, false);
}

void Battle::playSound(const std::string& assetId) { TovG::sound->play(assetId, 1); }
