/*
 * Resolves battle actions by changing BattleSides in place and returning a BattleOutcome that
 * tells what to show and hear. resolve reads an action's text and hands it to an attack, spell,
 * defend or flee rule; these draw their rolls from the shared TovG::random and write health and MP
 * at once. statusTicks and victoryRewards are entered apart from resolve, and statusTicks puts its
 * texts on the sides' stack instead of in the outcome. Health is not stopped at zero here, so a
 * heavy blow can leave it negative.
 */
#include "game/BattleRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "game/BattleSides.h"
#include "game/GameData.h"
#include "game/Progression.h"
#include "runtime/NumberFormat.h"
#include "runtime/TextReading.h"
#include "runtime/Value.h"
#include "tovrina/TovG.h"
#include "tovrina/math/TovRandom.h"

using tovrina::TovG;
using Picture = BattleOutcome::Picture;
using Enemy = GameData::EnemyColumn;
using Spell = GameData::SpellColumn;

namespace {

constexpr bool GO_ON = true;  // the message's end resolves the next entry
constexpr bool WAIT = false;  // an effect animation comes with it and advances the stack
constexpr int MAX_LEVEL = Progression::MAX_LEVEL;

std::string num(int value) { return runtime::toString(value); }

// Replaces the message set before, so an outcome carries at most one, while sounds and shakes are
// appended and add up.
void say(BattleOutcome& outcome, const std::string& text, bool goOn, bool actionSound = false) {
    outcome.message = BattleOutcome::Message{text, goOn, actionSound};
}

void hurt(BattleOutcome& outcome) { outcome.sounds.emplace_back(BattleRules::HURT_SOUND); }

void shake(BattleOutcome& outcome, Picture picture, double duration, double strength, int space, double interval) {
    outcome.shakes.push_back({picture, duration, strength, space, interval});
}

// The background and the enemy picture shake alike.
void shakeScene(BattleOutcome& outcome, double duration, double strength, int space, double interval) {
    shake(outcome, Picture::BACKGROUND, duration, strength, space, interval);
    shake(outcome, Picture::ENEMY, duration, strength, space, interval);
}

// The bounds keep a roll of 1 a hit however large the penalty, and make 10 a sure hit. A base of 7
// with the blindness bonus of -3 gives 4; a base of 2 with it gives -1, raised to 1.
int accuracyOf(int value) { return std::clamp(value, 1, 10); }

// The hero can pay for the prepared spell. Dodge and Shield charge their cost on every use, so each
// use is paid for then; without the MP the spell is not cast and the blow comes through.
bool canCast(const BattleSides& sides, int spell) { return BattleRules::cost(spell) <= sides.heroStats.mp; }

}  // namespace

int BattleRules::heroAccuracy(const BattleSides& sides) {
    return accuracyOf(sides.heroStats.accuracy + sides.addedAccuracy.hero);
}

int BattleRules::enemyAccuracy(const BattleSides& sides) {
    return accuracyOf(sides.enemyAccuracy + sides.addedAccuracy.enemy);
}

// An accuracy of 4 hits on rolls 1 to 4, four times in ten. Each call draws a new number, so one
// blow must call it once.
bool BattleRules::hits(int accuracy) { return accuracy >= TovG::random->int_(1, 10); }

// The column holds the cost as a negative number: -5 there is a cost of 5. Dodge and Shield
// subtract this result, while heroSpell adds the raw column; mixing the two would give MP back.
int BattleRules::cost(int spell) { return -GameData::cellInt(GameData::row("spell", spell), Spell::ADD_MP); }

BattleOutcome BattleRules::resolve(BattleSides& sides, bool byHero, const std::string& action) {
    // Spells are found by substring because the id is part of the text. "Spell-12" gives 12;
    // without a dash, or without digits after it, the id is 0.
    if (action.find("Spell") != std::string::npos) {
        auto dash = action.find('-');
        int id = dash == std::string::npos ? 0 : std::atoi(action.c_str() + dash + 1);
        return byHero ? heroSpell(sides, id) : enemySpell(sides, id);
    }
    if (action == "Attack") return byHero ? heroAttack(sides) : enemyAttack(sides);
    if (action == "Defend") return defend(sides);
    if (action == "Flee") return flee(sides);
    return {};
}

