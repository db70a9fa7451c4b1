#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/Value.h"

namespace platform::display {
class BitmapData;
}

namespace tovrina::util {

class LabelValuePair;
class TovColor;

// Static text operations: formatting of times, money, byte counts and arrays, HTML font markup,
// CSV tile data, small string edits, and the debug text of engine objects.
class TovStringUtil {
public:
    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    static std::string formatTime(double seconds, bool showMS = false);
    // The elements' text forms joined by ", "; null or empty gives the empty text.
    static std::string formatArray(const runtime::Array* anyArray);
    // An array of objects: each element through its own toString(), a null element as "null".
    template <class T>
    static std::string formatArray(const std::vector<std::shared_ptr<T>>* anyArray) {
        if (anyArray == nullptr) return "";
        std::string out;
        for (size_t i = 0; i < anyArray->size(); ++i) {
            if (i > 0) out += ", ";
            const auto& element = (*anyArray)[i];
            out += element ? element->toString() : "null";
        }
        return out;
    }
    static std::string formatStringMap(const runtime::StringMap& anyMap);
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    static std::string formatBytes(double bytes, int32_t precision = 2);
    static std::string filterDigits(const std::string& input);
    static std::string htmlFormat(const std::string& text, int32_t size = 12,
                                  const std::optional<std::string>& color = std::string("FFFFFF"), bool bold = false,
                                  bool italic = false, bool underlined = false);
    static std::string getDomain(const std::string& url);

    // Compares the full class names ("::" written as ".") of two objects (their dynamic classes), or
    // only the part after the last "." when simple. Takes references or pointer-like holders.
    template <class A, class B>
    static bool sameClassName(const A& obj1, const B& obj2, bool simple = true) {
        return classNameOf(obj1, simple) == classNameOf(obj2, simple);
    }

    // Null for an absent or empty text; otherwise one number per comma-separated piece.
    static std::optional<std::vector<int32_t>> toIntArray(const std::optional<std::string>& data);
    static std::optional<std::vector<double>> toFloatArray(const std::optional<std::string>& data);
    static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
    // One value per pixel: 1 for pure black (0 with invert: 1 for any other colour), or the pixel's
    // index in colorMap (whose entries are cut to 24 bits in place), -1 when absent. A null bitmap, or
    // a scale whose enlarged copy would pass 32-bit sides or 64 Mi pixels, gives "".
    static std::string bitmapToCSV(const std::shared_ptr<platform::display::BitmapData>& bitmap, bool invert = false,
                                   int32_t scale = 1, std::vector<TovColor>* colorMap = nullptr);
    // bitmapToCSV of the image asset with that id (read without the registry's cache); "" when the
    // catalogue has no such image.
    static std::string imageToCSV(const std::string& imageFile, bool invert = false, int32_t scale = 1,
                                  std::vector<TovColor>* colorMap = nullptr);

    // The text form of engine objects: "(label: value | ...)", numbers rounded to the debugger's
    // precision. Every pair is handed back to its pool, so the caller must not use them afterwards.
    static std::string getDebugString(const std::vector<std::shared_ptr<LabelValuePair>>& labelValuePairs);

    static bool contains(const std::string& s, const std::string& str);
    static std::string insert(const std::string& text, int32_t index, const std::string& insertion);
    static std::string remove(const std::string& text, const std::string& part);
    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
    static bool isNullOrEmpty(const std::optional<std::string>& str);

    // The system's text form of a dynamic value: integers in decimal, floats by the "%.15g" rule,
    // true/false/null, strings as they are.
    static std::string valueToString(const runtime::Value& value);

private:
    static std::string normaliseClassName(const char* mangled, bool simple);
    template <class T>
    static std::optional<std::string> classNameOf(const T& obj, bool simple) {
        if constexpr (requires {
                          obj.get();
                          static_cast<bool>(obj);
                      }) {
            if (!obj) return std::nullopt;
            return normaliseClassName(typeid(*obj).name(), simple);
        } else if constexpr (std::is_pointer_v<T>) {
            if (!obj) return std::nullopt;
            return normaliseClassName(typeid(*obj).name(), simple);
        } else {
            return normaliseClassName(typeid(obj).name(), simple);
        }
    }
};

}  // namespace tovrina::util
