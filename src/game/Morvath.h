#pragma once
#include <memory>

#include "tovrina/TovSprite.h"

class GameState;

// The antagonist standing on the last map. Facing him and pressing Z starts the final battle.
class Morvath : public tovrina::TovSprite {
public:
    GameState* gs = nullptr;  // the state it stands in, which owns it
    double timer = 0;         // seconds left in the current stage of the death sequence; -1 once its action ran
    int place = 0;            // 0 standing, 1 shaking, 2 white pause, 3 ending opened

    static std::shared_ptr<Morvath> create(double x, double y, GameState& gs);

    void update(double elapsed) override;
    // The boss music, then a quarter-second fade to white that opens the battle.
    void encounter();
    // The fade's completion: the battle against enemy row 13 on background 2.
    void startBattle();
    // The death sequence, started by the battle when he is defeated: the hero placed two tiles
    // below him, the camera on him, 2 s of trembling, a fade to white with the death sound, 2 s of
    // white, a fade to black, then the ending (MorvathDeath.cpp).
    void die();
    // Completion of the sequence's fades.
    void endFade();

protected:
    Morvath() = default;

private:
    // One step of stages 1 to 3 of the death sequence (MorvathDeath.cpp).
    void updateDeath(double elapsed);
};