BattleOutcome BattleRules::heroAttack(BattleSides& sides) {
    BattleOutcome outcome;
    // At least 1 damage gets through: an attack of 5 against a defence of 4 + 3 would give -2 and
    // counts as 1.
    int damage = std::max(1, sides.heroStats.attack - (sides.enemyDef + sides.addedEnemyDefence));
    // Added before the roll, so the background moves on a miss too; a hit puts the stronger shakes
    // of the whole scene after it.
    shake(outcome, Picture::BACKGROUND, 0.5, 0.5, 1, 0.1);
    if (!hits(heroAccuracy(sides))) {
        say(outcome, "Missed!", GO_ON);
        return outcome;
    }
    // The effect goes with the WAIT message below: its animation advances the stack, so a hit must
    // set both.
    outcome.effect = "slash";
    shakeScene(outcome, 0.5, 1, 2, 0.05);
    say(outcome, "Rudo hits " + sides.enemyName + " for " + num(damage) + "!", WAIT);
    sides.enemyHealth -= damage;
    hurt(outcome);
    return outcome;
}

BattleOutcome BattleRules::enemyAttack(BattleSides& sides) {
    BattleOutcome outcome;
    BattleHero& hero = sides.heroStats;
    // Dodge is looked at before the accuracy roll, so a dodged blow draws no random number.
    // canCast has made sure that the cost fits, so the subtraction cannot take MP below zero.
    if (sides.readyToDodge && canCast(sides, DODGE)) {
        say(outcome, "But Rudo quickly casts Dodge!", GO_ON);
        hero.mp -= cost(DODGE);
        return outcome;
    }
    int damage = std::max(1, sides.enemyAtk - hero.defence - sides.addedDefence);
    shake(outcome, Picture::ENEMY, 0.5, 0.5, 1, 0.1);
    if (!hits(enemyAccuracy(sides))) {
        say(outcome, sides.enemyName + " missed!", GO_ON);
        return outcome;
    }
    outcome.effect = "harm";
    shakeScene(outcome, 0.75, 1, 2, 0.025);
    say(outcome, sides.enemyName + " hits for " + num(damage) + "!", GO_ON);
    hero.hp -= damage;
    hurt(outcome);
    return outcome;
}

BattleOutcome BattleRules::defend(BattleSides& sides) {
    BattleHero& hero = sides.heroStats;
    // The gain follows the current HP, not the maximum: with a maximum of 50, 30 becomes 45 and 40
    // becomes 50. Fractions are dropped, so 7 becomes 10 and 1 stays 1. The product is a double,
    // so it cannot overflow an int before the cap.
    hero.hp = static_cast<int>(std::min(hero.hp * 1.5, static_cast<double>(hero.maxHp)));
    return {};
}

BattleOutcome BattleRules::flee(BattleSides& sides) {
    BattleOutcome outcome;
    const runtime::Value& row = sides.enemyRow();
    if (sides.enemyHealth > GameData::cellInt(row, Enemy::HEALTH)) sides.addedAccuracy.hero -= 2;
    // The name is read from the row because enemyName may carry a drawn name in front and would
    // then fail the comparison.
    bool againstMorvath = GameData::cellText(row, Enemy::NAME) == "Morvath";
    // The roll stands first in the condition, so it is drawn against Morvath as well, though its
    // result cannot change that outcome.
    bool away = hits(heroAccuracy(sides)) && !againstMorvath;
    if (!away) {
        say(outcome, againstMorvath ? "But Rudo knows he must finish off Morvath." : "But Rudo couldn't get away!",
            GO_ON);
        return outcome;
    }
    // Only a successful escape gets here. Emptying the stack drops the actions still waiting, so
    // nobody strikes after the hero has left; a failed one returns above and leaves them in place.
    sides.closing = true;
    outcome.fadeOutMusic = true;
    outcome.sounds.emplace_back(FLEE_SOUND);
    sides.stack.clear();
    say(outcome, "Rudo got away!", GO_ON);
    return outcome;
}

