// Flushing and binding a save the size of a game slot, and the text format on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Lib.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "tovrina/util/TovSave.h"

using runtime::Value;

namespace {
// A record like a game's slot: a few scalars, an inventory and a map of flags.
Value slotRecord() {
    Value r = Value::record();
    r.setField("level", int32_t{7});
    r.setField("hp", 38.5);
    r.setField("name", "Brindle");
    runtime::Array items;
    for (int i = 0; i < 200; ++i) {
        Value item = Value::record();
        item.setField("id", int32_t{i});
        // The remainder is zero for every third index, so 0, 3, 6 up to 198 become keys: 67 keys
        // and 133 potions among the 200 items.
        item.setField("kind", i % 3 ? "potion" : "key");
        item.setField("count", int32_t{i % 5});
        items.push_back(item);
    }
    r.setField("items", Value::array(items));
    Value flags = Value::stringMap();
    for (int i = 0; i < 100; ++i) (*flags.stringMapPtr())["flag" + std::to_string(i)] = Value(i % 2 == 0);
    r.setField("flags", flags);
    return r;
}

// Gives a benchmark its own data directory for as long as the object lives. Declare it before any
// save: locals are destroyed in reverse order, so the save goes first, while the directory still
// exists.
struct TempStorage {
    TempStorage() {
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/brindle-bench-XXXXXX";
        if (::mkdtemp(pattern)) root = pattern;
        ::setenv("XDG_DATA_HOME", root.c_str(), 1);
        platform::Lib::setPackage("BrindleBench", "storage", "bench.storage", "1.0");
    }
    ~TempStorage() {
        std::error_code ec;
        // The error_code overload reports a file system failure in ec; an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
};
}  // namespace

static void BM_SerializeSlot(benchmark::State& state) {
    Value r = slotRecord();
    size_t bytes = 0;
    for (auto _ : state) bytes = runtime::Serializer::run(r).size();
    // Set once after the loop as a plain counter, so it shows the size of one serialized record,
    // not a sum over iterations.
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeSlot)->Unit(benchmark::kMicrosecond);

static void BM_UnserializeSlot(benchmark::State& state) {
    std::string text = runtime::Serializer::run(slotRecord());
    for (auto _ : state) benchmark::DoNotOptimize(runtime::Unserializer::run(text));
}
BENCHMARK(BM_UnserializeSlot)->Unit(benchmark::kMicrosecond);

// A flush writes, syncs and renames: the disk's sync time dominates.
static void BM_FlushSlot(benchmark::State& state) {
    TempStorage storage;
    tovrina::util::TovSave save;
    save.bind("slot");
    save.data.setField("slot", slotRecord());
    for (auto _ : state) benchmark::DoNotOptimize(save.flush());
}
BENCHMARK(BM_FlushSlot)->Unit(benchmark::kMicrosecond);

static void BM_BindSlot(benchmark::State& state) {
    TempStorage storage;
    {
        // This scope ends the writing save before timing starts, so the loop binds with new
        // objects only.
        tovrina::util::TovSave save;
        save.bind("slot");
        save.data.setField("slot", slotRecord());
        save.flush();
    }
    for (auto _ : state) {
        // Built inside the loop, so each measured iteration includes constructing and destroying
        // the save as well as binding it.
        tovrina::util::TovSave save;
        benchmark::DoNotOptimize(save.bind("slot"));
    }
}
BENCHMARK(BM_BindSlot)->Unit(benchmark::kMicrosecond);
