#include <gtest/gtest.h>
#include <signal.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/Lib.h"
#include "platform/errors/Error.h"
#include "platform/os/StorageFolder.h"
#include "platform/storage/SharedObject.h"
#include "runtime/Serializer.h"
#include "runtime/Trace.h"
#include "runtime/Unserializer.h"
#include "e2e/DiskFull.h"
#include "support/TempDataFolder.h"
#include "tovrina/util/TovSave.h"

namespace fs = std::filesystem;
using platform::storage::SharedObject;
using runtime::Value;
using tovrina::util::TovSave;

namespace {

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Lib::setPackage("BrindleTest", "storage", "test.storage", "1.0");
        runtime::setTraceSink([this](const std::string& line) { traced_.push_back(line); });
    }
    void TearDown() override { runtime::setTraceSink(nullptr); }

    std::string folder() const { return root_ + "/BrindleTest/storage/"; }
    std::string file(const std::string& name) const { return folder() + name + ".sol"; }
    void store(const std::string& name, const std::string& text) {
        fs::create_directories(folder());
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string stored(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempDataFolder data_;
    const std::string root_ = data_.path();
    std::vector<std::string> traced_;
};

Value record(std::initializer_list<std::pair<const char*, Value>> fields) {
    Value r = Value::record();
    for (auto& [k, v] : fields) r.setField(k, v);
    return r;
}

}  // namespace

TEST_F(SaveTest, FirstBindIsEmptyAndFlushWritesTheExactText) {
    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    EXPECT_EQ(*save.name, "slot");
    EXPECT_TRUE(save.data.isRecord());
    EXPECT_EQ(save.data.length(), 0u);
    EXPECT_FALSE(fs::exists(file("slot")));

    save.data.setField("mute", false);
    save.data.setField("volume", 0.5);
    bool called = false, result = false;
    EXPECT_TRUE(save.flush(0, [&](bool ok) { called = true, result = ok; }));
    EXPECT_TRUE(called && result);
    EXPECT_EQ(stored("slot"), "oy4:mutefy6:volumed0.5g");

    // No temporary file is left behind by a successful write.
    int entries = 0;
    for (auto& entry : fs::directory_iterator(folder())) entries += entry.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST_F(SaveTest, ARecordFlushedByOneProcessIsReadByTheNext) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TovSave save;
        bool ok = save.bind("slot");
        save.data.setField("level", int32_t{3});
        save.data.setField("name", "Brin dle:+");
        save.data.setField("items", Value::array({Value(), Value(1.5), Value("x")}));
        ok = ok && save.flush();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    EXPECT_TRUE(save.data.equals(record({{"level", Value(int32_t{3})},
                                         {"name", Value("Brin dle:+")},
                                         {"items", Value::array({Value(), Value(1.5), Value("x")})}})));
}

TEST_F(SaveTest, DamagedFileGivesTheEmptyRecordAndTheDiagnostic) {
    const std::string damaged[] = {"garbage",
                                   "oy4:mute",
                                   "oy4:mutef",
                                   std::string(5000, 'a'),
                                   "au99999999h",
                                   "cy14:game.Unknowng",
                                   std::string("o\0\xFF", 3)};
    for (auto& text : damaged) {
        store("slot", text);
        traced_.clear();
        TovSave save;
        ASSERT_TRUE(save.bind("slot")) << text;
        EXPECT_TRUE(save.data.isRecord());
        EXPECT_EQ(save.data.length(), 0u);
        ASSERT_EQ(traced_.size(), 1u);
        const std::string suffix = ": Could not unserialize SharedObject: slot";
        EXPECT_EQ(traced_[0].substr(0, traced_[0].find(':')), "SharedObject.cpp");
        EXPECT_EQ(traced_[0].substr(traced_[0].size() - suffix.size()), suffix);
        EXPECT_EQ(stored("slot"), text);  // the bad file stays until the next flush
    }
    // Texts that read within the limits but would make the next flush fail: shared containers that the
    // writer nests deeper than it accepts, and thousands of references to one large byte string (each
    // written out in full). They are refused when read, so whatever loads can be flushed again.
    auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), 'a') + inner + std::string(static_cast<size_t>(depth), 'h');
    };
    std::string references = "oy1:ks" + std::to_string(1 << 20) + ":" + std::string(1 << 20, 'A') + "y1:ra";
    for (int i = 0; i < 4000; ++i) references += "r1";
    references += "hg";
    for (const std::string& text : {"oy1:aa" + nested(200, "z") + "hy1:b" + nested(100, "r2") + "g", references}) {
        store("slot", text);
        traced_.clear();
        TovSave save;
        ASSERT_TRUE(save.bind("slot"));
        EXPECT_EQ(save.data.length(), 0u);
        EXPECT_EQ(traced_.size(), 1u);
        EXPECT_TRUE(save.flush());
        EXPECT_EQ(stored("slot"), "og");
    }
    // A valid value that is not a record becomes the data as it is.
    store("slot", "i5");
    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    EXPECT_EQ(save.data.asInt(), 5);
}

