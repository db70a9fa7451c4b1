#pragma once
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tovrina/TovState.h"
#include "tovrina/group/TovTypedGroup.h"

namespace tovrina {
class TovObject;
class TovSprite;
class TovSubState;
}  // namespace tovrina
namespace tovrina::math {
class TovPoint;
}
namespace tovrina::system {
class TovSound;
}
namespace tovrina::util {
class TovSave;
}
namespace tovrina::addons::editors::tiled {
class TiledObject;
}
namespace tessik {
class TesTiled;
}
namespace tessik::ombrel {
class QSpotLight;
}

class Chest;
class Door;
class Equipment;
class Morvath;
class Statue;

// One visit of one map: the hero walks the 16-pixel grid, collides with walls and world objects,
// meets random encounters, takes doors and may find the secret spot. The state also holds the
// hero's statistics for the visit, which the battle, the swap dialog and the world objects read and
// change here.
class GameState : public tovrina::TovState {
public:
    static constexpr int GRID = 16;
    static constexpr double SECRET_X = 880;
    static constexpr double SECRET_Y = 656;
    static constexpr double SECRET_SECONDS = 5.0;
    static constexpr int LIGHT_RADIUS = 126;
    static constexpr double MUSIC_VOLUME = 0.3;

    // The hero's statistics (rebuilt from level, experience and equipment when the state is created).
    int hp = 20;
    int maxHp = 20;
    int exp = 0;
    int expCap = 18;
    int level = 0;  // 0 until taken from carried statistics or the save
    int mp = 4;
    int maxMp = 4;
    int str = 5;
    int def = 4;
    int mAtk = 2;
    int accuracy = 8;
    std::vector<int> spells;
    std::vector<std::shared_ptr<Equipment>> equipment;  // [0] the armour, [1] the weapon

    // The game's record (SaveRecord), handed from state to state; a state created without one reads
    // it from the slot.
    std::shared_ptr<tovrina::util::TovSave> save;
    std::shared_ptr<tovrina::TovSprite> player;
    std::shared_ptr<tessik::TesTiled> map;
    int mapId = 0;
    int entrance = 0;
    std::vector<int> encounterRange{12, 32};
    int encounterCurrent = 0;
    bool moving = false;
    int direction;  // the direction of the last step: TovObject::DOWN at first
    std::shared_ptr<tovrina::math::TovPoint> lastPos;
    std::shared_ptr<tovrina::group::TovTypedGroup<Door>> doors;  // never added: neither drawn nor updated
    std::shared_ptr<tovrina::group::TovTypedGroup<Chest>> chests;
    std::shared_ptr<tovrina::group::TovTypedGroup<Statue>> statues;
    std::shared_ptr<Morvath> morvath;
    int nextEnt = 0;
    int nextMap = 0;
    bool entering = false;
    std::shared_ptr<tessik::ombrel::QSpotLight> spotlight;
    double secretTimer = SECRET_SECONDS;
    bool controllable = true;
    std::shared_ptr<tovrina::system::TovSound> bgm;

    // A visit of map `mapId` starting at entrance `entrance`. Carried statistics [level, experience,
    // armour row, weapon row] come from the previous map; without them the hero is restored from the
    // save (a missing element reads as 0).
    GameState(std::optional<int> mapId = std::nullopt, std::optional<int> entrance = std::nullopt,
              const std::optional<std::vector<int>>& stats = std::nullopt);
    ~GameState() override;

    // Play resumed where the game's record `save` says, with its hero and its chests (a continue, a
    // lost battle).
    static std::shared_ptr<GameState> resume(const std::shared_ptr<tovrina::util::TovSave>& save);

    void create() override;
    void update(double elapsed) override;
    void destroy() override;

    // The level loader's object callback: chests, doors, entrances, statues and the antagonist.
    void loadObjects(tovrina::addons::editors::tiled::TiledObject& object);
    void enterDoor(tovrina::TovObject* hero, tovrina::TovObject* door);
    void finishEnterDoor();
    void startEncounter();
    // Resumes the map's music after a won battle (map 1).
    void restartBgm();
    void stopPlayer(tovrina::TovObject* hero, tovrina::TovObject* other);

    // The row id of the item worn in equipment slot `slot` (0 armour, 1 weapon); 0 without one.
    int itemId(int slot) const;

    // The enemy rows a random encounter draws from at a level: from truncate(level × 1.25) to
    // truncate(level × 2), bounded to 10 and 12 (level 1 meets rows 1 and 2, level 6 rows 7 to 12).
    static std::pair<int, int> encounterRows(int level);

    // Opens a battle against enemy row `enemy` on background frame `background` over this state.
    void openBattle(int enemy, int background);

private:
    // A callback that runs `method` on this state while it is alive, and does nothing afterwards.
    std::function<void()> later(void (GameState::*method)());
    void walk();
    void collide();
    bool onGrid() const;
    void countEncounter();
    void checkSecret();
    void readKeys();

    // Where the map's entrance 0 lies, and whether the visit's own entrance was found: a saved
    // entrance that the map does not have resumes there.
    std::optional<std::pair<double, double>> _firstEntrance;
    bool _entranceFound = false;
};
