#include "game/SaveRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/GameData.h"
#include "game/Progression.h"
#include "platform/storage/SharedObject.h"
#include "tovrina/util/TovSave.h"

namespace {

// A stored number as an int in [low, high]; `fallback` for anything that is not a number.
int numberIn(const runtime::Value& v, int fallback, int low, int high) {
    if (!v.isNumber()) return fallback;
    double d = v.asNumber();
    if (std::isnan(d)) return fallback;
    if (d <= low) return low;
    if (d >= high) return high;
    return static_cast<int>(d);
}

// The list of `value`, made when it is something else.
std::shared_ptr<runtime::Array> listIn(runtime::Value& value) {
    if (!value.arrayPtr()) value = runtime::Value::array();
    return value.arrayPtr();
}

// The chests the maps hold: the new-game record lists every one, by map and chest id.
const runtime::Value& newGameChests() { return GameData::member("save").at(6); }

// Stored chest lists as the game holds them: one list per map, each as long as the map has chests;
// an entry that is missing or names no equipment takes the new-game record's item of that chest.
// Whatever else the stored value holds is dropped, so a loaded save always writes back.
runtime::Value boundedChests(const runtime::Value& stored) {
    const runtime::Value& fresh = newGameChests();
    runtime::Array maps;
    for (size_t map = 0; map < static_cast<size_t>(SaveRecord::MAPS); ++map) {
        runtime::Array chests;
        for (size_t chest = 0; chest < fresh.at(map).length(); ++chest) {
            int row = numberIn(stored.at(map).at(chest), 0, INT32_MIN, INT32_MAX);
            if (!GameData::isEntry("equipment", row)) row = numberIn(fresh.at(map).at(chest), 0, INT32_MIN, INT32_MAX);
            chests.push_back(runtime::Value(row));
        }
        maps.push_back(runtime::Value::array(std::move(chests)));
    }
    return runtime::Value::array(std::move(maps));
}

}  // namespace

std::shared_ptr<tovrina::util::TovSave> SaveRecord::load() {
    // The record is only read here; every write binds the slot again (store).
    auto save = std::make_shared<tovrina::util::TovSave>();
    runtime::Value stored = save->bind(SLOT) ? save->data : runtime::Value();
    save->destroy();
    // Only what the game can use is kept: the chest lists bounded to the maps' chests, `main` as a
    // list of seven when it is a list at all.
    runtime::Value record = runtime::Value::record();
    const runtime::Value& main = stored.field("main");
    if (main.isArray()) {
        runtime::Value kept = runtime::Value::array(*main.arrayPtr());
        auto list = kept.arrayPtr();
        list->resize(7);
        (*list)[6] = boundedChests(main.at(6).isArray() ? main.at(6) : stored.field("session"));
        record.setField("main", kept);
    }
    record.setField("session", boundedChests(stored.field("session")));
    save->data = record;
    return save;
}

bool SaveRecord::store(const runtime::Value& record, NonRecord nonRecord) {
    // Bound again for the write, so that a file that cannot be read is not written over; the fields
    // the game holds replace those on disk (whatever another copy or a player did to the file), the
    // others stay.
    tovrina::util::TovSave disk;
    if (!disk.bind(SLOT) || !record.isRecord()) return false;
    if (!disk.data.isRecord()) {
        if (nonRecord == NonRecord::Keep) return false;
        // The shared object writes its own data object, so the new record takes the value's place there.
        disk.data = runtime::Value::record();
        disk._sharedObject->data = disk.data;
    }
    for (const auto& [name, value] : record.recordPtr()->fields()) disk.data.setField(name, value);
    return disk.flush();
}

bool SaveRecord::hasGame(const runtime::Value& data) { return data.field("main").isArray(); }

