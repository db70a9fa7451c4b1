#pragma once
#include "runtime/Callable.h"

namespace tovrina::util {

// A listener of a signal: a callable with identity (runtime::Callable). A method bound to an object
// (`TovListener<>::bind(obj, &T::m)`) equals every other binding of that method to that object, so a
// component can add a binding of its own method and later remove it by binding it again; a lambda
// is its own identity, kept by its copies. A null listener equals only null.
template <class... Args>
using TovListener = runtime::Callable<void(Args...)>;

}  // namespace tovrina::util
