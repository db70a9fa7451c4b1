// The whole save path over arbitrary stored files: the bytes become a save's file, the save is bound,
// flushed and bound again. Binding never fails on a readable folder; whatever it reads can be flushed;
// and the second binding reads what the first one read.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Serializer.h"
#include "runtime/Trace.h"
#include "runtime/TypeResolver.h"
#include "tovrina/util/TovSave.h"

namespace {
struct Hero {};

// A data folder of its own for the whole run, removed when the run ends.
struct DataFolder {
    std::string path;
    DataFolder() {
        // In memory where there is such a folder: the flushes sync every file, which a disk makes slow.
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::vector<char> pattern(base.begin(), base.end());
        for (char c : std::string("/brindle-save-fuzz-XXXXXX")) pattern.push_back(c);
        pattern.push_back('\0');
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern.data();
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The save's file, and a few types a stored file may name.
const std::string& slotFile() {
    static const DataFolder data;
    static const std::string file = [] {
        ::setenv("XDG_DATA_HOME", data.path.c_str(), 1);
        platform::Lib::setPackage("BrindleFuzz", "save", "fuzz.save", "1.0");
        runtime::ClassRegistry::add<Hero>("game.Hero");
        runtime::TypeResolver::addEnum("Color", {"Red", "Green", "Rgb"});
        runtime::setTraceSink([](const std::string&) {});
        std::string folder = platform::Lib::storageFolder();
        std::filesystem::create_directories(folder);
        return folder + "slot.sol";
    }();
    return file;
}

std::string text(const runtime::Value& v) { return runtime::Serializer::run(v); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(slotFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tovrina::util::TovSave first;
    if (!first.bind("slot")) std::abort();
    std::string read = text(first.data);
    if (!first.flush()) std::abort();  // whatever loads can be written back
    tovrina::util::TovSave second;
    if (!second.bind("slot")) std::abort();
    if (text(second.data) != read) std::abort();
    return 0;
}
