/*
 * Turns JSON text into a Value by feeding parser events to a builder. Scalars and finished
 * containers all go through put(), which hands them to the innermost open container or, when none
 * is open, makes them the result. A callback that returns false stops the parse, and parse() turns
 * that into an Error.
 */
#include "runtime/Json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Error.h"

namespace runtime {

namespace {

// Builds values as the parser meets them, without recursion: open containers wait on a stack.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Value result;

    bool null() override { return put(Value()); }
    bool boolean(bool v) override { return put(Value(v)); }
    bool number_integer(number_integer_t v) override { return integer(static_cast<int64_t>(v)); }
    // The parser reports non-negative integers here. The range is tested before the cast to
    // int64_t, since a value above the signed 64-bit maximum would turn negative: 2147483647 stays
    // an int, 2147483648 becomes a float.
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return put(Value(static_cast<double>(v)));
        return integer(static_cast<int64_t>(v));
    }
    bool number_float(number_float_t v, const string_t&) override { return put(Value(static_cast<double>(v))); }
    bool string(string_t& v) override { return put(Value(std::move(v))); }
    bool binary(binary_t&) override { return put(Value()); }
    bool start_object(std::size_t) override { return open(Value::record()); }
    bool key(string_t& v) override {
        key_ = std::move(v);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    struct Open {
        Value container;
        std::string key;  // the field this container fills in its parent record
    };

    bool integer(int64_t v) {
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return put(Value(static_cast<double>(v)));
        return put(Value(static_cast<int32_t>(v)));
    }
    // The pending key is saved with the new container, because keys inside it overwrite key_. With
    // MAX_DEPTH containers already open, the next one is refused.
    bool open(Value container) {
        if (static_cast<int>(stack_.size()) >= Json::MAX_DEPTH) {
            error_ = "nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels";
            return false;
        }
        stack_.push_back({std::move(container), std::move(key_)});
        key_.clear();
        return true;
    }
    // A container joins its parent only once complete. For {"a":[1,2]}, opening the array saves
    // "a"; closing it restores "a" as key_, so put() sets that field in the outer record. The
    // entry is popped first so that back() is the parent.
    bool close() {
        Open done = std::move(stack_.back());
        stack_.pop_back();
        key_ = std::move(done.key);
        return put(std::move(done.container));
    }
    bool put(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Value& parent = stack_.back().container;
        if (auto array = parent.arrayPtr()) array->push_back(std::move(v));
        else parent.recordPtr()->set(key_, std::move(v));
        return true;
    }

    std::vector<Open> stack_;
    std::string key_;
    std::string error_;
};

}  // namespace

Value Json::parse(std::string_view text) {
    Builder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw Error(std::string("Invalid JSON: ") + e.what());
    }
    // Text left over after the first value also ends up here, as the parser expects the end of
    // input.
    if (!ok) throw Error("Invalid JSON: " + (builder.error().empty() ? std::string("parse error") : builder.error()));
    return builder.result;
}

}  // namespace runtime
