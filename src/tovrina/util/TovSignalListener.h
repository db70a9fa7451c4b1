#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tovrina::util {

// A listener of a signal: a callable with an identity, so that a signal can find it again.
// - A free function equals the same function.
// - A method bound to an object (`method<&T::m>(obj)`) equals every other binding of the same method
//   to the same object, even one made separately: a component can add a binding of its own method
//   and later remove it by binding that method again.
// - Any other callable (`of(lambda)`) is its own identity, shared by its copies only.
// A default-constructed listener is null and equals only null.
template <class... Args>
class TovListener {
public:
    TovListener() = default;
    TovListener(std::nullptr_t) {}
    TovListener(void (*fn)(Args...)) {
        if (fn) {
            fn_ = fn;
            key_ = reinterpret_cast<std::uintptr_t>(fn);
        }
    }

    template <class F>
    static TovListener of(F&& callable) {
        TovListener l;
        l.fn_ = std::forward<F>(callable);
        if (!l.fn_) return TovListener();
        auto token = std::make_shared<char>(0);
        l.key_ = reinterpret_cast<std::uintptr_t>(token.get());
        l.token_ = std::move(token);
        return l;
    }

    template <auto Method, class T>
    static TovListener method(T* object) {
        TovListener l;
        if (!object) return l;
        l.fn_ = [object](Args... args) { (object->*Method)(args...); };
        l.object_ = object;
        l.key_ = reinterpret_cast<std::uintptr_t>(&MethodTag<Method>::id);
        return l;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const TovListener& other) const { return key_ == other.key_ && object_ == other.object_; }
    void operator()(Args... args) const { fn_(args...); }

private:
    template <auto Method>
    struct MethodTag {
        static constexpr char id = 0;
    };

    std::function<void(Args...)> fn_;
    const void* object_ = nullptr;
    std::uintptr_t key_ = 0;
    std::shared_ptr<char> token_;
};

}  // namespace tovrina::util
