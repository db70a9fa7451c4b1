#pragma once
#include "tovrina/util/TovSignal0.h"

namespace tovrina::system {

// Calls a manager's `clear` at every state switch (TovG.signals.stateSwitched), from its construction
// until `detach` or its destruction. Made while the signals do not exist, it never listens.
class ClearOnStateSwitch {
public:
    template <class Manager>
    explicit ClearOnStateSwitch(Manager* manager)
        : listener_(util::TovSignal0::Listener::bind(manager, &Manager::clear)) {
        attach();
    }
    ~ClearOnStateSwitch() { detach(); }
    ClearOnStateSwitch(const ClearOnStateSwitch&) = delete;
    ClearOnStateSwitch& operator=(const ClearOnStateSwitch&) = delete;

    void detach();

private:
    void attach();
    util::TovSignal0::Listener listener_;
    bool listening_ = false;
};

}  // namespace tovrina::system
