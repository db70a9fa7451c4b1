#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace runtime {

// A callable with identity, so that listeners can be found again: two callables are
// equal when they are copies of one value, or when both are the same method bound to the same
// object (`Callable<...>::bind(obj, &T::m)` made twice compares equal). Listeners are removed by
// this identity.
template <class Sig>
class Callable;

template <class R, class... A>
class Callable<R(A...)> {
public:
    // Identity: the bound object (or the shared holder for a plain function object), plus the
    // member function's bytes and type for bound methods.
    struct Identity {
        const void* object = nullptr;
        const std::type_info* method = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> methodBytes{};
        bool operator==(const Identity& o) const {
            return object == o.object && methodBytes == o.methodBytes &&
                   (method == o.method || (method && o.method && *method == *o.method));
        }
    };

    Callable() = default;
    Callable(std::nullptr_t) {}

    // A function object (lambda, std::function): a new identity, kept by copies.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callable> && std::is_invocable_v<F&, A...>>>
    Callable(F f) : fn_(std::make_shared<std::function<R(A...)>>(std::move(f))) {
        id_.object = fn_.get();
    }

    // A function with an explicit identity (used to adapt bound methods of other signatures).
    Callable(std::function<R(A...)> f, const Identity& id)
        : fn_(std::make_shared<std::function<R(A...)>>(std::move(f))), id_(id) {}

    // The method `m` of `obj`; equal to every other binding of the same method to the same object.
    template <class T, class M>
    static Callable bind(T* obj, M m) {
        return Callable([obj, m](A... a) -> R { return (obj->*m)(std::forward<A>(a)...); }, identityOf(obj, m));
    }

    template <class T, class M>
    static Identity identityOf(const T* obj, M m) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer too large");
        Identity id;
        id.object = obj;
        id.method = &typeid(M);
        std::memcpy(id.methodBytes.data(), &m, sizeof(M));
        return id;
    }

    R operator()(A... a) const { return (*fn_)(std::forward<A>(a)...); }
    explicit operator bool() const { return fn_ && *fn_; }
    bool operator==(const Callable& o) const { return fn_ ? (o.fn_ && id_ == o.id_) : !o.fn_; }
    bool operator==(std::nullptr_t) const { return !fn_; }
    const Identity& identity() const { return id_; }

private:
    std::shared_ptr<std::function<R(A...)>> fn_;
    Identity id_;
};

}  // namespace runtime
