/*
 * Gives a two-argument signal its callable `dispatch` member, which forwards both values to the
 * listeners.
 */
#pragma once
#include "tovrina/util/TovBaseSignal.h"

namespace tovrina::util {

// A signal whose listeners take two arguments.
template <class T1, class T2>
class TovSignal2 : public TovBaseSignal<T1, T2> {
public:
    TovSignal2() {
        this->dispatch = [this](T1 v1, T2 v2) { dispatch2(v1, v2); };
    }
    // The lambda in `dispatch` holds this signal's address, so copying is ruled out.
    TovSignal2(const TovSignal2&) = delete;
    TovSignal2& operator=(const TovSignal2&) = delete;

    void dispatch2(T1 value1, T2 value2) { this->dispatchWith(value1, value2); }
};

}  // namespace tovrina::util
