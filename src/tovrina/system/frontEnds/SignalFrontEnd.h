#pragma once
#include <memory>
#include "tovrina/util/TovSignal0.h"
#include "tovrina/util/TovSignal1.h"
#include "tovrina/util/TovSignal2.h"

namespace tovrina {
class TovState;
}

namespace tovrina::system::frontEnds {

// The engine's global signals; only the game object dispatches them. They keep their listeners for
// the whole run, across state switches and game resets.
class SignalFrontEnd {
public:
    util::TovSignal0 stateSwitched;
    util::TovSignal1<std::shared_ptr<TovState>> preStateCreate;  // the new state, current, not yet created
    util::TovSignal2<int, int> gameResized;                      // stage width and height in pixels
    util::TovSignal0 preGameReset;
    util::TovSignal0 postGameReset;
    util::TovSignal0 gameStarted;
    util::TovSignal0 preUpdate;
    util::TovSignal0 postUpdate;
    util::TovSignal0 preDraw;
    util::TovSignal0 postDraw;
    util::TovSignal0 focusGained;
    util::TovSignal0 focusLost;
};

}  // namespace tovrina::system::frontEnds
