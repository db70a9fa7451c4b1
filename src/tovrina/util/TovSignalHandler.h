#pragma once
#include "tovrina/util/ITovDestroyable.h"
#include "tovrina/util/TovSignalListener.h"

namespace tovrina::util {

// One registered listener of a signal, with its flag for a single call.
template <class... Args>
class TovSignalHandler : public ITovDestroyable {
public:
    TovSignalHandler(TovListener<Args...> listener, bool dispatchOnce)
        : listener(std::move(listener)), dispatchOnce(dispatchOnce) {}

    void destroy() override { listener = nullptr; }

    TovListener<Args...> listener;
    const bool dispatchOnce;
};

}  // namespace tovrina::util
