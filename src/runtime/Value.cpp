/*
 * Implements the accessors and comparisons of Value, a variant that keeps its containers behind
 * shared pointers, and of Record, an ordered list of named fields. Accessors do not fail on a
 * wrong kind: they give a neutral result such as 0, false or the shared null. Because containers
 * are shared, a change made through one Value shows in every copy of it. There are two
 * comparisons: equals looks into the contents, while identical asks whether two containers are the
 * same object.
 */
#include "runtime/Value.h"

#include "runtime/Numbers.h"

namespace runtime {

namespace {
// asString returns a reference, so its fallback has to outlive the call.
const std::string kEmptyString;
}

bool Record::has(const std::string& name) const { return find(name) != nullptr; }

// Out of line: clang needs Value complete before the vector of fields can be sized.
size_t Record::size() const { return fields_.size(); }

// Scans from the front and returns the first match, so the cost grows with the number of fields.
// The pointer goes stale once fields are added or removed.
const Value* Record::find(const std::string& name) const {
    for (auto& field : fields_)
        if (field.first == name) return &field.second;
    return nullptr;
}

// The writable twin of the search above, which set uses to overwrite a field in place.
Value* Record::find(const std::string& name) {
    for (auto& field : fields_)
        if (field.first == name) return &field.second;
    return nullptr;
}

// An absent field and a field that holds null look alike here; has tells them apart.
const Value& Record::get(const std::string& name) const {
    const Value* v = find(name);
    return v ? *v : Value::null();
}

// An existing field keeps its place and only a new name is appended, so the order is that of first
// insertion.
void Record::set(const std::string& name, Value value) {
    if (Value* v = find(name)) {
        *v = std::move(value);
        return;
    }
    fields_.emplace_back(name, std::move(value));
}

// Replaces all fields without looking for duplicates; the caller guarantees distinct names. A
// second field of the same name would be hidden, as find stops at the first.
void Record::assignDistinct(std::vector<std::pair<std::string, Value>> fields) { fields_ = std::move(fields); }

bool Record::remove(const std::string& name) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (it->first == name) {
            // Erasing invalidates the iterator, so the loop is left at once. The remaining fields
            // keep their order.
            fields_.erase(it);
            return true;
        }
    }
    return false;
}

// One shared instance, created on first use, so that functions returning a reference have
// something lasting to refer to.
const Value& Value::null() {
    static const Value nullValue;
    return nullValue;
}

// Each of these factories allocates a new container, so two results are never identical, even when
// both are empty.
Value Value::array(runtime::Array items) { return Value(std::make_shared<runtime::Array>(std::move(items))); }
Value Value::record() { return Value(std::make_shared<runtime::Record>()); }
Value Value::stringMap() { return Value(std::make_shared<runtime::StringMap>()); }
Value Value::intMap() { return Value(std::make_shared<runtime::IntMap>()); }
Value Value::objectMap() { return Value(std::make_shared<runtime::ObjectMap>()); }
Value Value::bytes(runtime::Bytes data) { return Value(std::make_shared<runtime::Bytes>(std::move(data))); }
Value Value::list(runtime::Array items) {
    return Value(std::make_shared<runtime::List>(runtime::List{std::move(items)}));
}

// Converts nothing: the integer 1 gives false.
bool Value::asBool() const {
    auto p = std::get_if<bool>(&data_);
    return p ? *p : false;
}

// Floats go through toInt32; strings are not parsed and give 0 like the other kinds.
int32_t Value::asInt() const {
    if (auto p = std::get_if<int32_t>(&data_)) return *p;
    if (auto p = std::get_if<double>(&data_)) return toInt32(*p);
    return 0;
}

// Each int32_t has an exact double, so the conversion loses nothing.
double Value::asNumber() const {
    if (auto p = std::get_if<int32_t>(&data_)) return *p;
    if (auto p = std::get_if<double>(&data_)) return *p;
    return 0;
}

// Does not format other kinds: a number gives the fallback, not its digits.
const std::string& Value::asString() const {
    auto p = std::get_if<std::string>(&data_);
    return p ? *p : kEmptyString;
}

// Works for records and instances alike. The reference may go stale when fields are added or
// removed.
const Value& Value::field(const std::string& name) const {
    auto r = std::get_if<std::shared_ptr<runtime::Record>>(&data_);
    if (r && *r) return (*r)->get(name);
    if (auto i = std::get_if<std::shared_ptr<runtime::Instance>>(&data_); i && *i) return (*i)->fields.get(name);
    return null();
}

void Value::setField(const std::string& name, Value value) {
    // Values of other kinds have no fields, and the call then has no effect.
    if (auto r = std::get_if<std::shared_ptr<runtime::Record>>(&data_); r && *r) (*r)->set(name, std::move(value));
    else if (auto i = std::get_if<std::shared_ptr<runtime::Instance>>(&data_); i && *i)
        (*i)->fields.set(name, std::move(value));
}

// Indexes arrays only: a list gives null here although length counts its items.
const Value& Value::at(size_t index) const {
    auto a = std::get_if<std::shared_ptr<runtime::Array>>(&data_);
    if (a && *a && index < (*a)->size()) return (**a)[index];
    return null();
}