std::optional<SaveRecord::Resume> SaveRecord::readGame(const runtime::Value& data) {
    const runtime::Value& main = data.field("main");
    if (!main.isArray()) return std::nullopt;
    const runtime::Value& fresh = GameData::member("save");
    Resume start;
    start.map = numberIn(fresh.at(0), 0, 0, MAPS - 1);
    start.entrance = numberIn(fresh.at(1), 0, INT32_MIN, INT32_MAX);
    start.level = numberIn(fresh.at(2), 1, 1, Progression::MAX_LEVEL);
    start.armour = numberIn(fresh.at(3), 1, INT32_MIN, INT32_MAX);
    start.weapon = numberIn(fresh.at(4), 2, INT32_MIN, INT32_MAX);
    start.exp = numberIn(fresh.at(5), 0, 0, Progression::maxExp());

    Resume game;
    game.map = numberIn(main.at(0), start.map, 0, MAPS - 1);
    game.entrance = numberIn(main.at(1), start.entrance, INT32_MIN, INT32_MAX);
    game.level = numberIn(main.at(2), start.level, 1, Progression::MAX_LEVEL);
    game.armour = numberIn(main.at(3), start.armour, INT32_MIN, INT32_MAX);
    game.weapon = numberIn(main.at(4), start.weapon, INT32_MIN, INT32_MAX);
    game.exp = numberIn(main.at(5), start.exp, 0, Progression::maxExp());
    if (!GameData::isEntry("equipment", game.armour)) game.armour = start.armour;
    if (!GameData::isEntry("equipment", game.weapon)) game.weapon = start.weapon;
    return game;
}

bool SaveRecord::writeNewGame(tovrina::util::TovSave& save) {
    if (!save.data.isRecord()) save.data = runtime::Value::record();
    runtime::Value record = GameData::newGameRecord();
    save.data.setField("main", record);
    // A copy: main[6] keeps the chests of the saved game while the session's change with swaps.
    save.data.setField("session", GameData::deepCopy(record.at(6)));
    return store(save.data, NonRecord::Replace);
}

bool SaveRecord::writeGame(tovrina::util::TovSave& save, const Resume& game) {
    if (!save.data.isRecord()) return false;
    runtime::Value main = save.data.field("main");
    auto list = listIn(main);
    if (list->size() < 7) list->resize(7);
    (*list)[6] = GameData::deepCopy(save.data.field("session"));
    (*list)[0] = runtime::Value(game.map);
    (*list)[1] = runtime::Value(game.entrance);
    (*list)[2] = runtime::Value(game.level);
    (*list)[3] = runtime::Value(game.armour);
    (*list)[4] = runtime::Value(game.weapon);
    (*list)[5] = runtime::Value(game.exp);
    save.data.setField("main", main);
    return store(save.data);
}

void SaveRecord::rewind(tovrina::util::TovSave& save) {
    if (hasGame(save.data)) save.data.setField("session", boundedChests(save.data.field("main").at(6)));
}

int SaveRecord::chestContents(const runtime::Value& data, int map, int chest) {
    if (map < 0 || chest < 0) return 0;
    const runtime::Value& cell = data.field("session").at(static_cast<size_t>(map)).at(static_cast<size_t>(chest));
    return numberIn(cell, 0, INT32_MIN, INT32_MAX);
}

bool SaveRecord::writeChest(tovrina::util::TovSave& save, int map, int chest, int contents) {
    if (!save.data.isRecord() || map < 0 || map >= MAPS || chest < 0 ||
        static_cast<size_t>(chest) >= newGameChests().at(static_cast<size_t>(map)).length())
        return false;
    runtime::Value session = save.data.field("session");
    auto chests = session.at(static_cast<size_t>(map)).arrayPtr();
    if (!chests || chests->size() <= static_cast<size_t>(chest)) {
        // Lists not made by the game: replaced by the lists it would have read.
        session = boundedChests(session);
        chests = session.at(static_cast<size_t>(map)).arrayPtr();
    }
    (*chests)[static_cast<size_t>(chest)] = runtime::Value(contents);
    save.data.setField("session", session);
    return store(save.data);
}