// A few hundred bytes of back-references that double at each step stand for megabytes once written
// out, as every flush writes them. A stored record may stand for at most kMaxValues values (and
// kMaxFileSize bytes of text): one within reads, flushes and reads back the same; one past is damaged.
TEST_F(SaveTest, AFileOfDoublingReferencesIsReadOnlyWithinTheRecordBound) {
    // An array holding [z, z] and each step's array of two references to the step before.
    auto doubling = [](int steps) {
        std::string text = "aazzh";
        for (int i = 1; i < steps; ++i) text += "ar" + std::to_string(i) + "r" + std::to_string(i) + "h";
        return text + "h";
    };
    struct Case {
        int steps;
        bool reads;
    };
    for (const Case& c : {Case{13, true}, Case{14, false}, Case{20, false}}) {
        const std::string text = doubling(c.steps);
        store("slot", text);
        traced_.clear();
        TovSave save;
        ASSERT_TRUE(save.bind("slot"));
        if (!c.reads) {
            EXPECT_TRUE(save.data.isRecord()) << c.steps;
            EXPECT_EQ(save.data.length(), 0u) << c.steps;
            EXPECT_EQ(traced_.size(), 1u) << c.steps;
            EXPECT_TRUE(save.flush());
            EXPECT_EQ(stored("slot"), "og");
            continue;
        }
        const std::string written = runtime::Serializer::run(save.data);
        EXPECT_EQ(save.data.length(), static_cast<size_t>(c.steps));
        EXPECT_LE(static_cast<int64_t>(written.size()), SharedObject::kMaxFileSize);
        EXPECT_TRUE(save.flush());
        EXPECT_EQ(stored("slot"), written);
        TovSave again;
        ASSERT_TRUE(again.bind("slot"));
        EXPECT_EQ(runtime::Serializer::run(again.data), written);
    }
}

