/*
 * Picks a signal class from a listener's parameter list at compile time. TovTypedSignal takes the
 * function type apart, SignalFor maps the parameters to a class, and the static helpers forward to
 * the signal they are given. The toSignal functions make the same classes directly. Nothing here
 * holds state.
 */
#pragma once
#include <memory>
#include "tovrina/util/TovSignal0.h"
#include "tovrina/util/TovSignal1.h"
#include "tovrina/util/TovSignal2.h"
#include "tovrina/util/TovSignal3.h"
#include "tovrina/util/TovSignal4.h"

namespace tovrina::util {

namespace detail {
// Declared but not defined: a list of five or more parameters matches no specialization and fails
// to compile.
template <class... Args>
struct SignalFor;
template <>
struct SignalFor<> {
    using type = TovSignal0;
};
template <class A>
struct SignalFor<A> {
    using type = TovSignal1<A>;
};
template <class A, class B>
struct SignalFor<A, B> {
    using type = TovSignal2<A, B>;
};
template <class A, class B, class C>
struct SignalFor<A, B, C> {
    using type = TovSignal3<A, B, C>;
};
template <class A, class B, class C, class D>
struct SignalFor<A, B, C, D> {
    using type = TovSignal4<A, B, C, D>;
};
}  // namespace detail

// The signal users declare by its listener type, e.g. TovTypedSignal<void(int, int)>::Signal;
// the listener's number of parameters picks TovSignal0 .. TovSignal4.
template <class Fn>
struct TovTypedSignal;

// Matches function types returning void; any other return type meets the undefined primary
// template and does not compile.
template <class... Args>
struct TovTypedSignal<void(Args...)> {
    using Signal = typename detail::SignalFor<Args...>::type;
    using Listener = TovListener<Args...>;

    static std::shared_ptr<Signal> create() { return std::make_shared<Signal>(); }

    static void add(ITovSignal<Args...>& s, const Listener& l) { s.add(l); }
    static void addOnce(ITovSignal<Args...>& s, const Listener& l) { s.addOnce(l); }
    static void remove(ITovSignal<Args...>& s, const Listener& l) { s.remove(l); }
    static bool has(const ITovSignal<Args...>& s, const Listener& l) { return s.has(l); }
    static void removeAll(ITovSignal<Args...>& s) { s.removeAll(); }
    // Returns a reference into the signal, so it must not be kept longer than s.
    static const std::function<void(Args...)>& get_dispatch(const ITovSignal<Args...>& s) { return s.dispatch; }
};

inline std::shared_ptr<TovSignal0> toSignal0() { return std::make_shared<TovSignal0>(); }
// The caller has to spell out the parameter types, since there is no argument to deduce them from.
template <class A>
std::shared_ptr<TovSignal1<A>> toSignal1() {
    return std::make_shared<TovSignal1<A>>();
}
template <class A, class B>
std::shared_ptr<TovSignal2<A, B>> toSignal2() {
    return std::make_shared<TovSignal2<A, B>>();
}
template <class A, class B, class C>
std::shared_ptr<TovSignal3<A, B, C>> toSignal3() {
    return std::make_shared<TovSignal3<A, B, C>>();
}
template <class A, class B, class C, class D>
std::shared_ptr<TovSignal4<A, B, C, D>> toSignal4() {
    return std::make_shared<TovSignal4<A, B, C, D>>();
}

}  // namespace tovrina::util
