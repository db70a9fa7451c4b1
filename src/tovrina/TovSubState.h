#pragma once
#include <functional>
#include <memory>
#include "tovrina/TovState.h"

namespace tovrina::system {
class TovBGSprite;
}

namespace tovrina {

// A state opened over another state (battle, dialogue, ending). Updated and drawn after its parent;
// it can cover the screen with its background colour.
class TovSubState : public TovState {
public:
    // `bgColor` 0 is fully transparent.
    explicit TovSubState(int bgColor = 0);
    ~TovSubState() override;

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
};

}  // namespace tovrina
