#pragma once
#include "tovrina/util/TovBaseSignal.h"

namespace tovrina::util {

// A signal whose listeners take no argument.
class TovSignal0 : public TovBaseSignal<> {
public:
    TovSignal0() {
        this->dispatch = [this]() { dispatch0(); };
    }
    TovSignal0(const TovSignal0&) = delete;
    TovSignal0& operator=(const TovSignal0&) = delete;

    void dispatch0() { this->dispatchWith(); }
};

}  // namespace tovrina::util