// The sign of Add Enemy HP picks the kind of spell: below zero it is an attack, which rolls
// against the hero's accuracy; otherwise the status column decides, and the enemy's spell
// resistance is rolled for instead.
BattleOutcome BattleRules::heroSpell(BattleSides& sides, int id) {
    BattleOutcome outcome;
    BattleHero& hero = sides.heroStats;
    const runtime::Value& spell = GameData::row("spell", id);
    int addHp = GameData::cellInt(spell, Spell::ADD_HP);
    int addMp = GameData::cellInt(spell, Spell::ADD_MP);
    int enemyHp = GameData::cellInt(spell, Spell::ADD_ENEMY_HP);
    std::string element = GameData::cellText(spell, Spell::ELEMENT);
    std::string status = GameData::cellText(spell, Spell::STATUS);
    const runtime::Value& row = sides.enemyRow();
    const std::string& name = sides.enemyName;
    if (enemyHp < 0) {
        if (!hits(heroAccuracy(sides))) {
            say(outcome, "Missed!", GO_ON);
        } else {
            outcome.effect = element;
            // Weakness is tested before resistance, so an element listed as both counts as a
            // weakness.
            if (GameData::cellText(row, Enemy::WEAK_TO) == element) {
                // enemyHp is negative, so subtracting it adds damage, and a weakness doubles the
                // spell's share but not the hero's. With a magic attack of 4 and a spell of -6
                // this gives 16, against 10 in the ordinary case below.
                int damage = hero.magicAttack - 2 * enemyHp;
                shakeScene(outcome, 0.5, 1.5, 2, 0.075);
                say(outcome, name + "'s weakpoint was hit! Rudo hits " + name + " for " + num(damage) + "!", WAIT);
                sides.enemyHealth -= damage;
                hurt(outcome);
            } else if (GameData::cellText(row, Enemy::RESISTS) == element) {
                shake(outcome, Picture::BACKGROUND, 0.5, 0.5, 1, 0.05);
                shake(outcome, Picture::ENEMY, 0.5, 0.5, 1, 0.01);
                say(outcome, name + " resists that spell.", WAIT);
            } else {
                int damage = hero.magicAttack - enemyHp;
                shakeScene(outcome, 0.5, 1, 2, 0.05);
                say(outcome, "Rudo hits " + name + " for " + num(damage) + "!", WAIT);
                sides.enemyHealth -= damage;
                hurt(outcome);
            }
        }
        // Add MP is negative, so adding it pays the cost. It stands after the branches so that a
        // miss and a resisted spell are paid for as well.
        hero.mp += addMp;
        return outcome;
    }
    // Returns before the payment, so a spell with neither damage nor status costs nothing.
    if (status == "na") return outcome;
    hero.mp += addMp;
    // The sum is made in 64 bits so that it cannot overflow before the cap: 35 + 20 with a maximum
    // of 50 gives 50. This runs for every status spell, so Add HP counts for blinding and
    // poisoning ones too.
    hero.hp = static_cast<int>(std::min<int64_t>(int64_t{hero.hp} + addHp, hero.maxHp));
    if (status == "heal") {
        outcome.effect = "heal";
        say(outcome, "Rudo heals " + num(addHp) + " HPs!", WAIT);
        return outcome;
    }
    // Here a low roll favours the enemy: a resistance of 3 stops the spell on 1 to 3, and 0 never
    // stops it. The MP is already spent by now.
    if (TovG::random->int_(1, 10) <= GameData::cellInt(row, Enemy::SPELL_RESISTANCE)) {
        say(outcome, "But nothing happens.", GO_ON);
        return outcome;
    }
    shake(outcome, Picture::ENEMY, 0.5, 0.5, 2, 0.05);
    outcome.effect = status;
    if (status == "blind") {
        say(outcome, name + " is blinded!", WAIT, true);
        // Casting again on a blinded enemy starts the count afresh, unlike enemySpell, which lets
        // the hero's count run on. Poison below works the same way.
        sides.darkness.enemy = {true, BLIND_TURNS};
    } else if (status == "poison") {
        say(outcome, name + " is poisoned!", WAIT, true);
        sides.poison.enemy = {true, POISON_TURNS};
    }
    return outcome;
}

BattleOutcome BattleRules::enemySpell(BattleSides& sides, int id) {
    BattleOutcome outcome;
    BattleHero& hero = sides.heroStats;
    const runtime::Value& spell = GameData::row("spell", id);
    int enemyHp = GameData::cellInt(spell, Spell::ADD_ENEMY_HP);
    std::string status = GameData::cellText(spell, Spell::STATUS);
    if (enemyHp < 0) {
        // Shield answers damaging spells only, and before the accuracy roll, just as Dodge does in
        // enemyAttack.
        if (sides.readyToShield && canCast(sides, SHIELD)) {
            say(outcome, "But Rudo quickly casts Shield!", GO_ON);
            hero.mp -= cost(SHIELD);
            return outcome;
        }
        if (!hits(enemyAccuracy(sides))) {
            say(outcome, "Missed!", GO_ON);
            return outcome;
        }
        outcome.effect = "harm";
        shakeScene(outcome, 0.5, 1, 2, 0.05);
        // The enemy's spell does twice its row's figure, and the hero's defence plays no part: -6
        // is shown as 12. The HP change below uses the same factor, so the two must be changed
        // together.
        say(outcome, sides.enemyName + " hits Rudo for " + num(-2 * enemyHp) + "!", WAIT);
        hero.hp += 2 * enemyHp;
        hurt(outcome);
        return outcome;
    }
    if (status == "na") return outcome;
    outcome.effect = status;
    if (status == "blind") {
        // Read before the status is set, because both the message and the decision to start the
        // count depend on the old state.
        bool already = sides.darkness.hero.on;
        say(outcome, already ? "But Rudo is already blinded!" : "Rudo is blinded!", WAIT, true);
        if (!already) {
            sides.darkness.hero = {true, BLIND_TURNS};
        }
    } else if (status == "poison") {
        bool already = sides.poison.hero.on;
        say(outcome, already ? "But Rudo is already poisoned!" : "Rudo is poisoned!", WAIT, true);
        if (!already) {
            sides.poison.hero = {true, POISON_TURNS};
        }
    }
    return outcome;
}

