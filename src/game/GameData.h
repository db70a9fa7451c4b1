#pragma once
#include <string>

#include "runtime/Value.h"

// The game's fixed data, "assets/data.json": the enemy, equipment and spell tables, the list of
// names and the new-game record. It is read and parsed once and kept for the whole run; every
// reader shares the parsed value and only reads it.
//
// The three tables share one layout: row 0 holds the column titles and is never an entry, the
// entry with id i is row i, and a column is a position in the row, named below.
class GameData {
public:
    static constexpr const char* ASSET = "assets/data.json";

    // The columns the game reads, each with the title row 0 of its table gives it.
    struct EnemyColumn {
        static constexpr int NAME = 0;               // "Name"
        static constexpr int HEALTH = 1;             // "Health": full and starting health
        static constexpr int ATTACK = 2;             // "Attack"
        static constexpr int DEFENCE = 3;            // "Defence"
        static constexpr int INTELLIGENCE = 4;       // "Intelligence (How hard the ai is to fight, 1-10)"
        static constexpr int EXPERIENCE = 5;         // "Experience"
        static constexpr int ACCURACY = 6;           // "Accuracy"
        static constexpr int WEAK_TO = 8;            // "Weak to Element"
        static constexpr int RESISTS = 9;            // "Resists Element"
        static constexpr int USE_NAME = 10;          // "Use Name (Bool)": "true" or "false" as text
        static constexpr int SPELL_RESISTANCE = 11;  // "Spell Resistence Chance (1-10)"
        static constexpr int SPELL_COUNT = 12;       // "Number of Spells"
        static constexpr int FIRST_SPELL = 13;       // "From here on out are spell IDs"
    };
    struct EquipmentColumn {
        static constexpr int NAME = 0;          // a sample word
        static constexpr int DEFENCE = 1;       // "Defence Modifier"
        static constexpr int ATTACK = 2;        // "Attack Modifier"
        static constexpr int MP = 3;            // "MP Modifier"
        static constexpr int HP = 4;            // "HP Modifier"
        static constexpr int MAGIC_ATTACK = 5;  // "Magic Attack Modifier"
        static constexpr int TYPE = 6;          // "Type (0:Defence 1:Offense)"
    };
    struct SpellColumn {
        static constexpr int NAME = 0;          // a sample word
        static constexpr int ADD_HP = 4;        // "Add HP": the heal
        static constexpr int ADD_MP = 5;        // "Add MP": minus the cost
        static constexpr int ADD_ENEMY_HP = 6;  // "Add Enemy HP": minus the base damage
        static constexpr int ELEMENT = 8;       // "Elemental Type"
        static constexpr int STATUS = 9;        // "Status Effect"
        static constexpr int DESCRIPTION = 10;  // "Description"
    };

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
