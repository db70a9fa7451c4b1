#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/TypeResolver.h"
#include "runtime/Value.h"

namespace runtime {

// Reads one value from the text serialisation. The text is untrusted: every fault raises runtime::Error
// (never a crash), only classes and enumerations the resolver admits are created, and the limits below
// bound the stack and the memory any text can make the reader use.
class Unserializer {
public:
    // The limits measure the value as the writer will produce it, so that whatever reads here can be
    // written back: a back-reference counts the whole value it stands for (the writer writes it out in
    // full each time) and nests it as deep as it reaches.
    struct Limits {
        int maxDepth = 256;                  // levels of nesting, as the writer counts them
        int64_t maxStringLength = 16 << 20;  // bytes of one string or base-64 body, as written
        // Nulls of one "u" run. As large as the value budget: the writer merges neighbouring runs, so
        // anything read within the budget writes back to a text that reads again.
        int64_t maxNullRun = 1 << 22;
        int64_t maxValues = 1 << 22;        // values produced, null runs and back-references counted whole
        int64_t maxStringBytes = 64 << 20;  // bytes of all strings produced, repeats included
        int64_t maxWrittenSize = 64 << 20;  // bytes of the text the writer will make of the value
    };

    explicit Unserializer(std::string text);

    // A null resolver finds nothing.
    void setResolver(std::shared_ptr<const TypeResolver> resolver);
    void setLimits(const Limits& limits) { limits_ = limits; }

    // Reads the next value from the current position.
    Value unserialize();

    // A new reader with the run-time resolver reads one value from the text.
    static Value run(const std::string& text);

    // The string decoding of "y" bodies ("+" is a space, %XX a byte); never fails.
    static std::string decodeString(const char* data, size_t length);

private:
    // Where the reading of a value began, to measure it once read.
    struct Mark {
        int64_t values = 0;
        int64_t written = 0;
        int64_t stringBytes = 0;
        int level = 0;
        int deepest = 0;
    };
    struct Cached {
        Value value;
        int64_t weight = 1;       // values it stands for, its contents included
        int64_t written = 0;      // bytes the writer makes of it, its contents included
        int64_t stringBytes = 0;  // bytes of the strings in it
        int height = 1;           // levels of nesting it takes, itself included
        bool open = false;        // still being read: a reference to it would make a cycle
        Mark mark;
    };

    Value readValue();
    Value readInner();
    int32_t readDigits();
    double readFloat();
    int peek() const { return pos_ < buf_.size() ? static_cast<unsigned char>(buf_[pos_]) : 0; }
    int next() {
        int c = peek();
        ++pos_;
        return c;
    }
    void readFields(Record& record);
    Array readEnumArguments();
    void produced(int64_t values, int64_t written);
    void countStringBytes(int64_t amount);
    Mark mark();
    void measure(Cached& entry, const Mark& from);
    size_t openCache(const Value& value, int64_t written, const Mark& from);
    size_t openCache(const Value& value, int64_t written) { return openCache(value, written, mark()); }
    void closeCache(size_t index);
    void addClosed(const Value& value, const Mark& from);

    std::string buf_;
    size_t pos_ = 0;
    std::vector<Cached> cache_;
    std::vector<std::string> scache_;
    std::shared_ptr<const TypeResolver> resolver_;
    Limits limits_;
    int depth_ = 0;
    int deepest_ = 0;  // the deepest level reached since the innermost open mark
    int64_t values_ = 0;
    int64_t written_ = 0;
    int64_t stringBytes_ = 0;
};

}  // namespace runtime
