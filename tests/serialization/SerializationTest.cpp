/*
 * Holds the writer and the reader of a compact text format to each other. The writer's output is
 * compared byte for byte, the reader's with expected values and exact error messages, and random
 * values then go through both. Small helpers build the values and read with a resolver that knows
 * one class and one enumeration. The limit tests tie the two sides together: the reader measures a
 * text by what the writer would produce from it, so a change to the written form has to be made in
 * both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <random>
#include <set>

#include "runtime/ClassRegistry.h"
#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"

using runtime::Serializer;
using runtime::Unserializer;
using runtime::Value;

namespace {

// Stands in for the program's own types, so the tests depend on no registration made elsewhere.
class TestTypes : public runtime::TypeResolver {
public:
    bool resolveClass(const std::string& name) const override { return classes.count(name) > 0; }
    // The pointer refers to a member, so it is good for as long as the resolver lives. A null
    // result becomes the reader's "Enum not found" error.
    const std::vector<std::string>* resolveEnum(const std::string& name) const override {
        return name == "Color" ? &colors : nullptr;
    }
    std::set<std::string> classes{"game.Hero"};
    // The order counts, because the "j" form names a constructor by its index: Color with index 1
    // is Green.
    std::vector<std::string> colors{"Red", "Green", "Rgb"};
};

// Created on first use and then shared by the readers of all tests here, so a change made to it in
// one test would show in the others.
std::shared_ptr<TestTypes> types() {
    static auto t = std::make_shared<TestTypes>();
    return t;
}

// Reads one value and ignores what follows it, so "zjunk" gives 0. Passing nullptr gives a reader
// without a resolver, which is different from leaving the argument out.
Value read(const std::string& text, std::shared_ptr<const runtime::TypeResolver> resolver = types()) {
    Unserializer reader(text);
    reader.setResolver(std::move(resolver));
    return reader.unserialize();
}

// Returns message(), which is compared whole, or "(no error)" when the text is accepted. The value
// read is dropped, so this also serves to check that a text fits given limits.
std::string readError(const std::string& text, const Unserializer::Limits& limits = {}) {
    try {
        Unserializer reader(text);
        reader.setResolver(types());
        reader.setLimits(limits);
        reader.unserialize();
    } catch (const runtime::Error& e) {
        return e.message();
    }
    return "(no error)";
}

Value rec(std::vector<std::pair<std::string, Value>> fields) {
    Value r = Value::record();
    for (auto& [name, value] : fields) r.setField(name, value);
    return r;
}

Value bytes(std::vector<uint8_t> b) { return Value::bytes(std::move(b)); }

// The constructor name is not checked here; the reader does that when the value comes back. The
// index keeps its default, so a case that reads by index sets it afterwards.
Value enumValue(const std::string& ctor, runtime::Array args = {}) {
    auto e = std::make_shared<runtime::EnumValue>();
    e->enumName = "Color";
    e->constructor = ctor;
    e->arguments = std::move(args);
    return Value(e);
}

// The class name has to be one that types() admits, or the written hero could not be read back.
Value hero(int32_t hp) {
    auto i = std::make_shared<runtime::Instance>();
    i->className = "game.Hero";
    i->fields.set("hp", Value(hp));
    return Value(i);
}

}  // namespace

// The number after "y" counts the escaped text: "a b:c" becomes a%20b%3Ac, nine characters. A
// string met again is written as "R" and its number, and field names, enumeration names and plain
// strings share one numbering. In the Rgb case Color is 0 and Rgb is 1, so the argument "Rgb"
// comes out as R1.
TEST(Serializer, WritesEveryKindByteForByte) {
    auto stringMap = Value::stringMap();
    (*stringMap.stringMapPtr())["k"] = Value(int32_t{1});
    auto intMap = Value::intMap();
    (*intMap.intMapPtr())[-3] = Value("x");
    (*intMap.intMapPtr())[7] = Value();
    auto objectMap = Value::objectMap();
    objectMap.objectMapPtr()->emplace_back(Value::record(), Value(true));
    // Three nulls in a row become u3, while a single one stays "n". Bytes are written six bits to
    // a character without padding, so 1, 2, 3 and 4 bytes take 2, 3, 4 and 6 characters. A date
    // that is not a number is a bare "v", and an infinite one uses 1e999, which overflows back to
    // infinity when read.
    struct Case {
        Value value;
        std::string text;
    } cases[] = {
        {Value(), "n"},
        {Value(int32_t{0}), "z"},
        {Value(int32_t{-12}), "i-12"},
        {Value(int32_t{2147483647}), "i2147483647"},
        {Value(5.0), "d5"},
        {Value(0.1), "d0.1"},
        {Value(1e21), "d1e+21"},
        {Value(-0.0), "d-0"},
        {Value(-1.5e-7), "d-1.5e-07"},
        {Value(std::nan("")), "k"},
        {Value(-INFINITY), "m"},
        {Value(INFINITY), "p"},
        {Value(true), "t"},
        {Value(false), "f"},
        {Value::record(), "og"},
        {rec({{"a", Value(int32_t{1})}, {"b", Value("x")}}), "oy1:ai1y1:by1:xg"},
        {rec({{"mute", Value(false)}, {"volume", Value(0.5)}}), "oy4:mutefy6:volumed0.5g"},
        {Value(""), "y0:"},
        {Value::array({Value(""), Value("")}), "ay0:R0h"},
        {Value("a b:c"), "y9:a%20b%3Ac"},
        {Value("a+b"), "y5:a%2Bb"},
        {Value("\xC3\xA9"), "y6:%C3%A9"},
        {Value("!'()*-._~"), "y11:!'()*-._%7E"},
        {Value::array({Value("a"), rec({{"a", Value(int32_t{1})}})}), "ay1:aoR0i1gh"},
        {Value::array({Value(int32_t{1}), Value(), Value(), Value(), Value("a"), Value("a")}), "ai1u3y1:aR0h"},
        {Value::array({Value()}), "anh"},
        {Value::array({Value(), Value()}), "au2h"},
        {Value::array(), "ah"},
        {Value::list({Value(int32_t{1}), Value()}), "li1nh"},
        {stringMap, "by1:ki1h"},
        {intMap, "q:-3y1:x:7nh"},
        {objectMap, "Mogth"},
        {bytes({}), "s0:"},
        {bytes({0, 0, 0}), "s4:AAAA"},
        {bytes({255}), "s2::w"},
        {bytes({255, 255}), "s3:::8"},
        {bytes({1, 2, 3, 4}), "s6:AQIDBA"},
        {Value(runtime::Date{1000}), "v1000"},
        {Value::array({Value(runtime::Date{std::nan("")}), Value(runtime::Date{-INFINITY}), Value(int32_t{1})}),
         "avv-1e999i1h"},
        {enumValue("Red"), "wy5:Colory3:Red:0"},
        {enumValue("Rgb", {Value(int32_t{1}), Value("Rgb")}), "wy5:Colory3:Rgb:2i1R1"},
        {hero(3), "cy9:game.Heroy2:hpi3g"},
        {Value(runtime::ClassRef{"game.Hero"}), "Ay9:game.Hero"},
        {Value(runtime::EnumRef{"Color"}), "By5:Color"},
    };
    // String numbers start again at 0 with each run, so the cases do not affect one another.
    for (auto& c : cases) EXPECT_EQ(Serializer::run(c.value), c.text);
}

TEST(Serializer, RefusesValuesThatContainThemselvesOrNestTooDeep) {
    Value r = Value::record();
    // Records are shared references, so r now holds itself and not a copy.
    r.setField("self", r);
    try {
        Serializer::run(r);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot serialize ", 0), 0u);
    }
    r.setField("self", Value());  // break the cycle so the record can be freed

    Value deep = Value::array();
    // Wraps the array once per pass, which ends with kMaxDepth + 6 arrays inside one another.
    // There is no cycle here, so it is the depth alone that has to be refused.
    for (int i = 0; i < Serializer::kMaxDepth + 5; ++i) deep = Value::array({deep});
    EXPECT_THROW(Serializer::run(deep), runtime::Error);
}

// With the cache on, a value reached again is "r" and the number the reader gives it: instances are
// numbered after their name, enumeration values after their arguments.
TEST(Serializer, TheCacheNumbersSharedValuesAsTheReaderDoes) {
    Value r = Value::record();
    Value h = hero(3);
    // The argument is a record because records take a number of their own, which makes the order
    // of numbering visible.
    Value e = enumValue("Rgb", {Value::record()});
    // The outer array is number 0. In the first two cases the shared value is 1. In the
    // enumeration case the argument record takes 1, so the enumeration itself is 2 and its second
    // use is r2.
    struct Case {
        Value value;
        std::string text;
    } cases[] = {
        {Value::array({r, r}), "aogr1h"},
        {Value::array({h, h}), "acy9:game.Heroy2:hpi3gr1h"},
        {Value::array({e, e}), "awy5:Colory3:Rgb:1ogr2h"},
        // Dates are held by value: one date reached twice is known by its time.
        {Value::array({Value(runtime::Date{0}), Value(runtime::Date{0})}), "av0r1h"},
    };
    for (auto& c : cases) {
        Serializer writer;
        // Has to be set before serialize; without it a shared value is written out in full each
        // time it is reached.
        writer.useCache = true;
        writer.serialize(c.value);
        EXPECT_EQ(writer.toString(), c.text);
        Value back = read(c.text);
        ASSERT_EQ(back.length(), 2u);
        // Equality would also hold for two separate copies; identical shows that the reader built
        // one shared value.
        EXPECT_TRUE(back.arrayPtr()->at(0).identical(back.arrayPtr()->at(1))) << c.text;
    }
}

// Every finite number reads back finite and equal to what "%.15g" keeps of it; the largest, which that
// form rounds past the largest double, keep more digits.
TEST(Serializer, FiniteNumbersReadBackFinite) {
    const double max = std::numeric_limits<double>::max();
    // With 15 digits the largest double would be 1.79769313486232e+308, which is above the range
    // and reads back as infinity, so 17 digits are kept. 1.79769313486231e308 stays below the
    // limit and needs no more than 15.
    struct Case {
        double value;
        std::string text;
    } cases[] = {
        {max, "d1.7976931348623157e+308"},
        {-max, "d-1.7976931348623157e+308"},
        {std::nextafter(max, 0.0), "d1.7976931348623155e+308"},
        {1.79769313486231e308, "d1.79769313486231e+308"},
        {0.1, "d0.1"},
        {1.0 / 3, "d0.333333333333333"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Serializer::run(Value(c.value)), c.text);
        double back = Unserializer::run(c.text).asNumber();
        EXPECT_TRUE(std::isfinite(back)) << c.text;
        // The comparison is with the number in the text and not with the original, because
        // 0.333333333333333 is not exactly 1.0 / 3.
        EXPECT_EQ(back, std::stod(c.text.substr(1))) << c.text;
    }
    EXPECT_EQ(Unserializer::run(Serializer::run(Value(max))).asNumber(), max);
    EXPECT_EQ(Serializer::run(Value(runtime::Date{max})), "v1.7976931348623157e+308");
}

TEST(Unserializer, ReadsTheFormat) {
    // Date text is read as local time, so the expected value is worked out with the machine's own
    // time zone. tm_year counts from 1900 and tm_mon from 0, and -1 in tm_isdst lets mktime decide
    // about daylight saving.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 3;
    tm.tm_min = 4;
    tm.tm_sec = 5;
    tm.tm_isdst = -1;
    // mktime gives seconds, while a date holds milliseconds.
    double localMs = static_cast<double>(std::mktime(&tm)) * 1000.0;
    // The reader is more lenient than the writer is strict. 4294967297 is 2^32 + 1 and wraps to 1.
    // After "%", a character that is no hex digit counts as 0, so %4z is 0x40, "@", and %zz is a
    // null byte, but a "%4" cut off by the end stays as it is. Unknown characters in bytes count
    // as 0 too, and left-over bits are dropped: one character has six bits and gives no byte. Null
    // runs of zero or less add nothing.
    struct Case {
        std::string text;
        Value value;
    } cases[] = {
        {"i-12", Value(int32_t{-12})},
        {"i4294967297", Value(int32_t{1})},  // 32-bit wrap-around
        {"y9:a%20b%3Ac", Value("a b:c")},
        {"y3:a+b", Value("a b")},
        {"y4:%c3x", Value("\xC3x")},
        {"y3:%zz", Value(std::string(1, '\0'))},
        {"y3:%4z", Value("@")},
        {"y2:%4", Value("%4")},
        {"y6:%C3%A9", Value("\xC3\xA9")},
        {"zjunk", Value(int32_t{0})},
        {"d1e3", Value(1000.0)},
        {"d-.5x", Value(-0.5)},
        {"d+2", Value(2.0)},
        {"d1e999", Value(INFINITY)},
        {"s2::w", bytes({255})},
        {"s3::::", bytes({255, 255})},
        {"s1:A", bytes({})},
        {"s4:!!!!", bytes({0, 0, 0})},
        {"ai1u3y1:aR0h", Value::array({Value(int32_t{1}), Value(), Value(), Value(), Value("a"), Value("a")})},
        {"au0h", Value::array()},
        {"au-5h", Value::array()},
        {"anh", Value::array({Value()})},
        {"q:1i2:-3nh",
         [] {
             Value m = Value::intMap();
             (*m.intMapPtr())[1] = Value(int32_t{2});
             (*m.intMapPtr())[-3] = Value();
             return m;
         }()},
        {"oy1:ai1y1:ai2g", rec({{"a", Value(int32_t{2})}})},  // a repeated field keeps its last value
        {"v2026-01-02 03:04:05", Value(runtime::Date{localMs})},
        {"v-1.5e3", Value(runtime::Date{-1500})},
        {"jy5:Color:1:0",
         [] {
             // The text names the constructor by index 1, so the expected value carries both the
             // name Green and that index.
             Value v = enumValue("Green");
             v.enumPtr()->index = 1;
             return v;
         }()},
        {"Cy9:game.Herog",
         [] {
             auto i = std::make_shared<runtime::Instance>();
             i->className = "game.Hero";
             return Value(i);
         }()},
    };
    // NaN equals nothing, itself included, so texts that read as NaN are checked separately below.
    for (auto& c : cases) EXPECT_TRUE(read(c.text).equals(c.value)) << c.text;

    EXPECT_TRUE(std::isnan(read("de5").asNumber()));
    EXPECT_TRUE(std::isnan(read("d-").asNumber()));
    EXPECT_TRUE(std::isnan(read("k").asNumber()));
    EXPECT_EQ(read("m").asNumber(), -INFINITY);

    // A "+" before an integer's digits is not part of it: the number is 0 and the "+" is read next.
    Unserializer reader("i+5");
    EXPECT_EQ(reader.unserialize().asInt(), 0);
    // The same reader goes on where the first call stopped, which is at the "+".
    EXPECT_THROW(reader.unserialize(), runtime::Error);
}

TEST(Unserializer, BackReferencesShareTheValueButNeverMakeACycle) {
    // The array is number 0 and the record 1, so r1 is the record just read. The integer inside it
    // takes no number.
    Value v = read("aoy1:xi1gr1h");
    ASSERT_EQ(v.length(), 2u);
    EXPECT_TRUE(v.at(0).identical(v.at(1)));
    // Number 0 is the container still being read. Refusing a reference to it is what keeps cycles
    // out, and the writer could not write a cycle back.
    EXPECT_EQ(readError("oy1:ar0g"), "Invalid reference");
    EXPECT_EQ(readError("ar0h"), "Invalid reference");
}

TEST(Unserializer, RejectsBadTextWithTheExactMessage) {
    // The first two cases differ in what is due at the end of the text: after a complete field it
    // is another key or the closing "g", after a name it is a value. Positions count from 0, so in
    // "ai1;h" the ";" is at 3. An "x" text carries an error of its own, which the reader throws
    // with that message.
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"oy4:mutef", "Invalid object"},
        {"oy4:mute", std::string("Invalid char ") + '\0' + " at position 8"},  // the byte past the end is 0
        {"X", "Invalid char X at position 0"},
        {"", std::string("Invalid char ") + '\0' + " at position 0"},
        {"ai1;h", "Invalid char ; at position 3"},
        {"y5:ab", "Invalid string length"},
        {"y2ab", "Invalid string length"},
        {"y-1:a", "Invalid string length"},
        {"R0", "Invalid string reference"},
        {"ay1:aR1h", "Invalid string reference"},
        {"aR-1h", "Invalid string reference"},
        {"r0", "Invalid reference"},
        {"oi1i2g", "Invalid object key"},
        {"bi1i2h", "Invalid object key"},
        {"q:1zx", "Invalid IntMap format"},
        {"s5:AAAA", "Invalid bytes length"},
        {"s-4:AAAA", "Invalid bytes length"},
        {"cy3:Foog", "Class not found Foo"},
        {"ci7g", "Class not found 7"},
        {"Ay3:Foo", "Class not found Foo"},
        {"wy3:Fooy1:A:0", "Enum not found Foo"},
        {"By3:Foo", "Enum not found Foo"},
        {"jy5:Color:9:0", "Unknown enum index Color@9"},
        {"wy5:Colory3:Red0", "Invalid enum format"},
        {"wy5:Colory4:Blue:0", "No such constructor Blue"},
        {"Cy9:game.Heroi1g", "Invalid custom data"},
        {"xy4:boom", "boom"},
        {"v2026-01-0x 03:04:05", "Invalid date format : 2026-01-0x 03:04:05"},
    };
    for (auto& c : cases) EXPECT_EQ(readError(c.text), c.error) << c.text;

    // A reader given no resolver creates no class at all.
    EXPECT_THROW(read("cy9:game.Herog", nullptr), runtime::Error);
    // run() looks types up in the runtime's registry, as the last test shows, and not in types().
    EXPECT_THROW(Unserializer::run("cy9:game.Herog"), runtime::Error);
}

TEST(Unserializer, LimitsBoundStackAndMemory) {
    // The arrays are never closed, so the reader has to stop on depth while going down, before the
    // recursion uses up the stack.
    EXPECT_EQ(readError(std::string(100000, 'a')), "Nesting too deep");
    // A key is read as a value before its kind is checked, so records nested in key position count
    // towards the depth as well.
    EXPECT_EQ(readError(std::string(300, 'o').insert(0, "")), "Nesting too deep");
    // This bounds a single run: five million nulls are refused where four million pass.
    EXPECT_EQ(readError("au5000000h"), "Invalid null run");
    // Neighbouring runs that each pass are merged when written, and the merged run reads again.
    Value runs2 = Unserializer::run("au3000000u1000000h");
    EXPECT_EQ(Serializer::run(runs2), "au4000000h");
    EXPECT_EQ(Unserializer::run("au4000000h").length(), 4000000u);
    // Many runs that each pass add up to the value budget.
    std::string runs = "a";
    // Eight runs make 8000000 nulls. Each is far below the limit for one run, so it is the total
    // that is refused.
    for (int i = 0; i < 8; ++i) runs += "u1000000";
    EXPECT_EQ(readError(runs + "h"), "Value too large");
    // Doubling through back-references: tiny text, huge value once written out.
    std::string doubling = "aazzh";
    for (int i = 1; i < 40; ++i) doubling += "ar" + std::to_string(i) + "r" + std::to_string(i) + "h";
    EXPECT_EQ(readError(doubling + "h"), "Value too large");
    // Many fields in one record read in linear time (a lookup per field would take minutes here).
    std::string wide = "o";
    for (int i = 0; i < 200000; ++i) {
        std::string name = "f" + std::to_string(i);
        wide += "y" + std::to_string(name.size()) + ":" + name + "z";
    }
    EXPECT_EQ(Unserializer::run(wide + "g").length(), 200000u);
    // Repeats of one string count whole.
    Unserializer::Limits small;
    small.maxStringBytes = 10;
    // "abcd" is stored once but counts three times: 12 bytes against a limit of 10.
    EXPECT_EQ(readError("ay4:abcdR0R0h", small), "Value too large");
    small.maxStringLength = 3;
    EXPECT_EQ(readError("y4:abcd", small), "Invalid string length");
    // The length limit holds for the encoded text of bytes as well: four characters against three,
    // though they stand for three bytes.
    EXPECT_EQ(readError("s4:AAAA", small), "Invalid bytes length");
    // A string is measured as the writer encodes it: "+" and raw bytes become three characters each.
    EXPECT_EQ(readError("y2:a+", small), "Invalid string length");
    EXPECT_EQ(readError("y2:\x80\x80", small), "Invalid string length");
    EXPECT_TRUE(read("y4:%41B", nullptr).equals(Value("AB")));
}

// A text the reader accepts can always be written back: the limits measure the value as the writer
// produces it, back-references included (written out in full, as deep as they reach).
TEST(Unserializer, LimitsMeasureWhatTheWriterWillProduce) {
    // Puts inner inside depth arrays, with as many closing marks as opening ones.
    auto nested = [](int depth, const std::string& inner) {
        return std::string(static_cast<size_t>(depth), 'a') + inner + std::string(static_cast<size_t>(depth), 'h');
    };
    // [A, B]: A is 200 arrays deep, B holds a reference to A 100 levels down, which the writer
    // writes 301 levels deep. Each part alone is within the limit.
    std::string deep = "a" + nested(200, "z") + nested(100, "r1") + "h";
    EXPECT_EQ(readError(deep), "Nesting too deep");
    // The same shape with A only 100 deep is written 1 + 100 + 100 = 201 levels deep and passes.
    std::string fits = "a" + nested(100, "z") + nested(100, "r1") + "h";
    Value shallow = read(fits);
    EXPECT_TRUE(read(Serializer::run(shallow)).equals(shallow));

    // Many references to one large byte string: each is written out in full.
    std::string body(1 << 20, 'A');
    std::string refs = "as" + std::to_string(body.size()) + ":" + body;
    for (int i = 0; i < 100; ++i) refs += "r1";
    EXPECT_EQ(readError(refs + "h"), "Value too large");
    Unserializer::Limits small;
    small.maxWrittenSize = 40;
    // The byte string takes 11 characters and is written four times: 44 and the two array marks
    // make 46, over the limit of 40.
    EXPECT_EQ(readError("as8:AAAAAAAAr1r1r1h", small), "Value too large");
    // The strings inside a referenced value count again, as the writer writes them again.
    small.maxStringBytes = 10;
    // The eight letters count twice, 16 against 10. The written text would still fit into 40, so
    // the string budget is what refuses it.
    EXPECT_EQ(readError("aoy1:xy8:abcdefghgr1h", small), "Value too large");
    // Back to the default, so that the checks below depend on the written size alone.
    small.maxStringBytes = Unserializer::Limits{}.maxStringBytes;
    // Three copies of 11 characters and the array marks make 35. A limit of exactly that size has
    // to be accepted.
    small.maxWrittenSize = static_cast<int64_t>(Serializer::run(read("as8:AAAAAAAAr1r1h")).size());
    EXPECT_EQ(readError("as8:AAAAAAAAr1r1h", small), "(no error)");
    // Whatever is accepted writes back within the limit: a limit one byte short of the written text
    // refuses the text.
    for (const std::string text :
         {"as8:AAAAAAAAr1r1h", "aoy1:xd0.1gr1r1h", "awy5:Colory3:Rgb:1ogr1h", "ajy5:Color:1:0r1h",
          "acy9:game.Heroy2:hpi3gr1h", "aq:5d1e300hr1h", "av1e3r1y3:%2BR0h", "ay1:kbR0R0hr1h"}) {
        // The text is first read with the default limits to learn its written size, which is then
        // lowered by one.
        small.maxWrittenSize = static_cast<int64_t>(Serializer::run(read(text)).size()) - 1;
        EXPECT_EQ(readError(text, small), "Value too large") << text;
    }
}

namespace {
// Random values of every kind that reads back as itself (floats without NaN, which is never equal).
Value generate(std::mt19937& rng, int depth) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto text = [&] {
        std::string s;
        int n = pick(6);
        // The characters that matter to the format: escapes, the "+" that reads as a blank, halves
        // of a UTF-8 character that may stand alone, a null byte and the "R" of string references.
        // There is no terminator, so sizeof is the number of choices.
        const char pool[] = {'a', 'b', ' ', '+', ':', '%', '\xC3', '\xA9', '\0', 'R', '~'};
        for (int i = 0; i < n; ++i) s += pool[pick(sizeof pool)];
        return s;
    };
    // Beyond depth 3 just the first seven kinds are picked. They hold no other values, which is
    // what ends the recursion.
    int kind = depth > 3 ? pick(7) : pick(16);
    switch (kind) {
        case 0: return Value();
        case 1: return Value(static_cast<int32_t>(rng()));
        case 2: {
            // Scales a 32-bit integer by 2^-40 to 2^39, so both small fractions and large numbers
            // occur.
            double d = std::ldexp(static_cast<double>(static_cast<int32_t>(rng())), pick(80) - 40);
            return Value(std::stod(runtime::toString(d)));  // as precise as the 15-digit form keeps
        }
        case 3: return Value(pick(2) == 0);
        case 4: return Value(text());
        case 5: return Value(pick(2) ? INFINITY : -INFINITY);
        case 6: {
            runtime::Bytes b(static_cast<size_t>(pick(8)));
            for (auto& x : b) x = static_cast<uint8_t>(rng());
            return Value::bytes(b);
        }
        case 7: {
            Value r = Value::record();
            // Names can repeat, and the later value then replaces the earlier one, so the record
            // may have fewer fields than passes.
            for (int i = pick(4); i > 0; --i) r.setField(text(), generate(rng, depth + 1));
            return r;
        }
        case 8: {
            runtime::Array a;
            // Two elements in three are null on average, so runs of nulls of different lengths are
            // common.
            for (int i = pick(6); i > 0; --i) a.push_back(pick(3) ? Value() : generate(rng, depth + 1));
            return Value::array(a);
        }
        case 9: {
            runtime::Array a;
            for (int i = pick(4); i > 0; --i) a.push_back(generate(rng, depth + 1));
            return Value::list(a);
        }
        case 10: {
            Value m = Value::stringMap();
            for (int i = pick(4); i > 0; --i) (*m.stringMapPtr())[text()] = generate(rng, depth + 1);
            return m;
        }
        case 11: {
            Value m = Value::intMap();
            for (int i = pick(4); i > 0; --i) (*m.intMapPtr())[static_cast<int32_t>(rng())] = generate(rng, depth + 1);
            return m;
        }
        case 12: {
            Value m = Value::objectMap();
            for (int i = pick(3); i > 0; --i) m.objectMapPtr()->emplace_back(Value::record(), generate(rng, depth + 1));
            return m;
        }
        // Whole seconds on either side of 0, with no fraction to lose in the 15-digit form.
        case 13: return Value(runtime::Date{static_cast<double>(static_cast<int32_t>(rng())) * 1000});
        // Red has an argument here and none in the fixed cases: the reader checks the
        // constructor's name and takes the argument count from the text.
        case 14: return enumValue(pick(2) ? "Red" : "Rgb", {generate(rng, depth + 1)});
        default: {
            Value h = hero(static_cast<int32_t>(rng()));
            h.setField("next", generate(rng, depth + 1));
            return h;
        }
    }
}
}  // namespace

TEST(Serialization, GeneratedValuesRoundTrip) {
    // The fixed seed lets a failing run be repeated; the failure message also shows the text
    // concerned.
    std::mt19937 rng(20261217);
    for (int i = 0; i < 3000; ++i) {
        Value v = generate(rng, 0);
        std::string text = Serializer::run(v);
        Value back = read(text);
        ASSERT_TRUE(back.equals(v)) << text;
        // Writing the value read must give the same text again, which catches differences that
        // equals lets pass, such as an integer turned into a float.
        ASSERT_EQ(Serializer::run(back), text);
        // The reader measures a written text at exactly its size.
        Unserializer::Limits exact;
        exact.maxWrittenSize = static_cast<int64_t>(text.size());
        ASSERT_EQ(readError(text, exact), "(no error)") << text;
        // Together with the check before it this pins the measure down: one byte too high would
        // refuse the exact size, one too low would accept this one.
        exact.maxWrittenSize -= 1;
        ASSERT_EQ(readError(text, exact), "Value too large") << text;
    }
}

namespace {
// Needs no members, because the fields of an instance come from the text and not from the C++
// type.
struct SavedThing {};
}  // namespace

TEST(Unserializer, TheRuntimeRegistryAdmitsOnlyRegisteredTypes) {
    runtime::ClassRegistry::add<SavedThing>("test.SavedThing");
    runtime::TypeResolver::addEnum("test.Mood", {"Calm", "Angry"});
    // run() uses the registry without being given a resolver. It returns the first value, the
    // instance, and leaves the enumeration after it unread.
    Value thing = Unserializer::run("cy15:test.SavedThingy1:ai1gwy9:test.Moody5:Angry:0");
    ASSERT_EQ(thing.kind(), Value::Kind::Instance);
    EXPECT_EQ(thing.instancePtr()->className, "test.SavedThing");
    EXPECT_EQ(thing.field("a").asInt(), 1);
    // One reader takes consecutive values from the same text, one for each call, so the instance
    // has to be read before the enumeration.
    Unserializer both("cy15:test.SavedThinggwy9:test.Moody5:Angry:0");
    both.unserialize();
    EXPECT_EQ(both.unserialize().enumPtr()->constructor, "Angry");
    EXPECT_THROW(Unserializer::run("cy14:test.Unlistedg"), runtime::Error);
    // Removal takes effect at once: the name that was accepted above is refused by the next
    // reader.
    runtime::ClassRegistry::remove("test.SavedThing");
    EXPECT_THROW(Unserializer::run("cy15:test.SavedThingg"), runtime::Error);
}
