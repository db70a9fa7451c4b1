#pragma once
#include <functional>
#include "tovrina/util/ITovDestroyable.h"
#include "tovrina/util/TovSignalListener.h"

namespace tovrina::util {

// The operations every signal offers; `dispatch` is a field so that it can be handed on as a callable.
template <class... Args>
class ITovSignal : public ITovDestroyable {
public:
    std::function<void(Args...)> dispatch;

    virtual void add(const TovListener<Args...>& listener) = 0;
    virtual void addOnce(const TovListener<Args...>& listener) = 0;
    virtual void remove(const TovListener<Args...>& listener) = 0;
    virtual void removeAll() = 0;
    virtual bool has(const TovListener<Args...>& listener) const = 0;
};

}  // namespace tovrina::util
