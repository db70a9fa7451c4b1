/*
 * Turns a set of named targets into start values and ranges, then writes start plus scaled range
 * back by name. The start values are read when the delay has passed, not when the tween is set up,
 * so changes made to the object meanwhile count. They are read once and reused by later runs.
 */
#include "tovrina/tweens/misc/VarTween.h"

#include <cmath>

#include "runtime/Error.h"

namespace tovrina::tweens::misc {

namespace {

// Anything but none, a number, a Boolean or an enumeration value counts as a record.
bool isRecordOfFields(const runtime::Value& v) {
    switch (v.kind()) {
        case runtime::Value::Kind::Null:
        case runtime::Value::Kind::Bool:
        case runtime::Value::Kind::Int:
        case runtime::Value::Kind::Float:
        case runtime::Value::Kind::Enum: return false;
        default: return true;
    }
}

std::vector<std::pair<std::string, runtime::Value>> fieldsOf(const runtime::Value& v) {
    std::vector<std::pair<std::string, runtime::Value>> out;
    if (auto record = v.recordPtr()) {
        out = record->fields();
    } else if (auto instance = v.instancePtr()) {
        out = instance->fields.fields();
    } else if (auto map = v.stringMapPtr()) {
        for (auto& [k, val] : *map) out.emplace_back(k, val);
    }
    return out;
}

}  // namespace

VarTween* VarTween::tweenWith(std::shared_ptr<void> object, const runtime::Value& properties, double newDuration) {
    // The field accessors hold only a raw pointer; this reference keeps the object alive until
    // destroy drops both.
    _object = std::move(object);
    _properties = properties;
    duration = newDuration;
    start();
    return this;
}

void VarTween::update(double elapsed) {
    double delay = executions > 0 ? loopDelay : startDelay;
    // The test uses the time from before this update's step, so with a delay of 0 the fields are
    // read at the very first update.
    if (delay > _secondsSinceStart) {
        TovTween::update(elapsed);
        // A run so short that it ends in the update that passes the delay would otherwise end
        // without ever writing its fields: write the final values now.
        if (!finished) return;
    } else {
        if (_propertyInfos.empty()) initializeVars();
        TovTween::update(elapsed);
        writeFields();
        return;
    }
    if (_propertyInfos.empty()) initializeVars();
    writeFields();
}

void VarTween::writeFields() {
    // A callback run by the base update may have destroyed this tween and cleared the writer;
    // nothing is written then.
    if (!_writeField) return;
    for (auto& info : _propertyInfos) _writeField(info.name, info.startValue + scale * info.range);
}

void VarTween::initializeVars() {
    if (!isRecordOfFields(_properties))
        throw runtime::Error("Unsupported properties container - use an object containing key/value pairs.");
    for (auto& [name, target] : fieldsOf(_properties)) {
        std::optional<double> value = _readField ? _readField(name) : std::nullopt;
        if (!value) throw runtime::Error("The Object does not have the property \"" + name + "\"");
        // A NaN start would make every value written to the field NaN.
        if (std::isnan(*value)) throw runtime::Error("The property \"" + name + "\" is not numeric.");
        double targetValue = target.isNumber() ? target.asNumber() : std::nan("");
        // From 10 to a target of 30 the range is 20, so scale 0.25 writes 15.
        _propertyInfos.push_back({name, *value, targetValue - *value});
    }
}

void VarTween::destroy() {
    TovTween::destroy();
    _object = nullptr;
    _properties = runtime::Value();
    _readField = nullptr;
    _writeField = nullptr;
}

}  // namespace tovrina::tweens::misc
