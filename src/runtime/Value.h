#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace runtime {

class Value;

// Containers are shared references: copying a Value that holds an
// array or a record copies the reference, and a change through one copy is seen through all.
using Array = std::vector<Value>;

// An anonymous record: fields in insertion order.
class Record {
public:
    bool has(const std::string& name) const;
    const Value* find(const std::string& name) const;
    Value* find(const std::string& name);
    // The field's value, or null when the record has no such field.
    const Value& get(const std::string& name) const;
    void set(const std::string& name, Value value);
    bool remove(const std::string& name);
    // Replaces every field at once; the names must be distinct (readers that have checked them use this
    // to avoid a lookup per field).
    void assignDistinct(std::vector<std::pair<std::string, Value>> fields);
    const std::vector<std::pair<std::string, Value>>& fields() const { return fields_; }
    size_t size() const;

private:
    std::vector<std::pair<std::string, Value>> fields_;
};

using StringMap = std::map<std::string, Value>;
using IntMap = std::map<int32_t, Value>;
using ObjectMap = std::vector<std::pair<Value, Value>>;  // keyed by identity, in insertion order
using Bytes = std::vector<uint8_t>;

// A date stored as milliseconds since the epoch.
struct Date {
    double time = 0;
    bool operator==(const Date&) const = default;
};

// A value of an enumeration: its type's name, the constructor's name or index, and arguments.
struct EnumValue {
    std::string enumName;
    std::string constructor;
    int32_t index = -1;  // -1 when the value was named rather than indexed
    Array arguments;
};

// An instance of a registered class, carried as its class name and its fields.
struct Instance {
    std::string className;
    Record fields;
};

// A list: a sequence kept apart from arrays so that it is written back as a list.
struct List {
    Array items;
};

// A class or an enumeration itself (not a value of it), known by its full name.
struct ClassRef {
    std::string name;
    bool operator==(const ClassRef&) const = default;
};
struct EnumRef {
    std::string name;
    bool operator==(const EnumRef&) const = default;
};

class Value {
public:
    enum class Kind {
        Null,
        Bool,
        Int,
        Float,
        String,
        Array,
        Record,
        StringMap,
        IntMap,
        ObjectMap,
        Bytes,
        Date,
        Enum,
        Instance,
        List,
        Class,
        EnumType
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data_(v) {}
    Value(int32_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(Date v) : data_(v) {}
    Value(std::shared_ptr<runtime::Array> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::Record> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::StringMap> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::IntMap> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::ObjectMap> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::Bytes> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::EnumValue> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::Instance> v) : data_(std::move(v)) {}
    Value(std::shared_ptr<runtime::List> v) : data_(std::move(v)) {}
    Value(ClassRef v) : data_(std::move(v)) {}
    Value(EnumRef v) : data_(std::move(v)) {}

    static Value array(runtime::Array items = {});
    static Value record();
    static Value stringMap();
    static Value intMap();
    static Value objectMap();
    static Value bytes(runtime::Bytes data = {});
    static Value list(runtime::Array items = {});

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isRecord() const { return kind() == Kind::Record; }

    // Readers give the neutral value (false, 0, "", null) when the kind does not match.
    bool asBool() const;
    int32_t asInt() const;    // a float is truncated toward zero with 32-bit wrap-around
    double asNumber() const;  // int or float as a double
    const std::string& asString() const;

    std::shared_ptr<runtime::Array> arrayPtr() const { return get<runtime::Array>(); }
    std::shared_ptr<runtime::Record> recordPtr() const { return get<runtime::Record>(); }
    std::shared_ptr<runtime::StringMap> stringMapPtr() const { return get<runtime::StringMap>(); }
    std::shared_ptr<runtime::IntMap> intMapPtr() const { return get<runtime::IntMap>(); }
    std::shared_ptr<runtime::ObjectMap> objectMapPtr() const { return get<runtime::ObjectMap>(); }
    std::shared_ptr<runtime::Bytes> bytesPtr() const { return get<runtime::Bytes>(); }
    std::shared_ptr<runtime::EnumValue> enumPtr() const { return get<runtime::EnumValue>(); }
    std::shared_ptr<runtime::Instance> instancePtr() const { return get<runtime::Instance>(); }
    std::shared_ptr<runtime::List> listPtr() const { return get<runtime::List>(); }
    const Date* date() const { return std::get_if<Date>(&data_); }
    const ClassRef* classRef() const { return std::get_if<ClassRef>(&data_); }
    const EnumRef* enumRef() const { return std::get_if<EnumRef>(&data_); }

    // Record field access; `field` gives null for a missing field or a non-record.
    const Value& field(const std::string& name) const;
    void setField(const std::string& name, Value value);  // no effect unless this is a record
    // Array element access; out of range gives null.
    const Value& at(size_t index) const;
    size_t length() const;  // elements of an array or list, fields of a record, bytes, 0 otherwise

    // Deep equality of contents (shared containers compare by what they hold).
    bool equals(const Value& other) const;
    // The same reference for containers, the same value for scalars.
    bool identical(const Value& other) const;

    static const Value& null();

private:
    template <class T>
    std::shared_ptr<T> get() const {
        auto p = std::get_if<std::shared_ptr<T>>(&data_);
        return p ? *p : nullptr;
    }

    std::variant<std::nullptr_t, bool, int32_t, double, std::string, std::shared_ptr<runtime::Array>,
                 std::shared_ptr<runtime::Record>, std::shared_ptr<runtime::StringMap>,
                 std::shared_ptr<runtime::IntMap>, std::shared_ptr<runtime::ObjectMap>, std::shared_ptr<runtime::Bytes>,
                 Date, std::shared_ptr<runtime::EnumValue>, std::shared_ptr<runtime::Instance>,
                 std::shared_ptr<runtime::List>, ClassRef, EnumRef>
        data_;
};

}  // namespace runtime
