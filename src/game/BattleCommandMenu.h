#pragma once

class Battle;

// The hero's command between resolutions: four buttons (Attack, Spell, Flee, Defend, two by two)
// or, after Spell, a scrolling list of the spells he knows, with a hint panel at the top of the
// screen. A confirmed command puts the hero's entries on the battle's stack and starts the turn.
class BattleCommandMenu {
public:
    static constexpr int ATTACK = 0;
    static constexpr int SPELL = 1;
    static constexpr int FLEE = 2;
    static constexpr int DEFEND = 3;
    // The list shows this many lines; past its last row it scrolls.
    static constexpr int LIST_LINES = 8;
    // Seconds between two moves of a held arrow key in the list.
    static constexpr double REPEAT_SECONDS = 0.15;

    // One step of the menu, while the battle's turn is the command.
    static void step(Battle& battle);
    // Rebuilds the spell list: "Back (X)", then "cost/MP - name" for each spell known.
    static void setCommandText(Battle& battle);

private:
    static void placeCursor(Battle& battle, bool list);
    static void showHint(Battle& battle, bool list);
    static void menuKeys(Battle& battle);
    static void listKeys(Battle& battle);
    static void closeList(Battle& battle);
    static void confirm(Battle& battle, bool list);
    static void confirmButton(Battle& battle);
    static void confirmSpell(Battle& battle);
};
