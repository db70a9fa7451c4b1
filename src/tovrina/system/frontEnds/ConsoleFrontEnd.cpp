/*
 * Runs one-line text commands against registered functions and objects. A line is tried as a
 * function alias, then as an object alias, which lists the fields, and last as alias.field, read
 * or assigned with an equals sign. Outcomes go to TovG::log and are dropped when there is none. An
 * object that is no longer alive counts as unknown throughout.
 */
#include "tovrina/system/frontEnds/ConsoleFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "runtime/Blanks.h"
#include "runtime/TextReading.h"
#include "tovrina/TovG.h"
#include "tovrina/system/debug/log/LogStyle.h"
#include "tovrina/system/frontEnds/LogFrontEnd.h"
#include "tovrina/system/frontEnds/WatchFrontEnd.h"

namespace tovrina::system::frontEnds {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::trimBlanks(text)); }

void logResult(const std::string& text) {
    if (TovG::log) TovG::log->add(text);
}

void logError(const std::string& text) {
    if (TovG::log) TovG::log->error(text);
}

}  // namespace

// An empty function is ignored and leaves an earlier one in place, so runCommand can call what it
// finds without a test.
void ConsoleFrontEnd::registerFunction(const std::string& alias, std::function<void()> function) {
    if (function) functions_[alias] = std::move(function);
}

// The pointer leads into objects_, so it must not be kept once its entry may be gone.
const ConsoleFrontEnd::RegisteredObject* ConsoleFrontEnd::object(const std::string& alias) const {
    auto it = objects_.find(alias);
    return it != objects_.end() && it->second.alive() ? &it->second : nullptr;
}

// Splits at the first dot: "a.b.c" asks object a for the field "b.c". Every failure gives nullopt
// and logs nothing.
std::optional<std::string> ConsoleFrontEnd::evaluate(const std::string& expression) const {
    const std::string text = trimmed(expression);
    size_t dot = text.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const auto* target = object(trimmed(text.substr(0, dot)));
    if (!target) return std::nullopt;
    auto value = target->get(trimmed(text.substr(dot + 1)));
    if (!value) return std::nullopt;
    return WatchFrontEnd::numberText(*value);
}

void ConsoleFrontEnd::runCommand(const std::string& line) {
    const std::string command = trimmed(line);
    if (command.empty()) return;
    if (TovG::log) TovG::log->advanced(command, debug::log::LogStyle::CONSOLE);

    // The whole line must equal the alias, so functions take no arguments, and a function hides an
    // object of the same alias.
    if (auto fn = functions_.find(command); fn != functions_.end()) {
        auto call = fn->second;  // a copy: the function may register others
        call();
        return;
    }
    if (const auto* target = object(command)) {
        std::string listing;
        for (const auto& field : target->fields()) {
            auto value = target->get(field);
            listing += (listing.empty() ? "" : ", ") + field + ": " + (value ? WatchFrontEnd::numberText(*value) : "?");
        }
        logResult(command + ": " + listing);
        return;
    }
    size_t equals = command.find('=');
    // Without an equals sign the path is the whole command. Cutting here first keeps a dot in the
    // value out of the search: "speed = 1.5" has no dot in its path and is reported as unknown.
    const std::string path = trimmed(command.substr(0, equals));
    size_t dot = path.find('.');
    const auto* target = dot == std::string::npos ? nullptr : object(trimmed(path.substr(0, dot)));
    if (!target) {
        logError("Unknown command: " + command);
        return;
    }
    const std::string field = trimmed(path.substr(dot + 1));
    if (equals != std::string::npos) {
        const std::string text = trimmed(command.substr(equals + 1));
        double number = runtime::parseLeadingFloat(text);
        // NaN means no number was read, and set is then not called.
        if (std::isnan(number) || !target->set(field, number)) {
            logError("Cannot set " + path + " to " + text);
            return;
        }
    }
    // Read back even after an assignment, so the log shows what the object now holds, not what was
    // asked for.
    auto value = target->get(field);
    if (!value) {
        logError("Unknown field: " + path);
        return;
    }
    logResult(path + " = " + WatchFrontEnd::numberText(*value));
}

std::vector<std::string> ConsoleFrontEnd::commandNames() const {
    std::vector<std::string> names;
    for (const auto& [alias, fn] : functions_) names.push_back(alias);
    for (const auto& [alias, registered] : objects_) {
        if (!registered.alive()) continue;
        names.push_back(alias);
        for (const auto& field : registered.fields()) names.push_back(alias + "." + field);
    }
    // Functions and objects were appended in turn, so only this sort puts them in one order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tovrina::system::frontEnds
