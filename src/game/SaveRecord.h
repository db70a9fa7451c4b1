#pragma once
#include <memory>
#include <optional>

#include "runtime/Value.h"

namespace tovrina::util {
class TovSave;
}

// The saved game in the save slot "slot": its field `main` holds where play resumes and the hero's
// progress, [map id, entrance id, level, armour row, weapon row, experience, chest lists], and its
// field `session` the equipment row lying in each chest, one list per map id, indexed by chest id.
// `session` follows every swap; main[6] holds the chests as they were at the save, which is where
// play resumes.
//
// The stored file is outside input: every reader here checks what it reads and takes the nearest
// sound value, so a damaged or foreign record never stops the game.
class SaveRecord {
public:
    static constexpr const char* SLOT = "slot";
    static constexpr int MAPS = 3;

    // Where play resumes and with what, as read from `main`.
    struct Resume {
        int map = 0;
        int entrance = 0;
        int level = 1;
        int armour = 1;
        int weapon = 2;
        int exp = 0;
    };

    // The game's record as read from the slot, held in memory from state to state so that what the
    // game plays never depends on a write having succeeded: an unbound save whose `data` keeps
    // `main` (when it is a list, made seven long) and `session`, every chest list (those of main[6]
    // too) bounded to the chests the maps hold (the new-game record lists them all), an entry that
    // is missing or names no equipment taking the new-game record's item. So whatever loaded can be
    // written back.
    static std::shared_ptr<tovrina::util::TovSave> load();
    // What a write does with a slot that holds a valid value other than a record.
    enum class NonRecord {
        Keep,     // left as it is: the write fails
        Replace,  // a new record takes its place
    };
    // Writes the fields of the game's record into the slot, bound again for the write: a slot that
    // cannot be read is not written over, nor one that holds no record unless `nonRecord` replaces
    // it; other fields on disk stay. True when the record is on disk.
    static bool store(const runtime::Value& record, NonRecord nonRecord = NonRecord::Keep);

    // Whether there is a game to continue: `main` is a list. Anything else counts as no saved game.
    static bool hasGame(const runtime::Value& data);
    // The game to continue, nothing when there is none. Each element that is missing or not a number
    // takes the new-game record's value; numbers are brought into what the game can reach (map 0
    // to 2, level 1 to 6, experience 0 to Progression::maxExp(), so no later sum can overflow); an item that is not an entry of the equipment table takes the
    // new-game record's item of that slot.
    static std::optional<Resume> readGame(const runtime::Value& data);

    // A new game: `main` := a fresh copy of the new-game record, `session` := a copy of its chest
    // lists; then the slot is flushed, over a slot that holds no record too (the player asked for a
    // new game). The record holds the new game whatever the disk does; true when the write succeeded.
    static bool writeNewGame(tovrina::util::TovSave& save);
    // The statue save: main[6] := a copy of `session`, then map, entrance, level, the two items and
    // experience. A `main` that is not a list of seven is made one. The whole record is stored, so
    // the chest lists the game holds survive a file deleted or replaced meanwhile. True only when
    // the record was written.
    static bool writeGame(tovrina::util::TovSave& save, const Resume& game);

    // Play goes back to the saved game as a whole (a continue, a lost battle): the chests as they
    // were when it was saved, main[6], like the hero. A swap made since is undone on both sides, so
    // no item is lost or doubled. Nothing without a saved game.
    static void rewind(tovrina::util::TovSave& save);

    // The equipment row in chest `chest` of map `map`: 0 when the lists do not reach it.
    static int chestContents(const runtime::Value& data, int map, int chest);
    // Stores a chest's contents and writes the record. Ids of chests that the maps do not hold store
    // nothing (false). True when written.
    static bool writeChest(tovrina::util::TovSave& save, int map, int chest, int contents);
};
