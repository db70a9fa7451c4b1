#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Value.h"

namespace tovrina::util {

// Array operations, as templates over the element type (setLength_Int, fastSplice_tovrina_tweens_TovTween,
// flatten2DArray_Int, ... are their instantiations).
class TovArrayUtil {
public:
    // Shortens in place; a negative length or one not below the current length changes nothing.
    template <class T>
    static std::vector<T>& setLength(std::vector<T>& array, int32_t newLength) {
        if (newLength < 0 || static_cast<size_t>(newLength) >= array.size()) return array;
        while (array.size() > static_cast<size_t>(newLength)) array.pop_back();
        return array;
    }

    // Removes the first occurrence (identity for shared objects) by moving the last element into its
    // place; the order is not kept.
    template <class T>
    static std::vector<T>& fastSplice(std::vector<T>& array, const T& element) {
        for (size_t i = 0; i < array.size(); ++i) {
            if (valuesEqual(array[i], element)) return swapAndPop(array, static_cast<int32_t>(i));
        }
        return array;
    }

    // The last element written to the index, then the last removed. An index outside the array is an
    // out-of-range write and changes nothing.
    template <class T>
    static std::vector<T>& swapAndPop(std::vector<T>& array, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= array.size()) return array;
        array[static_cast<size_t>(index)] = array.back();
        array.pop_back();
        return array;
    }

    template <class T>
    static std::vector<T> flatten2DArray(const std::vector<std::vector<T>>& array) {
        std::vector<T> out;
        for (const auto& row : array) out.insert(out.end(), row.begin(), row.end());
        return out;
    }

    // Empties the array from its end (null is ignored); with recursive, every removed element that is
    // itself an array is cleared the same way before the next one is removed. Each element leaves the
    // array before it is cleared, so an array that holds itself (or a cycle of arrays) ends too.
    template <class T>
    static std::vector<T>* clearArray(std::vector<T>* array, bool recursive = false) {
        if (array == nullptr) return nullptr;
        while (!array->empty()) {
            T removed = std::move(array->back());
            array->pop_back();
            if (recursive) clearNested(removed);
        }
        return array;
    }

    // Both null: true; one null or different lengths: false; else element by element.
    template <class T>
    static bool equals(const std::vector<T>* array1, const std::vector<T>* array2) {
        if (array1 == nullptr || array2 == nullptr) return array1 == array2;
        if (array1->size() != array2->size()) return false;
        for (size_t i = 0; i < array1->size(); ++i) {
            if (!valuesEqual((*array1)[i], (*array2)[i])) return false;
        }
        return true;
    }

    // The last element, or a default (null) value for a null or empty array.
    template <class T>
    static T last(const std::vector<T>* array) {
        if (array == nullptr || array->empty()) return T{};
        return array->back();
    }

    template <class T>
    static bool contains(const std::vector<T>& array, const T& element) {
        return std::any_of(array.begin(), array.end(), [&](const T& e) { return valuesEqual(e, element); });
    }

    // The platform's comparison of two values of any type: numbers by value (an Int equals a Float of
    // the same value), strings by content, shared objects and containers by identity, null equal only
    // to null.
    template <class T>
    static bool valuesEqual(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, runtime::Value>) {
            if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
            return a.identical(b);
        } else {
            return a == b;
        }
    }

private:
    template <class E>
    static void clearNested(E& element) {
        if constexpr (std::is_same_v<E, runtime::Value>) {
            if (auto inner = element.arrayPtr()) clearArray(inner.get(), true);
        } else if constexpr (requires {
                                 element->clear();
                                 element->back();
                             }) {
            if (element) clearArray(&*element, true);
        } else if constexpr (requires {
                                 element.clear();
                                 element.back();
                             }) {
            clearArray(&element, true);
        }
    }
};

}  // namespace tovrina::util