TEST_F(SaveTest, UnboundFlushCloseAndEraseDoNothing) {
    TovSave save;
    bool called = false;
    EXPECT_FALSE(save.flush(0, [&](bool) { called = true; }));
    EXPECT_FALSE(save.close(0, [&](bool) { called = true; }));
    EXPECT_FALSE(save.erase());
    EXPECT_FALSE(called);
    EXPECT_FALSE(save.checkBinding());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(SaveTest, CloseCallsBackWhileBoundThenUnbinds) {
    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("a", int32_t{1});
    bool sawBound = false;
    EXPECT_TRUE(save.close(0, [&](bool ok) { sawBound = ok && save.name && save.data.isRecord(); }));
    EXPECT_TRUE(sawBound);
    EXPECT_FALSE(save.checkBinding());
    EXPECT_FALSE(save.name.has_value());
    EXPECT_TRUE(save.data.isNull());
    EXPECT_FALSE(save._onComplete);
    EXPECT_FALSE(save._closeRequested);
    EXPECT_EQ(stored("slot"), "oy1:ai1g");
}

TEST_F(SaveTest, EraseThenFlushStoresAnEmptyRecordAndLastFlushWins) {
    TovSave first, second;
    ASSERT_TRUE(first.bind("slot"));
    first.data.setField("a", int32_t{1});
    ASSERT_TRUE(first.flush());
    ASSERT_TRUE(second.bind("slot"));
    EXPECT_TRUE(second.data.equals(first.data));
    EXPECT_FALSE(second.data.identical(first.data));  // two bindings, two records

    second.data.setField("b", int32_t{2});
    first.data.setField("a", int32_t{9});
    ASSERT_TRUE(second.flush());
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(stored("slot"), "oy1:ai9g");

    ASSERT_TRUE(first.erase());
    EXPECT_FALSE(fs::exists(file("slot")));
    EXPECT_EQ(first.data.length(), 0u);
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(stored("slot"), "og");
}

TEST_F(SaveTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* bad : {"../escape", "..", "a/b", "/tmp/abs", "a\\b", "x..y"}) {
        TovSave save;
        EXPECT_FALSE(save.bind(bad)) << bad;
        EXPECT_FALSE(save.name.has_value());
        EXPECT_FALSE(save.checkBinding());
    }
    EXPECT_THROW(SharedObject::getLocal("slot", "../up"), platform::errors::Error);
    EXPECT_FALSE(fs::exists(root_ + "/BrindleTest/escape.sol"));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("a", int32_t{1});
    ASSERT_TRUE(save.flush());

    // The file's place taken by a folder: the rename cannot happen.
    TovSave blocked;
    ASSERT_TRUE(blocked.bind("blocked"));
    fs::create_directories(file("blocked"));
    bool result = true;
    EXPECT_FALSE(blocked.flush(0, [&](bool ok) { result = ok; }));
    EXPECT_FALSE(result);
    EXPECT_TRUE(fs::is_directory(file("blocked")));

    // A disk that takes no more bytes: the write itself fails, the old file stays and no temporary
    // file is left behind.
    save.data.setField("a", int32_t{2});
    {
        e2e::DiskFull full;
        result = true;
        EXPECT_FALSE(save.flush(0, [&](bool ok) { result = ok; }));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(stored("slot"), "oy1:ai1g");
    for (auto& entry : fs::directory_iterator(folder()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".slot.sol.")) << entry.path();

    // The storage folder's place taken by a file: nothing can be created.
    fs::remove_all(root_ + "/BrindleTest");
    std::ofstream(root_ + "/BrindleTest") << "x";
    EXPECT_FALSE(save.flush());
    EXPECT_FALSE(save.close());
    EXPECT_FALSE(save.checkBinding());  // a close unbinds whatever the outcome
}

// A record whose text the next bind would refuse, or that cannot be written at all, is not written: the
// flush fails with the ERROR status and the old file stays, whatever raised the failure.
TEST_F(SaveTest, ARecordThatWouldNotReadBackIsNotWritten) {
    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    save.data.setField("a", int32_t{1});
    ASSERT_TRUE(save.flush());
    const std::string kept = stored("slot");

    auto unknown = std::make_shared<runtime::Instance>();
    unknown->className = "game.NotRegistered";
    Value cyclic = Value::record();
    cyclic.setField("self", cyclic);
    Value deep = Value::array();
    for (int i = 0; i < 300; ++i) deep = Value::array({deep});
    Value cases[] = {
        Value(unknown),                            // a class the reader may not create
        Value(std::string(size_t{6} << 20, ' ')),  // 18 MiB once encoded: over one string's limit
        cyclic,                                    // the writer's own errors are reported too
        deep,
    };
    for (Value& bad : cases) {
        save.data.setField("bad", bad);
        bool called = true;
        EXPECT_FALSE(save.flush(0, [&](bool ok) { called = ok; }));
        EXPECT_FALSE(called);
        EXPECT_EQ(stored("slot"), kept);
    }
    save.data.setField("bad", Value());
    cyclic.setField("self", Value());  // break the cycle so the record can be freed
    EXPECT_TRUE(save.flush());
}

// Whatever stands in the file's place that is no regular file is not opened (a pipe would block, a device
// could act on being opened): the bind fails with a trace line, and the save stays unbound, so nothing
// is ever written over what could not be read.
TEST_F(SaveTest, AStoredFileThatCannotBeReadFailsTheBind) {
    fs::create_directories(folder());
    auto folderInPlace = [&] { fs::create_directories(file("slot")); };
    auto pipeInPlace = [&] { ASSERT_EQ(::mkfifo(file("slot").c_str(), 0600), 0); };
    auto linkLoop = [&] {
        fs::create_symlink(file("loop"), file("slot"));
        fs::create_symlink(file("slot"), file("loop"));
    };
    auto device = [&] { fs::create_symlink("/dev/zero", file("slot")); };
    for (const std::function<void()>& makeIt :
         {std::function<void()>(folderInPlace), std::function<void()>(pipeInPlace), std::function<void()>(linkLoop),
          std::function<void()>(device)}) {
        fs::remove_all(folder());
        fs::create_directories(folder());
        makeIt();
        traced_.clear();
        TovSave save;
        EXPECT_FALSE(save.bind("slot"));
        EXPECT_FALSE(save.checkBinding());
        ASSERT_EQ(traced_.size(), 1u);
        EXPECT_NE(traced_[0].find(": Cannot read SharedObject: slot ("), std::string::npos) << traced_[0];
    }
}

// A flush killed mid-write leaves its temporary file; the next bind removes those old enough that no
// writer can still be at work on them, and nothing else.
TEST_F(SaveTest, BindRemovesStaleTemporaryFilesOfItsOwnSave) {
    fs::create_directories(folder());
    auto make = [&](const std::string& name, int minutesOld) {
        std::ofstream(folder() + name) << "partial";
        auto when = fs::file_time_type::clock::now() - std::chrono::minutes(minutesOld);
        fs::last_write_time(folder() + name, when);
    };
    make(".slot.sol.aB3dE9", 60);   // a killed writer's
    make(".slot.sol.Zz0000", 0);    // a writer at work now
    make(".other.sol.aB3dE9", 60);  // another save's
    make(".slot.sol.toolong1", 60);
    make("notes.txt", 60);
    TovSave save;
    ASSERT_TRUE(save.bind("slot"));
    std::set<std::string> left;
    for (auto& entry : fs::directory_iterator(folder())) left.insert(entry.path().filename().string());
    EXPECT_EQ(left,
              (std::set<std::string>{".slot.sol.Zz0000", ".other.sol.aB3dE9", ".slot.sol.toolong1", "notes.txt"}));
}

// Saves go under XDG_DATA_HOME when it is absolute, else under the home folder from HOME or, failing
// that, from the user's account; never a relative folder, which would put them wherever the program runs.
TEST(StorageFolder, TheDataHomeIsAlwaysAnAbsoluteFolder) {
    using platform::os::StorageFolder;
    struct Case {
        const char* xdg;
        const char* home;
        std::string account;
        std::string expected;
    } cases[] = {
        {"/data/", "/home/u", "/home/acct", "/data"},
        {"relative", "/home/u/", "/home/acct", "/home/u/.local/share"},
        {"", nullptr, "/home/acct", "/home/acct/.local/share"},
        {nullptr, "", "/home/acct", "/home/acct/.local/share"},
        {nullptr, "relative", "/", "/.local/share"},
        {nullptr, nullptr, "", ""},
        {"x", "y", "z", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(StorageFolder::dataHome(c.xdg, c.home, c.account), c.expected) << (c.xdg ? c.xdg : "null");

    // This process without HOME and XDG_DATA_HOME: its account's home.
    testsupport::TempDataFolder restoreXdg;
    const char* savedHome = std::getenv("HOME");
    std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    struct passwd* account = ::getpwuid(::getuid());
    std::string expected = account && account->pw_dir && account->pw_dir[0] == '/' ? std::string(account->pw_dir) : "";
    if (expected.size() > 1) expected += "/.local/share";
    else if (expected == "/") expected = "/.local/share";
    EXPECT_EQ(StorageFolder::currentDataHome(), expected);
    if (home) ::setenv("HOME", home->c_str(), 1);
}

// Killing a writer at any moment leaves either the earlier complete file or a newer complete one.
TEST_F(SaveTest, KillingAWriterNeverLeavesABrokenFile) {
    auto fill = [](Value r, int32_t n) {
        r.setField("n", n);
        r.setField("pad", std::string(static_cast<size_t>(1000 + (n % 7) * 40000), static_cast<char>('a' + n % 26)));
        return r;
    };
    auto content = [&](int32_t n) { return fill(Value::record(), n); };
    {
        TovSave save;
        ASSERT_TRUE(save.bind("slot"));
        fill(save.data, 0);
        ASSERT_TRUE(save.flush());
    }
    // The kill moment is picked only once the child has completed a flush of its own, so the test
    // means the same on a fast machine and on a loaded one.
    std::mt19937 rng(7);
    int32_t latest = 0;
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            auto so = SharedObject::getLocal("slot");
            for (int32_t n = 1;; ++n) {
                so->data = content(n);
                so->flush();
                if (n == 1) {
                    (void)!::write(ready[1], "1", 1);
                    ::close(ready[1]);
                }
            }
        }
        ::close(ready[1]);
        char flushed = 0;
        ssize_t got;
        while ((got = ::read(ready[0], &flushed, 1)) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(got, 1) << "the writer ended before its first flush, round " << round;

        std::string text = stored("slot");
        Value v;
        ASSERT_NO_THROW(v = runtime::Unserializer::run(text)) << "round " << round;
        ASSERT_TRUE(v.isRecord());
        EXPECT_TRUE(v.equals(content(v.field("n").asInt()))) << "round " << round;
        latest = std::max(latest, v.field("n").asInt());
    }
    EXPECT_GT(latest, 0);  // every writer completed at least one flush
}
