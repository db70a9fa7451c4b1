#pragma once
#include "tovrina/util/TovBaseSignal.h"

namespace tovrina::util {

// A signal whose listeners take one argument.
template <class T1>
class TovSignal1 : public TovBaseSignal<T1> {
public:
    TovSignal1() {
        this->dispatch = [this](T1 v1) { dispatch1(v1); };
    }
    TovSignal1(const TovSignal1&) = delete;
    TovSignal1& operator=(const TovSignal1&) = delete;

    void dispatch1(T1 value1) { this->dispatchWith(value1); }
};

}  // namespace tovrina::util
