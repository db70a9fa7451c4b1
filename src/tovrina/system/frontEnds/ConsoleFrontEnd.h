#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/FieldRegistry.h"

namespace tovrina::system::frontEnds {

// The debugger's console as game code sees it (TovG::console): the functions and objects its command
// line reaches by name. A command line is one of
//   alias                  calls the registered function, or lists the registered object's fields
//   alias.field            shows the field's value
//   alias.field = number   sets it
// Each line is echoed to the log in the console's style and its result logged after it. Objects are
// not kept alive by the console; their fields are the numeric fields of runtime::FieldRegistry.
// While the console window has the keyboard and `autoPause` is set, the game is paused.
class ConsoleFrontEnd {
public:
    bool autoPause = true;

    void registerFunction(const std::string& alias, std::function<void()> function);
    template <class T>
    void registerObject(const std::string& alias, const std::shared_ptr<T>& object) {
        if (!object) return;
        std::weak_ptr<T> weak = object;
        objects_[alias] = {[weak](const std::string& field) -> std::optional<double> {
                               auto held = weak.lock();
                               return held ? runtime::FieldRegistry::get(held.get(), field) : std::nullopt;
                           },
                           [weak](const std::string& field, double value) {
                               auto held = weak.lock();
                               return held && runtime::FieldRegistry::set(held.get(), field, value);
                           },
                           [weak]() {
                               auto held = weak.lock();
                               return held ? runtime::FieldRegistry::fieldNames(held.get())
                                           : std::vector<std::string>();
                           },
                           [weak]() { return !weak.expired(); }};
    }
    // Classes reach nothing the console could call or read by name: registering one changes nothing.
    void registerClass(const std::string& className) {}

    // Runs one command line.
    void runCommand(const std::string& line);
    // The value of "alias.field" as text, or nothing when there is no such object or field.
    std::optional<std::string> evaluate(const std::string& expression) const;
    // What the completion list offers: every function, object and "object.field", sorted.
    std::vector<std::string> commandNames() const;

private:
    struct RegisteredObject {
        std::function<std::optional<double>(const std::string&)> get;
        std::function<bool(const std::string&, double)> set;
        std::function<std::vector<std::string>()> fields;
        std::function<bool()> alive;
    };
    const RegisteredObject* object(const std::string& alias) const;

    std::map<std::string, std::function<void()>> functions_;
    std::map<std::string, RegisteredObject> objects_;
};

}  // namespace tovrina::system::frontEnds
