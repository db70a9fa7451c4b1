#pragma once

#include <cstdint>

namespace tovrina::util {

// Comparators for sorting by a number or by vertical position: negative puts the first item first.
class TovSort {
public:
    static constexpr int32_t ASCENDING = -1;
    static constexpr int32_t DESCENDING = 1;

    // The order when value1 < value2, its negation when value1 > value2, else 0 (NaN included).
    static int32_t byValues(int32_t order, double value1, double value2) {
        if (value1 < value2) return order;
        if (value1 > value2) return -order;
        return 0;
    }

    // By the objects' `y`; takes references or pointer-like holders of any object with a y field or
    // get_y().
    template <class A, class B>
    static int32_t byY(int32_t order, const A& obj1, const B& obj2) {
        return byValues(order, yOf(obj1), yOf(obj2));
    }

private:
    template <class T>
    static double yOf(const T& o) {
        if constexpr (requires { o->get_y(); }) {
            return o->get_y();
        } else if constexpr (requires { o->y; }) {
            return o->y;
        } else if constexpr (requires { o.get_y(); }) {
            return o.get_y();
        } else {
            return o.y;
        }
    }
};

}  // namespace tovrina::util
