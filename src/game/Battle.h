#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/BattleOutcome.h"
#include "game/BattleSides.h"
#include "tovrina/TovSubState.h"

namespace tovrina {
class TovSprite;
}
namespace tovrina::text {
class TovText;
}
namespace tovrina::addons::text {
class TovTypeText;
}
namespace tovrina::tweens {
class TovTween;
}
class GameState;

// The hero Rudo against one enemy, turn by turn, over the exploration state that holds his
// statistics. The screen: the scene (background, enemy and hero pictures, effect animations) under
// the battle window, a typed message box, the command buttons with their cursor, the spell list, the
// hint panel and the HP and MP figures.
//
// A turn: the player chooses a command (BattleCommandMenu), which puts the hero's entries on the
// action stack; the turn start adds the enemy's move and the status ticks; then the stack is
// resolved from its end, one entry at a time: the rules (BattleRules) decide on the sides what an
// action does and the battle plays the outcome, each message or effect animation resolving the
// next entry when it is over. The battle ends won, lost or fled.
class Battle : public tovrina::TovSubState, public BattleSides {
public:
    using SpritePtr = std::shared_ptr<tovrina::TovSprite>;
    using TextPtr = std::shared_ptr<tovrina::text::TovText>;
    using TweenPtr = std::shared_ptr<tovrina::tweens::TovTween>;

    // The states of `turn`.
    static constexpr int OPENING = -1;
    static constexpr int COMMAND = 0;
    static constexpr int RESOLUTION = 1;
    static constexpr int VICTORY = 2;
    static constexpr int DEFEAT = 3;

    static constexpr int32_t TEXT_COLOR = 0xCCCCCC;
    static constexpr int TEXT_SIZE = 16;

    SpritePtr mainWindow;
    SpritePtr bg;
    SpritePtr enemy;
    SpritePtr hero;
    SpritePtr cursor;
    SpritePtr buttons;
    SpritePtr information;
    std::shared_ptr<tovrina::addons::text::TovTypeText> flavorText;
    TextPtr commandText;
    TextPtr hpText;
    TextPtr mpText;
    TextPtr informationText;
    int cursorPos = 0;
    double flavorTime = 0;
    int turn = OPENING;
    TweenPtr heroTween;
    TweenPtr enemyTween;
    SpritePtr effect;
    GameState* gs = nullptr;  // the state below, which owns this battle
    bool justTriggered = false;
    double inputTimer = 0;
    bool clearTheStack = false;
    bool FTdone = false;

    // A battle against enemy row `enemyRow` on background frame `backgroundFrame`, opened over `gs`.
    static std::shared_ptr<Battle> make(GameState& gs, int enemyRow = 1, int backgroundFrame = 0);

    void update(double elapsed) override;
    void close() override;

    // Shows a message, typed out; when `clearTheStack`, its end resolves the next stack entry.
    void setFlavorText(const std::string& text, bool clearTheStack = false, bool actionSound = false,
                       bool spellSound = false);
    void endFlavorText() { FTdone = true; }
    void setCommandText();
    // Resolves the next entry of the action stack.
    void clearStack();
    // The defeat fade's completion: play goes on from the save.
    void loadSave();
    void createEnemyPattern();
    bool checkMove(int turns = 0, int move = 0, bool exact = false) const;

    // Runs a rule on the sides with the hero's figures of the moment, writes the hero's HP, MP and
    // experience back to the state below and plays the outcome.
    void run(const std::function<BattleOutcome(BattleSides&)>& rule);
    // Shows and sounds what a rule decided.
    void play(const BattleOutcome& outcome);

    // Plays an effect animation over the scene; its end resolves the next entry unless the stack
    // has moved on since.
    void playEffect(const std::string& name);
    // A shake of one of the battle's pictures.
    static void shake(const SpritePtr& sprite, double duration, double strength, int space, double interval,
                      bool forceRestart = true);
    // The same shake of the enemy picture, unless it is sliding.
    void shakeEnemy(double duration, double strength, int space, double interval);
    // A shake of the background and the same of the enemy picture, unless it is sliding.
    void shakeScene(double duration, double strength, int space, double interval);
    // The hero picture shakes a refusal, unless it is sliding.
    void shakeHeroRefusal();
    static void playSound(const std::string& assetId);

    Battle() = default;

private:
    // How many messages and effects have been started; an action that starts none resolves the
    // next entry at once, so the stack never waits on nothing.
    int _shownCount = 0;
    // The effect animation running belongs to the stack entry being resolved.
    bool _effectHoldsStack = false;

    void build(GameState& gs, int enemyRow, int backgroundFrame);
    void buildPictures(int backgroundFrame);
    void buildTexts();
    void menuPose();
    void actionPose();
    void pose(double heroY, double enemyY, int32_t enemyColor);
    void showMenu();
    void updateEffect();
    void opening();
    void command();
    void resolution();
    void turnStart();
    void victory();
    void defeat();
    void messageLife();
};
