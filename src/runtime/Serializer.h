#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Value.h"

namespace runtime {

// Writes values in the text serialisation read back by Unserializer: one prefix letter per value, strings
// URL-style encoded and numbered so that repeats are written as back-references.
class Serializer {
public:
    // Class-wide defaults of the two options; nothing in the program turns them on.
    static bool USE_CACHE;
    static bool USE_ENUM_INDEX;
    // Deeper nesting than this is refused rather than overflowing the stack (a value that contains
    // itself ends here too).
    static constexpr int kMaxDepth = 256;

    bool useCache;
    bool useEnumIndex;

    Serializer();

    // Appends the value's text; raises "Cannot serialize ..." for what cannot be written.
    void serialize(const Value& value);
    const std::string& toString() const { return buf_; }

    // A new writer writes the value and returns the text.
    static std::string run(const Value& value);

    // The base-64 alphabet of byte values ("%" and ":" are the last two characters).
    static const char* const BASE64;
    // The string encoding of "y" bodies: letters, digits and ! ' ( ) * - . _ pass, every other byte is %XX.
    static std::string encodeString(const std::string& text);
    // The length of encodeString(text).
    static size_t encodedLength(const std::string& text);
    // The body of "d": the "%.15g" form, or more digits where that form would read back as infinity.
    static std::string numberBody(double v);
    // The body of "v" for a date of that time.
    static std::string dateBody(double time);

private:
    void serializeString(const std::string& text);
    void serializeFields(const Record& record);
    bool serializeRef(const void* object);
    bool serializeDateRef(double time);
    bool writtenAsNullOrRef(const void* object);
    bool writtenAsNullOrRefLater(const void* object);
    template <class Map, class WriteKey>
    void serializeEntries(char letter, const Map& map, WriteKey writeKey);
    void serializeInner(const Value& value);

    std::string buf_;
    std::vector<const void*> cache_;
    std::unordered_map<uint64_t, size_t> dates_;  // a date's bits to its number in cache_
    std::unordered_map<std::string, int32_t> shash_;
    int32_t scount_ = 0;
    int depth_ = 0;
};

}  // namespace runtime
