/*
 * Turns one tagged text into a Value by recursive descent. Each nested value passes through
 * readValue, which guards the nesting depth, to readInner, which takes one tag byte and reads the
 * body that belongs to it, calling readValue again for contents. Strings go into scache_ and
 * containers, dates, bytes, enums and instances into cache_, in reading order; the R and r tags
 * refer to them by those positions, so the order of the pushes is part of the format. Alongside,
 * running totals of values, string bytes and output bytes are charged against the limits, and
 * marks taken from them give every cached value its own size.
 */
#include "runtime/Unserializer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/Serializer.h"

namespace runtime {

namespace {
// Gives -1 for a byte that is no hex digit; decodeString turns that into 0.
int hexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Counts the minus sign too, so -12 takes 3.
size_t digits(int64_t n) { return std::to_string(n).size(); }

// What the writer makes of a string the first time it writes it: "y", the length, ":", the text.
int64_t writtenString(const std::string& text) {
    // The 2 stands for the "y" and the ":". An encoded length of 12 gives 2 + 2 + 12 = 16 bytes.
    size_t encoded = Serializer::encodedLength(text);
    return static_cast<int64_t>(2 + digits(static_cast<int64_t>(encoded)) + encoded);
}

// The text of a value in error messages.
std::string describe(const Value& v) {
    // Containers fall to the default and are not walked, so a message stays short however large
    // the value is.
    switch (v.kind()) {
        case Value::Kind::Null: return "null";
        case Value::Kind::Bool: return v.asBool() ? "true" : "false";
        case Value::Kind::Int: return runtime::toString(v.asInt());
        case Value::Kind::Float: return runtime::toString(v.asNumber());
        case Value::Kind::String: return v.asString();
        case Value::Kind::Class: return v.classRef()->name;
        case Value::Kind::EnumType: return v.enumRef()->name;
        default: return "[object]";
    }
}

// A key under which identical object-map keys meet: containers by address, scalars by value.
std::string identityKey(const Value& v) {
    using K = Value::Kind;
    char buffer[32];
    auto address = [&](const void* p) {
        std::snprintf(buffer, sizeof buffer, "@%p", p);
        return std::string(buffer);
    };
    // Two arrays with equal contents stay separate keys, while an array and a back-reference to it
    // share one address and meet.
    switch (v.kind()) {
        case K::Array: return address(v.arrayPtr().get());
        case K::Record: return address(v.recordPtr().get());
        case K::StringMap: return address(v.stringMapPtr().get());
        case K::IntMap: return address(v.intMapPtr().get());
        case K::ObjectMap: return address(v.objectMapPtr().get());
        case K::Bytes: return address(v.bytesPtr().get());
        case K::Enum: return address(v.enumPtr().get());
        case K::Instance: return address(v.instancePtr().get());
        case K::List: return address(v.listPtr().get());
        case K::Int:
        // Both number kinds go through asNumber, so the integer 1 and the float 1.0 are the same
        // key.
        case K::Float: return "n" + runtime::toString(v.asNumber());
        case K::Date: return "v" + runtime::toString(v.date()->time);
        // The kind in front keeps the string "true" apart from the boolean true, which describe
        // renders alike.
        default: return std::to_string(static_cast<int>(v.kind())) + ":" + describe(v);
    }
}

// Reads the fields into a fresh list, merging repeated names (the last value wins, the first place stays),
// without the quadratic cost of looking each name up in the record.
class FieldCollector {
public:
    void set(std::string name, Value value) {
        // The size taken here is the position a new field is about to get. For a repeated name
        // emplace changes nothing and the iterator leads to the first place: a=1, b=2, a=3 ends as
        // a=3, b=2. The name is copied into the index, so it can still be moved into the list
        // below.
        auto [it, inserted] = index_.emplace(name, fields_.size());
        if (inserted) fields_.emplace_back(std::move(name), std::move(value));
        else fields_[it->second].second = std::move(value);
    }
    // The names are distinct because of index_, which is what assignDistinct requires without
    // checking it. The collector gives its fields away and is not meant to be filled again.
    void moveInto(Record& record) { record.assignDistinct(std::move(fields_)); }
    size_t size() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, Value>> fields_;
    // Maps a name to its position in fields_; positions stay valid because fields are only
    // appended.
    std::unordered_map<std::string, size_t> index_;
};

// Built once, on the first call, and shared by all readers afterwards. Bytes outside the alphabet
// keep -1, which the decoder tells apart from the code 0 of a real character.
const int8_t* base64Table() {
    struct Table {
        int8_t codes[256];
        Table() {
            for (int i = 0; i < 256; ++i) codes[i] = -1;
            for (int i = 0; i < 64; ++i)
                codes[static_cast<unsigned char>(Serializer::BASE64[i])] = static_cast<int8_t>(i);
        }
    };
    static const Table table;
    return table.codes;
}
}  // namespace

// The default resolver is fetched here, so installing another default later does not change the
// one this reader holds.
Unserializer::Unserializer(std::string text) : buf_(std::move(text)), resolver_(TypeResolver::runtimeDefault()) {}

// Null is replaced at once, because readInner calls the resolver without a null check.
void Unserializer::setResolver(std::shared_ptr<const TypeResolver> resolver) {
    resolver_ = resolver ? std::move(resolver) : TypeResolver::none();
}

// Stops after the first value; text behind it is not looked at.
Value Unserializer::run(const std::string& text) {
    Unserializer reader(text);
    return reader.unserialize();
}

// Repeated calls go on from where the last value ended, with the same caches and totals. A
// reference can therefore reach a value of an earlier call, and the limits apply to all calls
// together.
Value Unserializer::unserialize() { return readValue(); }

// Each input byte yields at most one output byte, so reserving the input length is enough.
std::string Unserializer::decodeString(const char* data, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < length) {
            // A "%" with fewer than two bytes after it is kept as it is. With two, a digit that is
            // not hexadecimal counts as 0: "%4G" becomes 4 * 16 + 0 = 64, the character "@".
            int high = hexDigit(static_cast<unsigned char>(data[i + 1]));
            int low = hexDigit(static_cast<unsigned char>(data[i + 2]));
            int byte = (high < 0 ? 0 : high) * 16 + (low < 0 ? 0 : low);
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Reads an optional minus and the digits after it, and stops in front of the first other byte,
// which the caller checks. With no digits the result is 0, so an absent number is not an error
// here. A minus counts only in first place: "12-3" gives 12 and leaves "-3".
int32_t Unserializer::readDigits() {
    uint32_t k = 0;
    bool negative = false;
    size_t first = pos_;
    while (pos_ < buf_.size()) {
        int c = peek();
        if (c == '-') {
            if (pos_ != first) break;
            negative = true;
            ++pos_;
            continue;
        }
        if (c < '0' || c > '9') break;
        k = k * 10u + static_cast<uint32_t>(c - '0');  // 32-bit wrap-around, as the format's integers
        ++pos_;
    }
    // Negating the unsigned value avoids signed overflow: "-2147483648" comes out as the smallest
    // int32_t.
    if (negative) k = 0u - k;
    return static_cast<int32_t>(k);
}

// First takes the whole run of number-like bytes, then parses its start. The range from "+" to "9"
// also covers the comma, the minus, the point and the slash, so the position moves past the
// complete run even when the number ends earlier in it: "1-2" is consumed whole and gives 1.
double Unserializer::readFloat() {
    size_t start = pos_;
    while (pos_ < buf_.size()) {
        int c = peek();
        if ((c >= '+' && c <= '9') || c == 'e' || c == 'E') ++pos_;
        else break;
    }
    const char* first = buf_.data() + start;
    const char* last = buf_.data() + pos_;
    bool negative = false;
    // The sign is handled by hand because from_chars does not accept a leading plus. Applying it
    // at the end also keeps the sign of "-0".
    if (first < last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // A second sign after the first forms no number.
    if (first < last && (*first == '+' || *first == '-')) return std::nan("");
    double v = 0;
    auto result = std::from_chars(first, last, v, std::chars_format::general);
    // An empty run ends here as well, so a missing number reads as NaN rather than raising an
    // error.
    if (result.ec == std::errc::invalid_argument) return std::nan("");
    // An out-of-range exponent leaves v untouched; take the limit it tends to.
    if (result.ec == std::errc::result_out_of_range) {
        // strtod needs a terminated string, hence the copy of the matched part. "1e999" becomes
        // infinity and "1e-999" becomes 0.
        std::string part(first, result.ptr);
        v = std::strtod(part.c_str(), nullptr);
    }
    return negative ? -v : v;
}

// Charges the totals first and then compares, so a total exactly at its limit still passes.
// Callers that grow memory by a count from the text must call this before they allocate.
void Unserializer::produced(int64_t values, int64_t written) {
    values_ += values;
    written_ += written;
    if (values_ > limits_.maxValues || written_ > limits_.maxWrittenSize) throw Error("Value too large");
}

// Kept apart from the written size, since "R0" is two bytes of text but copies a whole string.
// With a limit of 64 MiB, a string of 1 MiB may appear 64 times, repeats included; the next one
// throws.
void Unserializer::countStringBytes(int64_t amount) {
    stringBytes_ += amount;
    if (stringBytes_ > limits_.maxStringBytes) throw Error("Value too large");
}

// Starts measuring a value at the current level.
Unserializer::Mark Unserializer::mark() {
    // Saves the outer deepest level and restarts it at the current one, so that the height found
    // later belongs to this value alone. Each mark has to be followed by measure, innermost first,
    // to give the outer level back.
    Mark m{values_, written_, stringBytes_, depth_, deepest_};
    deepest_ = depth_;
    return m;
}

// What the value read since the mark amounts to.
void Unserializer::measure(Cached& entry, const Mark& from) {
    entry.mark = from;
    entry.weight = values_ - from.values;
    entry.written = written_ - from.written;
    entry.stringBytes = stringBytes_ - from.stringBytes;
    // A value at level 3 whose contents reached level 5 has a height of 5 - 3 + 1 = 3.
    entry.height = deepest_ - from.level + 1;
    // Hands the depth back to the enclosing value, which must see the deeper of its earlier
    // contents and this one.
    deepest_ = std::max(deepest_, from.deepest);
}

// A container enters the cache when its reading starts (open: not yet a target for references).
size_t Unserializer::openCache(const Value& value, int64_t written, const Mark& from) {
    // The slot is taken before the contents are read, so an outer container has a lower number
    // than those inside it. The mark precedes the charge made here, so the container's own value
    // and bytes are part of its weight. An index is returned because nested values push to cache_
    // and may move its entries.
    Cached entry;
    entry.value = value;
    entry.open = true;
    entry.mark = from;
    produced(1, written);
    cache_.push_back(std::move(entry));
    return cache_.size() - 1;
}

// To be called once the contents are complete; from then on references to the slot are accepted
// and find its final sizes.
void Unserializer::closeCache(size_t index) {
    Cached& entry = cache_[index];
    entry.open = false;
    measure(entry, entry.mark);
}

// For values that get their number only when they are complete. Containers among an enum's
// arguments thus come before the enum itself.
void Unserializer::addClosed(const Value& value, const Mark& from) {
    Cached entry;
    entry.value = value;
    measure(entry, from);
    cache_.push_back(std::move(entry));
}

// Reads name and value pairs up to "g", for records and for instances. Names are ordinary values,
// so a repeated name may come as an "R" reference. The record stays empty until the end, when all
// fields are handed over together.
void Unserializer::readFields(Record& record) {
    FieldCollector fields;
    while (true) {
        if (pos_ >= buf_.size()) throw Error("Invalid object");
        if (peek() == 'g') {
            ++pos_;
            break;
        }
        Value name = readValue();
        if (!name.isString()) throw Error("Invalid object key");
        Value value = readValue();
        fields.set(name.asString(), std::move(value));
    }
    fields.moveInto(record);
}

// Expects ":", the count and then that many values. A count of 0 or below reads none.
Array Unserializer::readEnumArguments() {
    if (next() != ':') throw Error("Invalid enum format");
    int32_t count = readDigits();
    Array arguments;
    // Every value takes at least one byte, so the text bounds the count.
    for (int32_t i = 0; i < count; ++i) arguments.push_back(readValue());
    return arguments;
}

Value Unserializer::readValue() {
    // The outermost value is level 1, so a limit of 256 admits levels 1 to 256. The check comes
    // before the increment and the guard, so a refusal leaves depth_ unchanged.
    if (depth_ >= limits_.maxDepth) throw Error("Nesting too deep");
    ++depth_;
    deepest_ = std::max(deepest_, depth_);
    // Lowers the level on return and also when an error passes through.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{depth_};
    return readInner();
}

Value Unserializer::readInner() {
    // At the end of the text this yields 0, which matches no tag and reaches the error in the
    // default case. The loops below that stop at "h" rely on this to end on truncated text.
    int c = next();
    switch (c) {
        case 'n': produced(1, 1); return Value();
        case 't': produced(1, 1); return Value(true);
        case 'f': produced(1, 1); return Value(false);
        case 'z': produced(1, 1); return Value(int32_t{0});
        case 'i': {
            // The output size is the tag and the number: -12 counts 1 + 3 = 4 bytes.
            int32_t v = readDigits();
            produced(1, static_cast<int64_t>(1 + digits(v)));
            return Value(v);
        }
        case 'd': {
            double v = readFloat();
            // A result that is not finite counts as one byte, the length of the tags k, m and p.
            produced(1, std::isfinite(v) ? static_cast<int64_t>(1 + Serializer::numberBody(v).size()) : 1);
            return Value(v);
        }
        case 'k': produced(1, 1); return Value(std::nan(""));
        case 'm': produced(1, 1); return Value(-std::numeric_limits<double>::infinity());
        case 'p': produced(1, 1); return Value(std::numeric_limits<double>::infinity());
        case 'y': {
            int32_t n = readDigits();
            // The colon is tested first, because next() moves the position that the remaining
            // length depends on. It may move one past the end, and the min keeps the unsigned
            // subtraction from wrapping. The length counts encoded bytes: "y3:a+b" is the text "a
            // b".
            if (next() != ':' || n < 0 || buf_.size() - std::min(pos_, buf_.size()) < static_cast<size_t>(n) ||
                n > limits_.maxStringLength)
                throw Error("Invalid string length");
            std::string text = decodeString(buf_.data() + pos_, static_cast<size_t>(n));
            pos_ += static_cast<size_t>(n);
            // The writer encodes every byte it does not pass through as three: that length must fit too.
            if (static_cast<int64_t>(Serializer::encodedLength(text)) > limits_.maxStringLength)
                throw Error("Invalid string length");
            produced(1, writtenString(text));
            countStringBytes(static_cast<int64_t>(text.size()));
            // The decoded text is kept under the next string number. These numbers are independent
            // of those of cache_.
            scache_.push_back(text);
            return Value(std::move(text));
        }
        case 'R': {
            int32_t n = readDigits();
            // Only strings already read have a number, so a forward reference is refused.
            if (n < 0 || static_cast<size_t>(n) >= scache_.size()) throw Error("Invalid string reference");
            produced(1, static_cast<int64_t>(1 + digits(n)));
            countStringBytes(static_cast<int64_t>(scache_[static_cast<size_t>(n)].size()));
            return Value(scache_[static_cast<size_t>(n)]);
        }
        case 'r': {
            int32_t n = readDigits();
            // A reference to a value still being read would make it contain itself: refused like a bad number.
            if (n < 0 || static_cast<size_t>(n) >= cache_.size() || cache_[static_cast<size_t>(n)].open)
                throw Error("Invalid reference");
            const Cached& target = cache_[static_cast<size_t>(n)];
            // The writer writes the value out here in full, as deep as it reaches from this level.
            int reaches = depth_ + target.height - 1;
            if (reaches > limits_.maxDepth) throw Error("Nesting too deep");
            deepest_ = std::max(deepest_, reaches);
            // Charging the full weight stops short texts from standing for huge values: arrays
            // that each hold two references to the one before weigh 1, 3, 7, 15 and so on. The
            // value returned shares the container with its first occurrence, so no contents are
            // copied.
            produced(target.weight, target.written);
            countStringBytes(target.stringBytes);
            return target.value;
        }
        // The 2 charged here and for the containers below is the opening tag and the closing byte.
        case 'o': {
            Value record = Value::record();
            size_t slot = openCache(record, 2);
            readFields(*record.recordPtr());
            closeCache(slot);
            return record;
        }
        case 'a': {
            Value array = Value::array();
            size_t slot = openCache(array, 2);
            Array& items = *array.arrayPtr();
            while (true) {
                int b = peek();
                if (b == 'h') {
                    ++pos_;
                    break;
                }
                if (b == 'u') {
                    ++pos_;
                    int32_t n = readDigits();
                    // A run is checked and charged before the resize, so the text cannot make the
                    // array grow beyond the budget. "u5" counts five values but only two bytes,
                    // and a run of 0 or below adds nothing.
                    if (n > limits_.maxNullRun) throw Error("Invalid null run");
                    if (n > 0) {
                        produced(n, static_cast<int64_t>(1 + digits(n)));
                        items.resize(items.size() + static_cast<size_t>(n));
                    }
                } else {
                    items.push_back(readValue());
                }
            }
            closeCache(slot);
            return array;
        }
        // Unlike an array, a list knows no null runs: a "u" here goes to readValue and is refused
        // as an invalid char.
        case 'l': {
            Value list = Value::list();
            size_t slot = openCache(list, 2);
            Array& items = list.listPtr()->items;
            while (peek() != 'h') items.push_back(readValue());
            ++pos_;
            closeCache(slot);
            return list;
        }
        case 'b': {
            Value map = Value::stringMap();
            size_t slot = openCache(map, 2);
            StringMap& entries = *map.stringMapPtr();
            while (peek() != 'h') {
                Value key = readValue();
                if (!key.isString()) throw Error("Invalid object key");
                Value value = readValue();
                // A repeated key keeps one entry, with the last value.
                entries[key.asString()] = std::move(value);
            }
            ++pos_;
            closeCache(slot);
            return map;
        }
        case 'M': {
            Value map = Value::objectMap();
            size_t slot = openCache(map, 2);
            ObjectMap& entries = *map.objectMapPtr();
            // Finds a repeated key without comparing it to all entries. On a repeat the first key
            // and its place stay and the value is replaced, so the keys 1 and 1.0 leave one entry
            // holding the later value.
            std::unordered_map<std::string, size_t> index;
            while (peek() != 'h') {
                Value key = readValue();
                Value value = readValue();
                auto [it, inserted] = index.emplace(identityKey(key), entries.size());
                if (inserted) entries.emplace_back(std::move(key), std::move(value));
                else entries[it->second].second = std::move(value);
            }
            ++pos_;
            closeCache(slot);
            return map;
        }
        case 'q': {
            Value map = Value::intMap();
            size_t slot = openCache(map, 2);
            IntMap& entries = *map.intMapPtr();
            int b = next();
            while (b == ':') {
                int32_t key = readDigits();
                // Keys are no values of their own, so only the bytes of the ":" and the number are
                // charged: ":-5" counts 3.
                produced(0, static_cast<int64_t>(1 + digits(key)));
                entries[key] = readValue();
                b = next();
            }
            // The loop ends on any byte but ":", the end of the text included, so the closing "h"
            // has to be confirmed.
            if (b != 'h') throw Error("Invalid IntMap format");
            closeCache(slot);
            return map;
        }
        case 'v': {
            Mark from = mark();
            Date date;
            // Two forms share this tag: a date and time of 19 characters, or a number of
            // milliseconds. Four digits followed by "-" select the first. The test checks its
            // bounds, so it may look past the end.
            auto isDigit = [&](size_t at) { return at < buf_.size() && buf_[at] >= '0' && buf_[at] <= '9'; };
            if (isDigit(pos_) && isDigit(pos_ + 1) && isDigit(pos_ + 2) && isDigit(pos_ + 3) &&
                pos_ + 4 < buf_.size() && buf_[pos_ + 4] == '-') {
                std::string text = buf_.substr(pos_, 19);
                pos_ += 19;
                std::tm tm{};
                int consumed = 0;
                // sscanf does not count %n in its result, so six fields is the full match. The
                // consumed length must also be 19, which refuses text whose fields end early.
                if (text.size() != 19 ||
                    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                                &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
                    consumed != 19)
                    throw Error("Invalid date format : " + text);
                // The tm structure counts years from 1900 and months from 0, so 2024-03 becomes
                // 124 and 2. With -1 mktime decides on daylight saving itself; it takes the fields
                // as local time and gives seconds, scaled here to milliseconds.
                tm.tm_year -= 1900;
                tm.tm_mon -= 1;
                tm.tm_isdst = -1;
                date.time = static_cast<double>(std::mktime(&tm)) * 1000.0;
            } else {
                date.time = readFloat();
            }
            produced(1, static_cast<int64_t>(1 + Serializer::dateBody(date.time).size()));
            Value value(date);
            addClosed(value, from);
            return value;
        }
        case 's': {
            Mark from = mark();
            int32_t n = readDigits();
            if (next() != ':' || n < 0 || buf_.size() - std::min(pos_, buf_.size()) < static_cast<size_t>(n) ||
                n > limits_.maxStringLength)
                throw Error("Invalid bytes length");
            const int8_t* table = base64Table();
            // Characters outside the alphabet count as zero bits instead of raising an error. The
            // length check above keeps the index inside the text.
            auto at = [&](size_t i) {
                int8_t v = table[static_cast<unsigned char>(buf_[pos_ + i])];
                return static_cast<uint32_t>(v < 0 ? 0 : v);
            };
            size_t chars = static_cast<size_t>(n);
            size_t rest = chars % 4;
            Bytes bytes;
            // Four characters make three bytes; a rest of two makes one more and a rest of three
            // two more. Ten characters give 2 * 3 + 1 = 7 bytes. A single character left over
            // holds too few bits for a byte and is dropped.
            bytes.reserve(chars / 4 * 3 + (rest >= 2 ? rest - 1 : 0));
            size_t i = 0;
            for (; i + 4 <= chars; i += 4) {
                uint32_t v = (at(i) << 18) | (at(i + 1) << 12) | (at(i + 2) << 6) | at(i + 3);
                bytes.push_back(static_cast<uint8_t>(v >> 16));
                bytes.push_back(static_cast<uint8_t>(v >> 8));
                bytes.push_back(static_cast<uint8_t>(v));
            }
            if (rest >= 2) {
                uint32_t v = (at(i) << 18) | (at(i + 1) << 12) | (rest == 3 ? at(i + 2) << 6 : 0);
                bytes.push_back(static_cast<uint8_t>(v >> 16));
                if (rest == 3) bytes.push_back(static_cast<uint8_t>(v >> 8));
            }
            pos_ += chars;
            // Rounds the bits up to whole characters without padding: 7 bytes are 56 bits, and (56
            // + 5) / 6 = 10 characters. With the tag, the colon and the two digits of the length
            // that makes 14 bytes.
            auto written = static_cast<int64_t>((bytes.size() * 8 + 5) / 6);
            produced(1, 2 + static_cast<int64_t>(digits(written)) + written);
            Value value = Value::bytes(std::move(bytes));
            addClosed(value, from);
            return value;
        }
        case 'c':
        case 'C': {
            // Marked before the name is read, so that a back-reference to the instance also counts
            // the name, although the slot is only taken after it.
            Mark from = mark();
            Value name = readValue();
            // The name is checked before the instance exists; a refused class creates nothing.
            if (!name.isString() || !resolver_->resolveClass(name.asString()))
                throw Error("Class not found " + describe(name));
            auto instance = std::make_shared<Instance>();
            instance->className = name.asString();
            Value value(instance);
            size_t slot = openCache(value, 2, from);
            if (c == 'c') {
                readFields(instance->fields);
            } else {
                // No class here has a reading hook of its own: its custom data is empty.
                if (next() != 'g') throw Error("Invalid custom data");
            }
            closeCache(slot);
            return value;
        }
        case 'w':
        case 'j': {
            Mark from = mark();
            // Both forms start with the enum name. After it, "w" carries the constructor as a
            // string and "j" as an index into the resolver's list.
            Value name = readValue();
            const std::vector<std::string>* constructors =
                name.isString() ? resolver_->resolveEnum(name.asString()) : nullptr;
            if (!constructors) throw Error("Enum not found " + describe(name));
            auto e = std::make_shared<EnumValue>();
            e->enumName = name.asString();
            if (c == 'w') {
                Value constructor = readValue();
                if (!constructor.isString()) throw Error("Invalid enum format");
                bool known = false;
                for (auto& each : *constructors) known = known || each == constructor.asString();
                if (!known) throw Error("No such constructor " + constructor.asString());
                e->constructor = constructor.asString();
            } else {
                ++pos_;
                int32_t index = readDigits();
                if (index < 0 || static_cast<size_t>(index) >= constructors->size())
                    throw Error("Unknown enum index " + e->enumName + "@" + std::to_string(index));
                e->index = index;
                e->constructor = (*constructors)[static_cast<size_t>(index)];
                // The writer names the constructor: a string value more, as the name form reads it.
                produced(1, writtenString(e->constructor));
                // This string is charged but not added to scache_, so it takes no number that an
                // "R" could use.
                countStringBytes(static_cast<int64_t>(e->constructor.size()));
            }
            e->arguments = readEnumArguments();
            // The tag, the colon and the count of the arguments: two arguments make 3 bytes. The
            // names and the arguments have been charged on their own.
            produced(1, static_cast<int64_t>(2 + digits(static_cast<int64_t>(e->arguments.size()))));
            Value value(e);
            addClosed(value, from);
            return value;
        }
        // Yields the type itself as a value, not an instance of it. It takes no slot in cache_,
        // and the one byte charged is the tag, since readValue has charged the name.
        case 'A':
        case 'B': {
            Value name = readValue();
            bool isClass = c == 'A';
            bool found = name.isString() && (isClass ? resolver_->resolveClass(name.asString())
                                                     : resolver_->resolveEnum(name.asString()) != nullptr);
            if (!found) throw Error((isClass ? "Class not found " : "Enum not found ") + describe(name));
            produced(1, 1);
            return isClass ? Value(ClassRef{name.asString()}) : Value(EnumRef{name.asString()});
        }
        // An error carried in the text: its value is read and thrown as the message, so this tag
        // never returns a value.
        case 'x': {
            Value error = readValue();
            throw Error(describe(error));
        }
        default: {
            // Past the end of the text the byte read is 0, and the message shows it as it is.
            --pos_;
            throw Error("Invalid char " + std::string(1, static_cast<char>(c)) + " at position " +
                        std::to_string(pos_));
        }
    }
}

}  // namespace runtime
