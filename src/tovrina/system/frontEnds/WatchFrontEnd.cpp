/*
 * Keeps a list of watch entries, each with a name, a kind and a read function, and turns them into
 * rows of name and text on request. Adding a quick value or an expression under a name its own
 * kind already uses replaces the old entry. Removals match the kind as well, so a quick value and
 * an expression can share a name without disturbing each other.
 */
#include "tovrina/system/frontEnds/WatchFrontEnd.h"

#include <algorithm>

#include "runtime/NumberFormat.h"
#include "tovrina/TovG.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/system/frontEnds/ConsoleFrontEnd.h"
#include "tovrina/system/frontEnds/DebuggerFrontEnd.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::system::frontEnds {

namespace {
constexpr const char* MOUSE_NAME = "mouse";
}

// Rounds to the debugger's precision, or to 3 decimals without a debugger: 3.14159 then becomes
// 3.142.
std::string WatchFrontEnd::numberText(double value) {
    int precision = TovG::debugger ? TovG::debugger->precision : 3;
    return runtime::toString(math::TovMath::roundDecimal(value, precision));
}

// Objects are compared by address, so the same field of two objects counts as two different
// watches.
bool WatchFrontEnd::contains(const void* object, const std::string& field) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.kind == Kind::FIELD && e.object == object && e.key == field; });
}

// std::remove_if applies the predicate exactly once to each entry; rows depends on that, because
// its predicate also collects the output.
void WatchFrontEnd::removeWhere(const std::function<bool(const Entry&)>& match) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), match), entries_.end());
}

void WatchFrontEnd::remove(const void* object, const std::string& field) {
    removeWhere([&](const Entry& e) { return e.kind == Kind::FIELD && e.object == object && e.key == field; });
}

void WatchFrontEnd::addQuick(const std::string& name, const runtime::Value& value) {
    // The text is made now and captured by copy, so the row shows this value until addQuick is
    // called again with the same name.
    std::string text = value.isNumber() ? numberText(value.asNumber()) : util::TovStringUtil::valueToString(value);
    auto read = [text]() -> std::optional<std::string> { return text; };
    for (auto& e : entries_)
        if (e.kind == Kind::QUICK && e.name == name) {
            // Replacing only the reader keeps the entry's place in the list.
            e.read = read;
            return;
        }
    entries_.push_back({name, nullptr, name, Kind::QUICK, read});
}

void WatchFrontEnd::removeQuick(const std::string& name) {
    removeWhere([&](const Entry& e) { return e.kind == Kind::QUICK && e.name == name; });
}

void WatchFrontEnd::addExpression(const std::string& expression, const std::string& displayName) {
    const std::string name = displayName.empty() ? expression : displayName;
    // Removed by display name, since two rows would otherwise carry it. The new entry is appended,
    // so adding an expression again moves it to the end.
    removeExpression(name);
    entries_.push_back({name, nullptr, expression, Kind::EXPRESSION, [expression]() -> std::optional<std::string> {
                            // The expression is evaluated anew at each read; "?" stands in when
                            // there is no console or no result.
                            if (!TovG::console) return std::string("?");
                            return TovG::console->evaluate(expression).value_or("?");
                        }});
}

void WatchFrontEnd::removeExpression(const std::string& displayName) {
    removeWhere([&](const Entry& e) { return e.kind == Kind::EXPRESSION && e.name == displayName; });
}

void WatchFrontEnd::addMouse() {
    removeMouse();
    entries_.push_back({MOUSE_NAME, nullptr, MOUSE_NAME, Kind::MOUSE, []() -> std::optional<std::string> {
                            if (!TovG::mouse) return std::string("?");
                            return runtime::toString(TovG::mouse->x) + ", " + runtime::toString(TovG::mouse->y);
                        }});
}

void WatchFrontEnd::removeMouse() {
    removeWhere([](const Entry& e) { return e.kind == Kind::MOUSE; });
}

std::vector<debug::watch::WatchRow> WatchFrontEnd::rows() {
    std::vector<debug::watch::WatchRow> out;
    // Reading and pruning share one pass: an entry whose reader gives nullopt yields no row and is
    // erased. The quick, expression and mouse readers above always give text, so those entries
    // stay until removed.
    removeWhere([&](const Entry& e) {
        auto value = e.read();
        if (value) out.push_back({e.name, *value});
        return !value;
    });
    return out;
}

}  // namespace tovrina::system::frontEnds
