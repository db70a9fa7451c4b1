#pragma once

class GameState;

// How the hero's statistics follow from his level: the base values of level 1, the growth of one
// level, the spells learnt at each level and the maxima with equipment. Only level, experience and
// the two items are ever stored; everything else is rebuilt from them.
class Progression {
public:
    static constexpr int MAX_LEVEL = 6;

    // The statistics of a level-1 hero without equipment; the spell list emptied.
    static void setBase(GameState& gs);
    // The growth from one level to the next: the cap × 1.8, and maxHp, maxMp, str, def and mAtk each
    // plus 1.5 times itself, truncated toward zero. Accuracy does not grow here.
    static void growOneLevel(GameState& gs);
    // What reaching `level` teaches: spells appended in their order, and at level 6 one more point of
    // accuracy.
    static void learnLevel(GameState& gs, int level);
    // One level more, as a victory grants it: level + 1, the growth, then what the new level teaches.
    static void levelUp(GameState& gs);
    // Rebuilds every statistic of `gs.level` from the base values (level, experience and equipment as
    // they are) and fills HP and MP to the maxima with equipment.
    static void build(GameState& gs);

    // The experience needed at `level` (bounded to 1..MAX_LEVEL): 18, grown ×1.8 per level.
    static int expCapOf(int level);
    // The most experience a hero can hold: a victory below the last level leaves at most the last
    // cap, and the last level gains none. Saved experience is bounded to it.
    static int maxExp();

    // maxHp (maxMp) plus the modifiers of the items worn.
    static int effectiveMaxHp(const GameState& gs);
    static int effectiveMaxMp(const GameState& gs);
};
