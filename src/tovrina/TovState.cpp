/*
 * Runs a state together with the chain of sub-states opened over it. Requests to open or close
 * only set a flag and a pending pointer. tryUpdate walks from the parent down the chain and, at
 * the first flagged state, has resetSubState make the swap. Drawing goes down the same chain,
 * parent first.
 */
#include "tovrina/TovState.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSubState.h"
#include "tovrina/system/frontEnds/CameraFrontEnd.h"
#include "tovrina/system/frontEnds/InputFrontEnd.h"

namespace tovrina {

TovState::TovState(int maxSize) : group::TovTypedGroup<TovBasic>(maxSize) {}

int TovState::get_bgColor() const { return TovG::cameras->get_bgColor(); }

int TovState::set_bgColor(int value) { return TovG::cameras->set_bgColor(value); }

void TovState::destroy() {
    if (subState) {
        auto open = subState;
        subState = nullptr;
        open->destroy();
    }
    // Dropped, not destroyed: it was never opened by this state.
    _requestedSubState = nullptr;
    group::TovTypedGroup<TovBasic>::destroy();
}

void TovState::draw() {
    if (persistentDraw || !subState) group::TovTypedGroup<TovBasic>::draw();
    if (subState) {
        auto open = subState;
        open->draw();
    }
}

void TovState::openSubState(std::shared_ptr<TovSubState> requested) {
    _requestSubStateReset = true;
    _requestedSubState = std::move(requested);
}

// Leaves a pending request in place: after openSubState(B) and closeSubState() in one step, the
// reset still opens B.
void TovState::closeSubState() { _requestSubStateReset = true; }

void TovState::resetSubState() {
    if (subState) {
        auto closing = subState;
        if (closing->closeCallback) {
            // Called through a copy, so the callback may replace closeCallback without freeing the
            // function being run.
            auto callback = closing->closeCallback;
            callback();
        }
        if (destroySubStates) closing->destroy();
    }
    subState = _requestedSubState;
    _requestedSubState = nullptr;
    if (!subState) return;
    if (!persistentUpdate) TovG::inputs->onStateSwitch();
    if (!subState->_created) {
        subState->_created = true;
        subState->_parentState = std::static_pointer_cast<TovState>(weak_from_this().lock());
        auto opening = subState;
        opening->create();
    }
}

void TovState::tryUpdate(double elapsed) {
    // Each state of the chain is held while it runs, so that closing or replacing it from inside does
    // not free it mid-call.
    std::shared_ptr<TovState> holdThis = std::static_pointer_cast<TovState>(weak_from_this().lock());
    std::shared_ptr<TovState> hold;
    TovState* state = this;
    while (state) {
        if (state->persistentUpdate || !state->subState) state->update(elapsed);
        // Tested right after this state's own update: a request made there is applied in this
        // call, while a child closing itself waits for the next.
        if (state->_requestSubStateReset) {
            state->_requestSubStateReset = false;
            state->resetSubState();
            // The new sub-state gets its first update in the next call.
            break;
        }
        hold = state->subState;
        state = hold.get();
    }
}

}  // namespace tovrina
