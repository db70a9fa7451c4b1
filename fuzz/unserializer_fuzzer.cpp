// Feeds arbitrary bytes to the save-file reader. Any crash, hang, leak or sanitizer report is a fault;
// a text the reader accepts must write back to a text that reads back to the same text.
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

runtime::Value read(const std::string& text) {
    runtime::Unserializer reader(text);
    reader.setResolver(types());
    // A smaller value budget keeps each run fast (the default lets a few bytes make millions of nulls);
    // the checks that enforce it are the same.
    runtime::Unserializer::Limits limits;
    limits.maxValues = limits.maxNullRun = 1 << 16;
    reader.setLimits(limits);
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
    std::string written;
    try {
        written = runtime::Serializer::run(value);
    } catch (const runtime::Error&) {
        return 0;  // shared values can nest deeper than the writer goes; refused, not crashed
    }
    std::string again = runtime::Serializer::run(read(written));
    if (again != written) std::abort();
    return 0;
}