BattleOutcome BattleRules::statusTicks(BattleSides& sides) {
    BattleOutcome outcome;
    auto& stack = sides.stack;
    // Blindness of one side: the count runs down; the -3 holds for this turn too.
    auto blindness = [&](SideStatus& status, const std::string& who, int& accuracyBonus) {
        if (!status.on) return;
        // The count drops before the test and the effect still follows, so BLIND_TURNS of 5 gives
        // five blinded turns, the last of them with the message that sight returns.
        if (--status.turnsLeft == 0) {
            status.on = false;
            stack.push_back("s_" + who + " can see again!");
            // Cleared before the subtraction below, so the last tick leaves exactly -3; on earlier
            // ticks the -3 is added to whatever the bonus holds.
            accuracyBonus = 0;
        }
        stack.push_back("s_" + who + " is blinded by the darkness!");
        accuracyBonus -= 3;
    };
    // Poison of one side: the count runs down and the side loses an eighth of its full health.
    auto poisoned = [&](SideStatus& status, const std::string& who, int& health, int fullHealth) {
        if (!status.on) return;
        if (--status.turnsLeft == 0) {
            status.on = false;
            stack.push_back("s_" + who + " is no longer poisoned!");
        }
        stack.push_back("s_" + who + " is hurt by the poison!");
        shakeScene(outcome, 0.5, 1, 2, 0.05);
        // The fraction is dropped: a full health of 50 loses 6, and one below 8 loses nothing.
        // Over the four ticks of POISON_TURNS this comes to at most half the full health.
        health -= static_cast<int>(fullHealth * 0.125);
        hurt(outcome);
    };
    blindness(sides.darkness.hero, "Rudo", sides.addedAccuracy.hero);
    blindness(sides.darkness.enemy, sides.enemyName, sides.addedAccuracy.enemy);
    poisoned(sides.poison.hero, "Rudo", sides.heroStats.hp, sides.heroStats.maxHp);
    poisoned(sides.poison.enemy, sides.enemyName, sides.enemyHealth, sides.enemyMaxHealth);
    return outcome;
}

BattleOutcome BattleRules::victoryRewards(BattleSides& sides) {
    BattleOutcome outcome;
    BattleHero& hero = sides.heroStats;
    int experience = GameData::cellInt(sides.enemyRow(), Enemy::EXPERIENCE);
    int level = hero.level;
    if (level < MAX_LEVEL) {
        // A saved experience may lie anywhere in the integer range: the sum stops at its top.
        hero.exp = runtime::saturateInt32(static_cast<int64_t>(hero.exp) + experience);
        // The cap must be exceeded, not just reached. With a cap of 100, 90 + 30 leaves 20 and a
        // new level, while 90 + 10 stays at 100. One victory gives one level at most, and the
        // remainder is kept even if it is still large.
        if (hero.exp > hero.expCap) {
            hero.exp -= hero.expCap;
            outcome.levelUp = true;
            // Only the local copy rises; hero.level is untouched here, and levelUp reports the
            // gain. The copy makes the message below leave out the experience when this victory
            // reaches MAX_LEVEL.
            level += 1;
        }
    }
    // A request only: HP and MP are not changed in this method.
    outcome.restore = true;
    std::string message = "Rudo has killed " + sides.enemyName + "!";
    if (level < MAX_LEVEL)
        message += " Rudo gains " + num(experience) + " experience points! " + " (HP and MP restored.)";
    else message += " (HP and MP restored.)";
    say(outcome, message, GO_ON);
    return outcome;
}
