/*
 * Computes the hero's statistics by replaying growth level by level from fixed base values.
 * `levelUp` and `build` share the same two steps, growth and then spells, so a rebuilt hero
 * matches one who climbed the levels from that base.
 */
#include "game/Progression.h"

#include <cmath>

#include "game/Equipment.h"
#include "game/GameState.h"

namespace {

constexpr int BASE_EXP_CAP = 18;

// Truncation toward zero of a product, as the growth rule takes it.
int grown(int value, double factor) { return static_cast<int>(std::trunc(value * factor)); }

}  // namespace

void Progression::setBase(GameState& gs) {
    gs.maxHp = 20;
    gs.maxMp = 4;
    gs.str = 5;
    gs.def = 4;
    gs.mAtk = 2;
    gs.accuracy = 8;
    // Accuracy and the spell list must be reset too, since `learnLevel` adds to them and a second
    // rebuild would otherwise count them twice.
    gs.expCap = BASE_EXP_CAP;
    gs.hp = 20;
    gs.mp = 4;
    gs.spells.clear();
}

void Progression::growOneLevel(GameState& gs) {
    gs.expCap = grown(gs.expCap, 1.8);
    // From level 1 to 2, maxHp goes 20 + 30 = 50 and str 5 + 7 = 12, the 7.5 being truncated.
    gs.maxHp += grown(gs.maxHp, 1.5);
    gs.maxMp += grown(gs.maxMp, 1.5);
    gs.str += grown(gs.str, 1.5);
    gs.def += grown(gs.def, 1.5);
    gs.mAtk += grown(gs.mAtk, 1.5);
}

void Progression::learnLevel(GameState& gs, int level) {
    switch (level) {
        case 2: gs.spells.insert(gs.spells.end(), {9, 1}); break;
        case 3: gs.spells.insert(gs.spells.end(), {11, 3}); break;
        case 4: gs.spells.insert(gs.spells.end(), {12, 5, 10}); break;
        case 5: gs.spells.insert(gs.spells.end(), {7, 2, 4}); break;
        case 6:
            gs.spells.insert(gs.spells.end(), {6, 8});
            gs.accuracy += 1;
            break;
        default: break;
    }
}

// Current HP and MP stay as they are; only `build` refills them.
void Progression::levelUp(GameState& gs) {
    gs.level += 1;
    growOneLevel(gs);
    learnLevel(gs, gs.level);
}

void Progression::build(GameState& gs) {
    setBase(gs);
    // The level is bounded here as well: the growth overflows long before a level of thousands.
    int level = gs.level > MAX_LEVEL ? MAX_LEVEL : gs.level;
    for (int l = 2; l <= level; ++l) {
        growOneLevel(gs);
        learnLevel(gs, l);
    }
    // Filled last, because the maxima depend on the finished growth.
    gs.hp = effectiveMaxHp(gs);
    gs.mp = effectiveMaxMp(gs);
}

int Progression::expCapOf(int level) {
    int cap = BASE_EXP_CAP;
    // The truncation is applied at each level: 18, 32, 57, 102, 183, 329. `maxExp` is therefore
    // 329.
    for (int l = 2; l <= level && l <= MAX_LEVEL; ++l) cap = grown(cap, 1.8);
    return cap;
}

int Progression::maxExp() { return expCapOf(MAX_LEVEL); }

int Progression::effectiveMaxHp(const GameState& gs) {
    int value = gs.maxHp;
    for (const auto& item : gs.equipment)
        if (item) value += item->maxHp;
    return value;
}

int Progression::effectiveMaxMp(const GameState& gs) {
    int value = gs.maxMp;
    for (const auto& item : gs.equipment)
        if (item) value += item->maxMp;
    return value;
}
