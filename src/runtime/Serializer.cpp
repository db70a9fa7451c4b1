/*
 * Turns a Value tree into text by walking it depth first and appending to a single buffer.
 * serialize guards the nesting depth and hands over to serializeInner, which picks a prefix letter
 * by kind and calls serialize again for contained values. Strings share one table for the whole
 * text, so a repeat shrinks to a number; composite values and dates have a second numbering, used
 * when useCache is on. Both numberings follow the order of writing, so moving a write changes
 * later numbers.
 */
#include "runtime/Serializer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/Error.h"
#include "runtime/TypeResolver.h"

namespace runtime {

bool Serializer::USE_CACHE = false;
bool Serializer::USE_ENUM_INDEX = false;
const char* const Serializer::BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";

namespace {
// Shared by encodeString and encodedLength so that both agree byte for byte; each byte of a
// multi-byte UTF-8 character is refused.
bool passesUnencoded(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '-':
        case '.':
        case '_': return true;
        default: return false;
    }
}

}  // namespace

// The "%.15g" form (negative zero keeps its sign here, unlike the display rule). The few largest
// doubles round up past the largest finite one in that form and would read back as infinity: they are
// written with 17 digits, which read back as the same number.
std::string Serializer::numberBody(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    // The largest double prints as 1.79769313486232e+308 with 15 digits, which strtod turns into
    // infinity; the test on v keeps real infinities out of this branch.
    if (std::isfinite(v) && !std::isfinite(std::strtod(buffer, nullptr)))
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Dates have no special letters: the infinities are written as numbers that overflow to them, and
// not-a-number as an empty body (which reads as not-a-number), so the text stays readable.
std::string Serializer::dateBody(double time) {
    if (std::isnan(time)) return "";
    if (std::isinf(time)) return time < 0 ? "-1e999" : "1e999";
    return numberBody(time);
}

size_t Serializer::encodedLength(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += passesUnencoded(c) ? 1 : 3;
    return n;
}

// The static defaults are copied here, so changing them later leaves existing serializers as they
// are.
Serializer::Serializer() : useCache(USE_CACHE), useEnumIndex(USE_ENUM_INDEX) {}

std::string Serializer::run(const Value& value) {
    Serializer s;
    s.serialize(value);
    return s.buf_;
}

std::string Serializer::encodeString(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (passesUnencoded(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Distinct texts are numbered in order of first appearance, whether they are values, field names,
// map keys or class names. The count after "y" is that of the encoded form: "a b" is written
// "y5:a%20b", and the next "a b" as "R0" if it was the first string.
void Serializer::serializeString(const std::string& text) {
    auto found = shash_.find(text);
    if (found != shash_.end()) {
        buf_ += 'R';
        buf_ += std::to_string(found->second);
        return;
    }
    shash_.emplace(text, scount_++);
    std::string encoded = encodeString(text);
    buf_ += 'y';
    buf_ += std::to_string(encoded.size());
    buf_ += ':';
    buf_ += encoded;
}

// Names and values alternate up to "g", with no count: a record holding x = 1 gives "oy1:xi1g",
// where the "o" comes from the caller.
void Serializer::serializeFields(const Record& record) {
    for (auto& [name, value] : record.fields()) {
        serializeString(name);
        serialize(value);
    }
    buf_ += 'g';
}

// With the cache on, a composite value written before becomes "r" and its number.
bool Serializer::serializeRef(const void* object) {
    // The search compares addresses, not contents, so two equal arrays are both written in full.
    // The index in cache_ is the number written after "r".
    auto it = std::find(cache_.begin(), cache_.end(), object);
    if (it != cache_.end()) {
        buf_ += 'r';
        buf_ += std::to_string(it - cache_.begin());
        return true;
    }
    // Entered before the caller writes the contents, so an array that holds itself gives "ar0h"
    // instead of recursing.
    cache_.push_back(object);
    return false;
}

// Dates are held by value, so one date reached twice is known by its time: with the cache on, a date
// written before is "r" and its number like every other object.
bool Serializer::serializeDateRef(double time) {
    // Bits are compared rather than numbers, so a not-a-number matches its own copy and 0 and -0
    // stay apart.
    uint64_t bits;
    std::memcpy(&bits, &time, sizeof bits);
    auto [it, added] = dates_.emplace(bits, cache_.size());
    if (!added) {
        buf_ += 'r';
        buf_ += std::to_string(it->second);
        return true;
    }
    cache_.push_back(nullptr);  // holds the date's number; never matches an object
    return false;
}

// A missing composite is written as null; with the cache on, one written before as its reference.
bool Serializer::writtenAsNullOrRef(const void* object) {
    if (!object) {
        buf_ += 'n';
        return true;
    }
    return useCache && serializeRef(object);
}

// The same for instances and enumeration values, which enter the cache only once their name (instances)
// or their arguments (enumeration values) are written, so that the numbering matches the reader's.
bool Serializer::writtenAsNullOrRefLater(const void* object) {
    if (writtenAsNullOrRef(object)) return true;
    // serializeRef has just appended the object; taking it off again leaves the caller to append
    // it at the right moment.
    if (useCache) cache_.pop_back();
    return false;
}

// The maps: their letter, each key and value, then "h".
template <class Map, class WriteKey>
void Serializer::serializeEntries(char letter, const Map& map, WriteKey writeKey) {
    buf_ += letter;
    for (auto& [key, item] : map) {
        writeKey(key);
        serialize(item);
    }
    buf_ += 'h';
}

void Serializer::serialize(const Value& value) {
    if (depth_ >= kMaxDepth) throw Error("Cannot serialize a value nested deeper than " + std::to_string(kMaxDepth));
    ++depth_;
    try {
        serializeInner(value);
    } catch (...) {
        // Restores the count when an inner value throws, so the depth is right for a later call;
        // text already appended stays in buf_.
        --depth_;
        throw;
    }
    --depth_;
}

void Serializer::serializeInner(const Value& value) {
    using K = Value::Kind;
    switch (value.kind()) {
        case K::Null: buf_ += 'n'; return;
        case K::Int: {
            int32_t v = value.asInt();
            if (v == 0) {
                buf_ += 'z';
            } else {
                buf_ += 'i';
                buf_ += std::to_string(v);
            }
            return;
        }
        case K::Float: {
            double v = value.asNumber();
            // These have letters of their own because printf would give words for them. A float 0
            // becomes "d0", not the "z" of an integer, so the kind is kept.
            if (std::isnan(v)) buf_ += 'k';
            else if (std::isinf(v)) buf_ += v < 0 ? 'm' : 'p';
            else buf_ += 'd' + numberBody(v);
            return;
        }
        case K::Bool: buf_ += value.asBool() ? 't' : 'f'; return;
        case K::Class: {
            const std::string& name = value.classRef()->name;
            buf_ += TypeResolver::runtimeDefault()->resolveEnum(name) ? 'B' : 'A';
            serializeString(name);
            return;
        }
        case K::EnumType:
            buf_ += 'B';
            serializeString(value.enumRef()->name);
            return;
        case K::Record: {
            auto record = value.recordPtr();
            if (writtenAsNullOrRef(record.get())) return;
            buf_ += 'o';
            serializeFields(*record);
            return;
        }
        case K::String: serializeString(value.asString()); return;
        case K::Array: {
            auto array = value.arrayPtr();
            if (writtenAsNullOrRef(array.get())) return;
            buf_ += 'a';
            int32_t nulls = 0;
            // Nulls are held back and written as a run: null, null, null, 5 gives "au3i5h", and a
            // single null stays "n".
            auto flushNulls = [&] {
                if (nulls == 1) buf_ += 'n';
                else if (nulls > 1) buf_ += 'u' + std::to_string(nulls);
                nulls = 0;
            };
            for (const Value& item : *array) {
                if (item.isNull()) {
                    ++nulls;
                    continue;
                }
                flushNulls();
                serialize(item);
            }
            flushNulls();
            buf_ += 'h';
            return;
        }
        case K::Date: {
            double time = value.date()->time;
            if (useCache && serializeDateRef(time)) return;
            buf_ += 'v';
            buf_ += dateBody(time);
            return;
        }
        case K::List: {
            auto list = value.listPtr();
            if (writtenAsNullOrRef(list.get())) return;
            buf_ += 'l';
            for (const Value& item : list->items) serialize(item);
            buf_ += 'h';
            return;
        }
        case K::StringMap: {
            auto map = value.stringMapPtr();
            if (writtenAsNullOrRef(map.get())) return;
            serializeEntries('b', *map, [this](const std::string& key) { serializeString(key); });
            return;
        }
        case K::IntMap: {
            auto map = value.intMapPtr();
            if (writtenAsNullOrRef(map.get())) return;
            // The colon announces another key, where "h" would end the map: 7 = true gives
            // "q:7th".
            serializeEntries('q', *map, [this](int32_t key) {
                buf_ += ':';
                buf_ += std::to_string(key);
            });
            return;
        }
        case K::ObjectMap: {
            auto map = value.objectMapPtr();
            if (writtenAsNullOrRef(map.get())) return;
            serializeEntries('M', *map, [this](const Value& key) { serialize(key); });
            return;
        }
        case K::Bytes: {
            auto bytes = value.bytesPtr();
            if (writtenAsNullOrRef(bytes.get())) return;
            const Bytes& b = *bytes;
            // The bits divided by 6, rounded up, as there is no padding: 1, 2 and 3 bytes give 2,
            // 3 and 4 characters.
            size_t chars = (b.size() * 8 + 5) / 6;
            buf_ += 's';
            buf_ += std::to_string(chars);
            buf_ += ':';
            size_t i = 0;
            for (; i + 3 <= b.size(); i += 3) {
                uint32_t v = (uint32_t{b[i]} << 16) | (uint32_t{b[i + 1]} << 8) | b[i + 2];
                buf_ += BASE64[(v >> 18) & 63];
                buf_ += BASE64[(v >> 12) & 63];
                buf_ += BASE64[(v >> 6) & 63];
                buf_ += BASE64[v & 63];
            }
            size_t rest = b.size() - i;
            // The last group is filled with zero bits on the right: two bytes split into 6, 6 and
            // 4 + 2 bits, one byte into 6 and 2 + 4. The single byte 65 gives 16 and 16, so the
            // text is "s2:QQ".
            if (rest == 2) {
                uint32_t v = (uint32_t{b[i]} << 8) | b[i + 1];
                buf_ += BASE64[(v >> 10) & 63];
                buf_ += BASE64[(v >> 4) & 63];
                buf_ += BASE64[(v << 2) & 63];
            } else if (rest == 1) {
                uint32_t v = b[i];
                buf_ += BASE64[(v >> 2) & 63];
                buf_ += BASE64[(v << 4) & 63];
            }
            return;
        }
        case K::Instance: {
            auto instance = value.instancePtr();
            if (writtenAsNullOrRefLater(instance.get())) return;
            buf_ += 'c';
            serializeString(instance->className);
            // Entered before the fields, so a field that leads back to this instance is written as
            // a reference.
            if (useCache) cache_.push_back(instance.get());
            serializeFields(instance->fields);
            return;
        }
        case K::Enum: {
            auto e = value.enumPtr();
            if (writtenAsNullOrRefLater(e.get())) return;
            int32_t index = e->index;
            // A negative index is replaced by the constructor's position in the resolver's list;
            // if the enumeration or constructor is unknown it stays negative and the name form
            // below is used.
            if (useEnumIndex && index < 0) {
                if (auto names = TypeResolver::runtimeDefault()->resolveEnum(e->enumName)) {
                    auto it = std::find(names->begin(), names->end(), e->constructor);
                    if (it != names->end()) index = static_cast<int32_t>(it - names->begin());
                }
            }
            // Constructor Red of Color, with index 0 and no arguments, gives "jy5:Color:0:0" by
            // index and "wy5:Colory3:Red:0" by name.
            if (useEnumIndex && index >= 0) {
                buf_ += 'j';
                serializeString(e->enumName);
                buf_ += ':';
                buf_ += std::to_string(index);
            } else {
                buf_ += 'w';
                serializeString(e->enumName);
                serializeString(e->constructor);
            }
            buf_ += ':';
            buf_ += std::to_string(e->arguments.size());
            for (const Value& arg : e->arguments) serialize(arg);
            // Entered after the arguments, so an array first met among them gets a lower number
            // than the enumeration value itself.
            if (useCache) cache_.push_back(e.get());
            return;
        }
    }
    throw Error("Cannot serialize value");
}

}  // namespace runtime
