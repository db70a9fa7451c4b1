// Feeds arbitrary bytes to the save-file reader. Any crash, hang, leak or sanitizer report is a fault;
// so is a text the reader accepts that the writer refuses, writes larger than the reader's limit, or
// writes to a text that does not read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"

namespace {
class FuzzTypes : public runtime::TypeResolver {
public:
    bool resolveClass(const std::string& name) const override { return name == "game.Hero" || name == "Color"; }
    const std::vector<std::string>* resolveEnum(const std::string& name) const override {
        static const std::vector<std::string> colors{"Red", "Green", "Rgb"};
        return name == "Color" ? &colors : nullptr;
    }
};

const std::shared_ptr<const runtime::TypeResolver>& types() {
    static const std::shared_ptr<const runtime::TypeResolver> t = [] {
        auto r = std::make_shared<FuzzTypes>();
        runtime::TypeResolver::setRuntimeDefault(r);
        return r;
    }();
    return t;
}

// Limits small enough for inputs of a few kilobytes to reach every one of them (nesting, values, string
// bytes, written size), so that each run stays fast; the checks that enforce them are the same.
runtime::Unserializer::Limits limits() {
    runtime::Unserializer::Limits l;
    l.maxValues = l.maxNullRun = 1 << 16;
    l.maxStringLength = 1 << 16;
    l.maxStringBytes = 1 << 20;
    l.maxWrittenSize = 1 << 20;
    return l;
}

runtime::Value read(const std::string& text) {
    runtime::Unserializer reader(text);
    reader.setResolver(types());
    reader.setLimits(limits());
    return reader.unserialize();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    runtime::Value value;
    try {
        value = read(text);
    } catch (const runtime::Error&) {
        return 0;
    }
    // Whatever reads can be written, within the size the reader measured, and reads back the same.
    std::string written = runtime::Serializer::run(value);
    if (static_cast<int64_t>(written.size()) > limits().maxWrittenSize) std::abort();
    std::string again = runtime::Serializer::run(read(written));
    if (again != written) std::abort();
    return 0;
}
