#pragma once
#include <memory>
#include "tovrina/group/TovTypedGroup.h"

namespace tovrina {

class TovSubState;

// One screen of the game: a group of its members, made current, created, updated, drawn and destroyed
// by the game object. A sub-state can be opened over it; opening and closing only mark the change,
// which takes effect in the next tryUpdate, never in the middle of one.
class TovState : public group::TovTypedGroup<TovBasic> {
public:
    explicit TovState(int maxSize = 0);

    bool persistentUpdate = false;  // still updated while a sub-state is open
    bool persistentDraw = true;     // members still drawn while a sub-state is open
    bool destroySubStates = true;   // a closed or replaced sub-state is destroyed
    std::shared_ptr<TovSubState> subState;
    std::shared_ptr<TovSubState> _requestedSubState;
    bool _requestSubStateReset = false;

    // Builds the state's members; called once when the state becomes current.
    virtual void create() {}
    virtual void onResize(int width, int height) {}
    // The background colour: the cameras' (opaque black while there is no camera).
    virtual int get_bgColor() const;
    virtual int set_bgColor(int value);

    void destroy() override;
    void draw() override;

    void openSubState(std::shared_ptr<TovSubState> subState);
    void closeSubState();
    void resetSubState();
    // The step's update of this state and its chain of sub-states.
    void tryUpdate(double elapsed);
    bool switchTo(const std::shared_ptr<TovState>& nextState) { return true; }
    void onFocus() {}
    void onFocusLost() {}
};

}  // namespace tovrina
