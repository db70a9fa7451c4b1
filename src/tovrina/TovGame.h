#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

namespace runtime {
class ClassInfo;
}
namespace tovrina::effects::postprocess {
class PostProcess;
}

namespace tovrina {

class TovState;

// The engine's root display object and its loop. On the stage it prepares the stage and creates the
// first state; on every frame event it measures the elapsed time, runs as many fixed steps as the
// accumulated time allows (at most floor(_maxAccumulation / _stepMS)), then draws once; on focus loss it
// pauses (with TovG::autoPause); on a resize it refits the logical screen.
class TovGame : public platform::display::Sprite {
public:
    // `initialState` is a registered class of a TovState (null: TovState itself). A width or height of
    // 0 takes the stage's.
    TovGame(int gameWidth = 0, int gameHeight = 0, const runtime::ClassInfo* initialState = nullptr, double zoom = 1,
            int updateFramerate = 60, int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);
    ~TovGame() override;

    int focusLostFramerate = 10;
    int ticks = 0;  // milliseconds since the object was put on the stage, refreshed every frame
    bool filtersEnabled = true;
    bool _gameJustStarted = false;
    const runtime::ClassInfo* _initialState = nullptr;
    std::shared_ptr<TovState> _state;
    int _total = 0;
    int _startTime = 0;
    double _accumulator = 0;
    double _elapsedMS = 0;
    double _stepMS = 0;
    double _stepSeconds = 0;
    double _maxAccumulation = 0;
    bool _lostFocus = false;
    std::optional<platform::display::FilterList> _filters;
    bool _onFocusFiredOnce = false;
    std::shared_ptr<platform::display::Sprite> _inputContainer;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    std::shared_ptr<TovState> _requestedState;
    bool _resetGame = false;
    std::shared_ptr<platform::display::Sprite> postProcessLayer;
    std::vector<std::shared_ptr<effects::postprocess::PostProcess>> postProcesses;
    // The game's clock, replaceable at run time.
    std::function<int32_t()> getTimer;

    void create(platform::events::Event& event);
    void onEnterFrame(platform::events::Event& event);
    void step();
    void update();
    void draw();
    void switchState();
    void resetGame();
    void gameStart();
    int getTicks();
    void updateElapsed();
    void updateInput();
    void onFocus(platform::events::Event& event);
    void onFocusLost(platform::events::Event& event);
    // Null when called directly (TovG::set_scaleMode) rather than by the stage's "resize".
    void onResize(platform::events::Event* event);
    void onResizeEvent(platform::events::Event& event) { onResize(&event); }
    void resizeGame(int width, int height);
    void setFilters(std::optional<platform::display::FilterList> filters) { _filters = std::move(filters); }
    // Does nothing: no recorder is connected to the loop.
    void handleReplayRequests();
    // Records the state to switch to at the next update.
    void requestState(std::shared_ptr<TovState> next);

private:
    // Listeners this object installed on the stage, removed again when it is destroyed.
    platform::display::Stage* listenedStage_ = nullptr;
};

}  // namespace tovrina
