/*
 * Loads the data file on first use into a function-local cache and hands out tables, rows and
 * cells from it. Lookups all pass through get(), so a failed load shows up as null members and
 * default cells, not as an error. References returned here point into the cache, so none may be
 * kept across clear().
 */
#include "game/GameData.h"

#include <optional>

#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/NumberFormat.h"

namespace {

std::optional<runtime::Value>& cache() {
    static std::optional<runtime::Value> value;
    return value;
}

int& parses() {
    static int count = 0;
    return count;
}

}  // namespace

const runtime::Value& GameData::get() {
    auto& data = cache();
    if (data) return *data;
    static runtime::Value empty;
    // Made afresh whenever the cache is unset, so a failed load still returns a valid reference.
    empty = runtime::Value::record();
    auto text = platform::assets::Assets::getText(ASSET);
    if (!text) return empty;
    try {
        // Counted before the parse, so text that fails to parse adds one at each attempt.
        ++parses();
        runtime::Value parsed = runtime::Json::parse(*text);
        if (!parsed.isRecord()) return empty;
        data = std::move(parsed);
    } catch (const runtime::Error&) {
        return empty;
    }
    return *data;
}

const runtime::Value& GameData::member(const std::string& name) { return get().field(name); }

const runtime::Value& GameData::row(const std::string& table, int id) {
    // A negative id cast to size_t would become a huge index.
    if (id < 0) return runtime::Value::null();
    return member(table).at(static_cast<size_t>(id));
}

int GameData::rows(const std::string& table) { return static_cast<int>(member(table).length()); }

// The title row is counted in rows(): a table of 5 rows has entries 1 to 4.
bool GameData::isEntry(const std::string& table, int id) { return id >= 1 && id < rows(table); }

int GameData::cellInt(const runtime::Value& row, int column) {
    if (column < 0) return 0;
    return row.at(static_cast<size_t>(column)).asInt();
}

std::string GameData::cellText(const runtime::Value& row, int column) {
    if (column < 0) return "";
    const runtime::Value& cell = row.at(static_cast<size_t>(column));
    if (cell.isInt()) return runtime::toString(cell.asInt());
    if (cell.isFloat()) return runtime::toString(cell.asNumber());
    return cell.asString();
}

runtime::Value GameData::newGameRecord() { return deepCopy(member("save")); }

runtime::Value GameData::deepCopy(const runtime::Value& value) {
    if (auto array = value.arrayPtr()) {
        runtime::Array items;
        items.reserve(array->size());
        for (const auto& item : *array) items.push_back(deepCopy(item));
        return runtime::Value::array(std::move(items));
    }
    if (auto record = value.recordPtr()) {
        runtime::Value copy = runtime::Value::record();
        for (const auto& [name, field] : record->fields()) copy.setField(name, deepCopy(field));
        return copy;
    }
    // Neither array nor record, so there are no nested values to copy.
    return value;
}

void GameData::clear() { cache().reset(); }

int GameData::parseCount() { return parses(); }
