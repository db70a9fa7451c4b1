#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include "tovrina/TovState.h"

namespace tovrina::system {
class TovBGSprite;
}

namespace tovrina {

// A state opened over another state (battle, dialogue, ending). Updated and drawn after its parent;
// it can cover the screen with its background colour.
//
// Construction is two-phase: the C++ constructor stores the defaults (a transparent background),
// then `init(bgColor)` calls the virtual `set_bgColor`, so a subclass's override runs. `make` does
// both. (`create` is the state's hook that builds its members, so the factory has another name.)
class TovSubState : public TovState {
public:
    TovSubState();
    ~TovSubState() override;

    // S constructed with args, then init(bgColor). `bgColor` 0 is fully transparent.
    template <class S = TovSubState, class... Args>
    static std::shared_ptr<S> make(int bgColor = 0, Args&&... args) {
        static_assert(std::is_base_of_v<TovSubState, S>, "a sub-state class");
        auto subState = std::make_shared<S>(std::forward<Args>(args)...);
        subState->init(bgColor);
        return subState;
    }
    void init(int bgColor = 0);

    std::function<void()> closeCallback;  // called when closed or replaced
    std::shared_ptr<system::TovBGSprite> _bgSprite;
    std::weak_ptr<TovState> _parentState;  // the state that first opened it
    int _bgColor = 0;
    bool _created = false;

    virtual void close();
    void destroy() override;
    void draw() override;
    int get_bgColor() const override { return _bgColor; }
    int set_bgColor(int value) override;

private:
    // The blit path's background: every camera of the state filled with the colour
    // (TovSubStateBlit.cpp). The tile path draws _bgSprite instead.
    void drawBlitBackground();
};

}  // namespace tovrina
