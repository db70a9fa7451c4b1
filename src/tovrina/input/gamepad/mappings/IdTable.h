#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "tovrina/input/gamepad/TovGamepadAnalogStick.h"
#include "tovrina/input/gamepad/TovGamepadInputID.h"

namespace tovrina::input::gamepad::mappings {

// One model's translation between input ids and raw ids, built at compile time from its rows.
// A row gives the raw id behind an input id and what getID answers for that raw id: the row's own
// id (SAME), another id, or nothing (NONE: an axis number or a number only the engine presses).
// The first row that names a raw id for getID wins, so an axis row never hides the button that
// shares its number. Lookups index two arrays.
class IdTable {
public:
    static constexpr int32_t SAME = -1000;

    struct Row {
        int32_t id;
        int32_t raw;
        int32_t idOfRaw;
    };

    // The rows (an array, or lists joined by join), then the four direction numbers of each stick
    // given (back: NONE), as every model's stick direction ids read them from its id class.
    template <class Rows>
    static constexpr IdTable of(const Rows& rows) {
        IdTable t;
        for (const Row& r : rows) t.add(r);
        return t;
    }
    template <class Rows>
    static constexpr IdTable of(const Rows& rows, const TovGamepadAnalogStick& left) {
        IdTable t = of(rows);
        t.addStick(left, TovGamepadInputID::LEFT_STICK_DIGITAL_UP, TovGamepadInputID::LEFT_STICK_DIGITAL_RIGHT,
                   TovGamepadInputID::LEFT_STICK_DIGITAL_DOWN, TovGamepadInputID::LEFT_STICK_DIGITAL_LEFT);
        return t;
    }
    template <class Rows>
    static constexpr IdTable of(const Rows& rows, const TovGamepadAnalogStick& left,
                                const TovGamepadAnalogStick& right) {
        IdTable t = of(rows, left);
        t.addStick(right, TovGamepadInputID::RIGHT_STICK_DIGITAL_UP, TovGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT,
                   TovGamepadInputID::RIGHT_STICK_DIGITAL_DOWN, TovGamepadInputID::RIGHT_STICK_DIGITAL_LEFT);
        return t;
    }

    // The rows several models share followed by one model's own, as one list (the shared rows come
    // first, so they win where both name a raw id).
    template <size_t N, size_t M>
    static constexpr std::array<Row, N + M> join(const Row (&shared)[N], const Row (&own)[M]) {
        std::array<Row, N + M> all{};
        for (size_t i = 0; i < N; ++i) all[i] = shared[i];
        for (size_t i = 0; i < M; ++i) all[N + i] = own[i];
        return all;
    }

    // The raw id behind an input id, -1 when the model has none.
    constexpr int32_t getRawID(int32_t id) const {
        return id < ID_MIN || id >= ID_MIN + ID_COUNT ? -1 : raw_[static_cast<size_t>(id - ID_MIN)];
    }
    // The input id of a raw id, NONE when the table names none.
    constexpr int32_t getID(int32_t raw) const {
        return raw < RAW_MIN || raw >= RAW_MIN + RAW_COUNT ? TovGamepadInputID::NONE
                                                           : id_[static_cast<size_t>(raw - RAW_MIN)];
    }

private:
    static constexpr int32_t ID_MIN = TovGamepadInputID::ANY, ID_COUNT = 44;
    static constexpr int32_t RAW_MIN = -8, RAW_COUNT = 64;

    constexpr IdTable() {
        raw_.fill(-1);
        id_.fill(TovGamepadInputID::NONE);
    }

    constexpr void add(const Row& r) {
        if (r.id < ID_MIN || r.id >= ID_MIN + ID_COUNT) throw "input id out of the table";
        size_t i = static_cast<size_t>(r.id - ID_MIN);
        if (raw_[i] == -1) raw_[i] = r.raw;
        int32_t back = r.idOfRaw == SAME ? r.id : r.idOfRaw;
        if (back == TovGamepadInputID::NONE || r.raw < RAW_MIN || r.raw >= RAW_MIN + RAW_COUNT) return;
        size_t j = static_cast<size_t>(r.raw - RAW_MIN);
        if (id_[j] == TovGamepadInputID::NONE) id_[j] = back;
    }

    constexpr void addStick(const TovGamepadAnalogStick& s, int32_t up, int32_t right, int32_t down, int32_t left) {
        add({up, s.rawUp, TovGamepadInputID::NONE});
        add({right, s.rawRight, TovGamepadInputID::NONE});
        add({down, s.rawDown, TovGamepadInputID::NONE});
        add({left, s.rawLeft, TovGamepadInputID::NONE});
    }

    std::array<int32_t, ID_COUNT> raw_{};
    std::array<int32_t, RAW_COUNT> id_{};
};

}  // namespace tovrina::input::gamepad::mappings
