#pragma once
#include <string>

#include "runtime/Value.h"

// The game's fixed data, "assets/data.json": the enemy, equipment and spell tables, the list of
// names and the new-game record. It is read and parsed once and kept for the whole run; every
// reader shares the parsed value and only reads it.
//
// The three tables share one layout: row 0 holds the column titles and is never an entry, the
// entry with id i is row i, and columns are addressed by position.
class GameData {
public:
    static constexpr const char* ASSET = "assets/data.json";

    // The parsed file. While the catalogue has no text under the id (or the text is not JSON) it is
    // an empty record, which is not kept: a later call reads again.
    static const runtime::Value& get();
    // A member of the file: "enemies", "equipment", "spell", "names" or "save"; null when absent.
    static const runtime::Value& member(const std::string& name);
    // Row `id` of a table (row 0 is the title row); null outside the table.
    static const runtime::Value& row(const std::string& table, int id);
    // How many rows the table has, the title row included.
    static int rows(const std::string& table);
    // An entry id of the table: 1 up to its last row.
    static bool isEntry(const std::string& table, int id);

    // A cell read as an integer: 0 when the row is shorter or the cell is not a number.
    static int cellInt(const runtime::Value& row, int column);
    // A cell read as text: numbers in decimal, "" when the row is shorter or the cell holds no text.
    static std::string cellText(const runtime::Value& row, int column);

    // A fresh copy of the new-game record, so that the save can change it without touching the
    // shared data.
    static runtime::Value newGameRecord();
    // A copy of a value made of JSON's kinds (arrays and records copied, not shared).
    static runtime::Value deepCopy(const runtime::Value& value);

    // Forgets the parsed file (the next reader parses it again).
    static void clear();
    // How many times the file has been parsed in this run.
    static int parseCount();
};
