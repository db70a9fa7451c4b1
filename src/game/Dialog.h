#pragma once
#include <memory>

#include "tovrina/TovSubState.h"

namespace tovrina {
class TovSprite;
}
namespace tovrina::text {
class TovText;
}
class Chest;
class GameState;

// The equipment swap, opened over the map by a chest: the chest's item and the hero's item of the
// same kind with their modifiers, and two choices, swap (left) or keep (right). Confirming with Z
// closes it; a swap puts the chest's item on the hero, the hero's old item in the chest, and stores
// the chest at once.
class Dialog : public tovrina::TovSubState {
public:
    std::shared_ptr<tovrina::TovSprite> ui;
    std::shared_ptr<tovrina::TovSprite> button;
    std::shared_ptr<tovrina::text::TovText> text1;
    std::shared_ptr<tovrina::text::TovText> text2;
    double timer = 0.1;  // Z is ignored until this has run out
    int selection = 0;   // 0 swap, 1 keep
    int contains = 0;    // the chest's equipment row
    std::shared_ptr<Chest> chest;

    // Rows that name no item (row 0, or past the table) read as a nameless item without modifiers.
    static std::shared_ptr<Dialog> create(int contains, GameState& gs, std::shared_ptr<Chest> chest);

    void update(double elapsed) override;

    // The slot an item of equipment row `row` is worn in: 1 for a weapon, 0 for anything else.
    static int slotOf(int row);
};
