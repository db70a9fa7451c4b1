#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace runtime {

// One registered class: its full dotted name and how to create it with no arguments, as itself or as
// any base it was registered with. Passing `const ClassInfo*` is passing "the class itself".
class ClassInfo {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // A new instance as Base, or null when the class was not registered as a Base.
    template <class Base>
    std::shared_ptr<Base> create() const {
        auto it = makers_.find(std::type_index(typeid(Base)));
        if (it == makers_.end()) return nullptr;
        return std::static_pointer_cast<Base>(it->second());
    }
    template <class Base>
    bool is() const {
        return makers_.count(std::type_index(typeid(Base))) != 0;
    }

private:
    friend class ClassRegistry;
    ClassInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
    std::string name_;
    std::type_index type_;
    // Each maker returns a pointer to the Base subobject, type-erased.
    std::map<std::type_index, std::function<std::shared_ptr<void>()>> makers_;
};

// Classes known by name. Only registered classes can be created by name: a name read from a file
// can never reach anything else. Registration happens in the program's explicit static start-up.
class ClassRegistry {
public:
    // Registers T under `name`, created by `factory` (by default `std::make_shared<T>()`), creatable as T
    // and as each of Bases. Registering a name again replaces the entry in place (handles stay valid).
    template <class T, class... Bases>
    static const ClassInfo* add(const std::string& name, std::function<std::shared_ptr<T>()> factory = nullptr) {
        if (!factory) {
            if constexpr (std::is_default_constructible_v<T>) factory = [] { return std::make_shared<T>(); };
        }
        auto info = std::unique_ptr<ClassInfo>(new ClassInfo(name, std::type_index(typeid(T))));
        if (factory) {
            info->makers_[std::type_index(typeid(T))] = [factory] { return std::static_pointer_cast<void>(factory()); };
            (info->makers_.emplace(
                 std::type_index(typeid(Bases)),
                 [factory] { return std::static_pointer_cast<void>(std::shared_ptr<Bases>(factory())); }),
             ...);
        }
        return store(std::move(info));
    }

    // The class of a name, or null.
    static const ClassInfo* resolveClass(const std::string& name);
    // The class registered for a C++ type, or null.
    static const ClassInfo* classOf(std::type_index type);
    template <class T>
    static const ClassInfo* classOf() {
        return classOf(std::type_index(typeid(T)));
    }
    // A new instance of the named class as Base; null for an unknown name or a class that is no Base.
    template <class Base>
    static std::shared_ptr<Base> createInstance(const std::string& name) {
        auto c = resolveClass(name);
        return c ? c->create<Base>() : nullptr;
    }
    // The registered name of the object's dynamic class, or "" when it is not registered.
    template <class T>
    static std::string getClassName(const T& obj) {
        auto c = classOf(std::type_index(typeid(obj)));
        return c ? c->name() : std::string();
    }
    static std::vector<std::string> names();
    // Forgets a class; handles to it become invalid.
    static void remove(const std::string& name);

private:
    static const ClassInfo* store(std::unique_ptr<ClassInfo> info);
};

}  // namespace runtime
