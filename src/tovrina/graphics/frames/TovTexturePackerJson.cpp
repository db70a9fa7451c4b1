#include "tovrina/graphics/frames/TovTexturePackerJson.h"

#include <utility>

#include "runtime/Error.h"

namespace tovrina::graphics::frames {

namespace {

using Json = nlohmann::json;

// Walks the parser's events: skips everything outside the top object's "frames" member and builds
// each entry of it as its own value, without recursion (open containers wait on a stack).
class EntryReader : public nlohmann::json_sax<Json> {
public:
    std::vector<TovTexturePackerJson::Entry> entries;

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t&) override { return put(Json(nullptr)); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& v) override {
        if (depth_ == 1) {
            inFrames_ = v == "frames";
            if (inFrames_) {
                // The last "frames" member is the one read.
                entries.clear();
                framesKind_ = Kind::None;
            }
        } else if (depth_ == 2 && inFrames_) {
            entryName_ = v;
        } else if (!building_.empty()) {
            keys_.back() = std::move(v);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error_ = e.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    enum class Kind { None, List, Hash };

    // An entry is being built when its container is open at depth 3 or more, or when a scalar
    // stands at depth 2 in "frames".
    bool buildingEntry() const { return inFrames_ && framesKind_ != Kind::None && depth_ >= 2; }

    bool open(Json container) {
        ++depth_;
        if (depth_ == 2 && inFrames_) {
            framesKind_ = container.is_array() ? Kind::List : Kind::Hash;
            return true;
        }
        if (depth_ >= 3 && buildingEntry()) {
            building_.push_back(std::move(container));
            keys_.emplace_back();
        }
        return true;
    }
    bool close() {
        if (depth_ >= 3 && buildingEntry()) {
            Json done = std::move(building_.back());
            building_.pop_back();
            keys_.pop_back();
            --depth_;
            return put(std::move(done));
        }
        if (depth_ == 2 && inFrames_) framesKind_ = Kind::None;
        if (depth_ == 1) inFrames_ = false;
        --depth_;
        return true;
    }
    // A finished value: into the container being built, or, at the top of "frames", an entry.
    bool put(Json value) {
        if (!building_.empty()) {
            Json& parent = building_.back();
            if (parent.is_array()) parent.push_back(std::move(value));
            else parent[keys_.back()] = std::move(value);
            return true;
        }
        if (depth_ != 2 || !inFrames_) return true;
        if (framesKind_ == Kind::Hash) {
            entries.push_back({entryName_, std::move(value)});
        } else if (framesKind_ == Kind::List && value.is_object()) {
            auto name = TovTexturePackerJson::textOf(value, "filename");
            entries.push_back({std::move(name), std::move(value)});
        }
        return true;
    }

    int depth_ = 0;          // containers open around the next value
    bool inFrames_ = false;  // within the value of the top object's "frames"
    Kind framesKind_ = Kind::None;
    std::string entryName_;  // the key of the hash entry being read
    std::vector<Json> building_;
    std::vector<std::string> keys_;  // per container being built: the key of its next member
    std::string error_;
};

}  // namespace

std::vector<TovTexturePackerJson::Entry> TovTexturePackerJson::read(const std::string& text) {
    EntryReader reader;
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &reader);
    } catch (const Json::exception& e) {
        throw runtime::Error(std::string("Invalid JSON: ") + e.what());
    }
    if (!ok)
        throw runtime::Error("Invalid JSON: " + (reader.error().empty() ? std::string("parse error") : reader.error()));
    return std::move(reader.entries);
}

std::optional<std::string> TovTexturePackerJson::textOf(const Json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace tovrina::graphics::frames
