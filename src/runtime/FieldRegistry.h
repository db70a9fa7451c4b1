#pragma once
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "runtime/Numbers.h"

namespace runtime {

// Numeric fields read and written by name (tweens). Each class lists its own fields with a getter
// and a setter and names the base class whose fields it inherits; writing goes through the setter.
// Lookup uses the object's dynamic class when it is registered, else the static class it was passed as,
// else the class that static class names as `FieldClass` (a public alias a registered class declares,
// `using FieldClass = ThisClass;`, so that its unregistered subclasses resolve to it).
// A Boolean field exists but is not numeric: it reads as NaN (and is written as v != 0).
//
//   FieldRegistry::add<TovSprite, TovObject>()
//       .field("alpha", &TovSprite::get_alpha, &TovSprite::set_alpha)
//       .field("frame", &TovSprite::frame);                 // a public data member
//   FieldRegistry::set(sprite.get(), "alpha", 0.5);
class FieldRegistry {
public:
    using Getter = std::function<double(void*)>;
    using Setter = std::function<void(void*, double)>;

    template <class T>
    class Builder {
    public:
        // A getter/setter pair of member functions (any arithmetic type; ints are set by truncation
        // with wrap-around, bools as v != 0).
        template <class G, class S>
        Builder& field(const std::string& name, G getter, S setter) {
            FieldRegistry::addField(
                std::type_index(typeid(T)), name, [getter](void* p) { return number((static_cast<T*>(p)->*getter)()); },
                [setter](void* p, double v) {
                    using Arg = typename SetterArg<S>::type;
                    (static_cast<T*>(p)->*setter)(convert<Arg>(v));
                });
            return *this;
        }
        // A public data member of arithmetic type.
        template <class M>
        Builder& field(const std::string& name, M T::*member) {
            static_assert(std::is_arithmetic_v<M>, "numeric fields only");
            FieldRegistry::addField(
                std::type_index(typeid(T)), name, [member](void* p) { return number(static_cast<T*>(p)->*member); },
                [member](void* p, double v) { static_cast<T*>(p)->*member = convert<M>(v); });
            return *this;
        }
        // Free-form accessors.
        Builder& accessor(const std::string& name, std::function<double(T&)> get, std::function<void(T&, double)> set) {
            FieldRegistry::addField(
                std::type_index(typeid(T)), name, [get](void* p) { return get(*static_cast<T*>(p)); },
                [set](void* p, double v) { set(*static_cast<T*>(p), v); });
            return *this;
        }
    };

    // Registers T (once; adding again extends its list) with the fields of Base inherited.
    template <class T, class Base = void>
    static Builder<T> add() {
        std::function<void*(void*)> up;
        std::optional<std::type_index> base;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
            up = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
            base = std::type_index(typeid(Base));
        }
        addClass(std::type_index(typeid(T)), base, std::move(up));
        return Builder<T>();
    }

    template <class T>
    static bool has(T* obj, const std::string& name) {
        auto t = target(obj);
        return find(t.first, t.second, name, nullptr) != nullptr;
    }
    // The field's value, or nothing when the object has no such registered field.
    template <class T>
    static std::optional<double> get(T* obj, const std::string& name) {
        auto t = target(obj);
        void* p = nullptr;
        auto f = find(t.first, t.second, name, &p);
        if (!f) return std::nullopt;
        return f->get(p);
    }
    // Writes through the setter; false (nothing written) when there is no such field.
    template <class T>
    static bool set(T* obj, const std::string& name, double value) {
        auto t = target(obj);
        void* p = nullptr;
        auto f = find(t.first, t.second, name, &p);
        if (!f) return false;
        f->set(p, value);
        return true;
    }
    // Every field name the object has, its own first, then its bases'.
    template <class T>
    static std::vector<std::string> fieldNames(T* obj) {
        auto t = target(obj);
        return names(t.first, t.second);
    }

    struct Field {
        Getter get;
        Setter set;
    };

private:
    template <class S>
    struct SetterArg;
    template <class C, class R, class A>
    struct SetterArg<R (C::*)(A)> {
        using type = std::decay_t<A>;
    };

    // A field's value as a number: NaN for a Boolean, which is not numeric.
    template <class A>
    static double number(A v) {
        if constexpr (std::is_same_v<std::decay_t<A>, bool>) return std::numeric_limits<double>::quiet_NaN();
        else return static_cast<double>(v);
    }

    template <class A>
    static A convert(double v) {
        if constexpr (std::is_same_v<A, bool>) return v != 0;
        else if constexpr (std::is_integral_v<A>) return static_cast<A>(toInt32(v));
        else return static_cast<A>(v);
    }

    // The object as (most-derived pointer, its type) when that type is registered, else as (obj, T),
    // else as T's `FieldClass`.
    template <class T>
    static std::pair<void*, std::type_index> target(T* obj) {
        using U = std::remove_const_t<T>;
        U* o = const_cast<U*>(obj);
        if constexpr (std::is_polymorphic_v<U>) {
            if (o) {
                std::type_index dyn(typeid(*o));
                if (registered(dyn)) return {dynamic_cast<void*>(o), dyn};
            }
        }
        if constexpr (requires { typename U::FieldClass; }) {
            using F = typename U::FieldClass;
            static_assert(std::is_base_of_v<F, U>, "FieldClass must be the class itself or a base of it");
            if (!registered(std::type_index(typeid(U))))
                return {static_cast<void*>(static_cast<F*>(o)), std::type_index(typeid(F))};
        }
        return {static_cast<void*>(o), std::type_index(typeid(U))};
    }

    static void addClass(std::type_index type, std::optional<std::type_index> base, std::function<void*(void*)> up);
    static void addField(std::type_index type, const std::string& name, Getter get, Setter set);
    static bool registered(std::type_index type);
    static const Field* find(void* obj, std::type_index type, const std::string& name, void** adjusted);
    static std::vector<std::string> names(void* obj, std::type_index type);
};

}  // namespace runtime
