/*
 * Gives a three-argument signal its callable `dispatch` member, which forwards the values in order
 * to the listeners.
 */
#pragma once
#include "tovrina/util/TovBaseSignal.h"

namespace tovrina::util {

// A signal whose listeners take three arguments.
template <class T1, class T2, class T3>
class TovSignal3 : public TovBaseSignal<T1, T2, T3> {
public:
    TovSignal3() {
        this->dispatch = [this](T1 v1, T2 v2, T3 v3) { dispatch3(v1, v2, v3); };
    }
    // A copied `dispatch` would still call the signal it was built in, so copying is deleted.
    TovSignal3(const TovSignal3&) = delete;
    TovSignal3& operator=(const TovSignal3&) = delete;

    void dispatch3(T1 value1, T2 value2, T3 value3) { this->dispatchWith(value1, value2, value3); }
};

}  // namespace tovrina::util
