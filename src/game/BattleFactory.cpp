#include "game/BattleFactory.h"

#include "game/GameState.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSubState.h"
#include "tovrina/system/TovSound.h"
#include "tovrina/system/frontEnds/SoundFrontEnd.h"

namespace {

// Stands in for the battle until it is built: the hero wins at once. It closes on its first step,
// the view fades back in from white, the encounter music fades out and the map's music resumes.
class WonAtOnce : public tovrina::TovSubState {
public:
    explicit WonAtOnce(GameState& gs) : gs_(&gs) {}
    void update(double elapsed) override {
        TovSubState::update(elapsed);
        if (closed_) return;
        closed_ = true;
        tovrina::TovG::camera->fade(static_cast<int32_t>(0xFFFFFFFFu), 0.25, true, nullptr, true);
        if (auto& music = tovrina::TovG::sound->music) music->fadeOut(0.25, 0);
        if (gs_->mapId == 1) gs_->restartBgm();
        close();
    }

private:
    GameState* gs_;
    bool closed_ = false;
};

}  // namespace

std::shared_ptr<tovrina::TovSubState> BattleFactory::create(GameState& gs, int enemy, int background) {
    (void)enemy;
    (void)background;
    return tovrina::TovSubState::make<WonAtOnce>(0, gs);
}
