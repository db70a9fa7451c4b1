/*
 * Gives a four-argument signal its callable `dispatch` member, which forwards the values in order
 * to the listeners.
 */
#pragma once
#include "tovrina/util/TovBaseSignal.h"

namespace tovrina::util {

// A signal whose listeners take four arguments.
template <class T1, class T2, class T3, class T4>
class TovSignal4 : public TovBaseSignal<T1, T2, T3, T4> {
public:
    TovSignal4() {
        this->dispatch = [this](T1 v1, T2 v2, T3 v3, T4 v4) { dispatch4(v1, v2, v3, v4); };
    }
    // `dispatch` captures this, so a copy of the signal would reach the listeners of its source;
    // copying is deleted.
    TovSignal4(const TovSignal4&) = delete;
    TovSignal4& operator=(const TovSignal4&) = delete;

    void dispatch4(T1 value1, T2 value2, T3 value3, T4 value4) { this->dispatchWith(value1, value2, value3, value4); }
};

}  // namespace tovrina::util