size_t Value::length() const {
    switch (kind()) {
        case Kind::Array: return arrayPtr() ? arrayPtr()->size() : 0;
        case Kind::List: return listPtr() ? listPtr()->items.size() : 0;
        case Kind::Record: return recordPtr() ? recordPtr()->size() : 0;
        case Kind::Bytes: return bytesPtr() ? bytesPtr()->size() : 0;
        case Kind::String: return asString().size();
        // The maps are not counted and give 0 too.
        default: return 0;
    }
}

namespace {
// The order of the fields does not matter: {a, b} equals {b, a}. Equal sizes and a one-way search
// are enough because names are distinct within a record.
bool recordsEqual(const Record& a, const Record& b) {
    if (a.size() != b.size()) return false;
    for (auto& [name, value] : a.fields()) {
        const Value* other = b.find(name);
        if (!other || !value.equals(*other)) return false;
    }
    return true;
}

// Walks both maps in step, which relies on maps with equal keys being iterated in the same order.
template <class Map>
bool mapsEqual(const Map& a, const Map& b) {
    if (a.size() != b.size()) return false;
    for (auto ita = a.begin(), itb = b.begin(); ita != a.end(); ++ita, ++itb)
        if (!(ita->first == itb->first) || !ita->second.equals(itb->second)) return false;
    return true;
}
}  // namespace

bool Value::equals(const Value& other) const {
    // Must come before the comparison of kinds, so that the integer 1 equals the float 1.0. NaN
    // equals nothing, itself included.
    if (isNumber() && other.isNumber()) return asNumber() == other.asNumber();
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Null: return true;
        case Kind::Bool: return asBool() == other.asBool();
        case Kind::String: return asString() == other.asString();
        case Kind::Date: return *date() == *other.date();
        case Kind::Array: {
            auto a = arrayPtr(), b = other.arrayPtr();
            // The same object counts as equal without a look inside. An array holding NaN thus
            // equals itself but not a copy with the same items.
            if (a == b) return true;
            if (!a || !b || a->size() != b->size()) return false;
            for (size_t i = 0; i < a->size(); ++i)
                if (!(*a)[i].equals((*b)[i])) return false;
            return true;
        }
        case Kind::Record: {
            auto a = recordPtr(), b = other.recordPtr();
            return a == b || (a && b && recordsEqual(*a, *b));
        }
        case Kind::StringMap: {
            auto a = stringMapPtr(), b = other.stringMapPtr();
            return a == b || (a && b && mapsEqual(*a, *b));
        }
        case Kind::IntMap: {
            auto a = intMapPtr(), b = other.intMapPtr();
            return a == b || (a && b && mapsEqual(*a, *b));
        }
        case Kind::ObjectMap: {
            auto a = objectMapPtr(), b = other.objectMapPtr();
            if (a == b) return true;
            if (!a || !b || a->size() != b->size()) return false;
            // Entries are compared by position, so unlike records, object maps with the same
            // entries in another order differ.
            for (size_t i = 0; i < a->size(); ++i)
                if (!(*a)[i].first.equals((*b)[i].first) || !(*a)[i].second.equals((*b)[i].second)) return false;
            return true;
        }
        case Kind::Bytes: {
            auto a = bytesPtr(), b = other.bytesPtr();
            return a == b || (a && b && *a == *b);
        }
        case Kind::Enum: {
            auto a = enumPtr(), b = other.enumPtr();
            if (a == b) return true;
            if (!a || !b || a->enumName != b->enumName || a->constructor != b->constructor || a->index != b->index)
                return false;
            // Wraps both argument lists in temporary arrays to reuse the array comparison above;
            // lists below do the same.
            return Value::array(a->arguments).equals(Value::array(b->arguments));
        }
        case Kind::Instance: {
            auto a = instancePtr(), b = other.instancePtr();
            return a == b || (a && b && a->className == b->className && recordsEqual(a->fields, b->fields));
        }
        case Kind::List: {
            auto a = listPtr(), b = other.listPtr();
            if (a == b) return true;
            return a && b && Value::array(a->items).equals(Value::array(b->items));
        }
        case Kind::Class: return *classRef() == *other.classRef();
        case Kind::EnumType: return *enumRef() == *other.enumRef();
        default: return false;
    }
}

// Kinds are compared first, so the integer 1 and the float 1.0 are equal but not identical.
// Containers match by address, and two null pointers of one kind match as well.
bool Value::identical(const Value& other) const {
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Array: return arrayPtr() == other.arrayPtr();
        case Kind::Record: return recordPtr() == other.recordPtr();
        case Kind::StringMap: return stringMapPtr() == other.stringMapPtr();
        case Kind::IntMap: return intMapPtr() == other.intMapPtr();
        case Kind::ObjectMap: return objectMapPtr() == other.objectMapPtr();
        case Kind::Bytes: return bytesPtr() == other.bytesPtr();
        case Kind::Enum: return enumPtr() == other.enumPtr();
        case Kind::Instance: return instancePtr() == other.instancePtr();
        case Kind::List: return listPtr() == other.listPtr();
        // Kinds without a case above, such as strings, numbers and dates, are compared by value,
        // so NaN is not identical to itself.
        default: return equals(other);
    }
}

}  // namespace runtime
