#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/FieldRegistry.h"
#include "runtime/Value.h"
#include "tovrina/tweens/TovTween.h"
#include "tovrina/tweens/TovTweenManager.h"

namespace tovrina::tweens::misc {

// Tweens named numeric fields of an object towards target values. Fields are read and written by
// name through the runtime's field registry, so a property's setter runs on every write.
class VarTween : public TovTween {
public:
    struct PropertyInfo {
        std::string name;
        double startValue = 0;
        double range = 0;
    };
    using FieldReader = std::function<std::optional<double>(const std::string&)>;
    using FieldWriter = std::function<void(const std::string&, double)>;

    std::shared_ptr<void> _object;
    runtime::Value _properties;
    std::vector<PropertyInfo> _propertyInfos;

    explicit VarTween(TweenOptions* options) : TovTween(options) {}

    // Any object whose class (or a base) lists its fields in the field registry.
    template <class T>
    VarTween* tween(const std::shared_ptr<T>& object, const runtime::Value& properties, double newDuration) {
        T* raw = object.get();
        _readField = [raw](const std::string& name) { return runtime::FieldRegistry::get(raw, name); };
        _writeField = [raw](const std::string& name, double v) { runtime::FieldRegistry::set(raw, name, v); };
        return tweenWith(object, properties, newDuration);
    }

    void update(double elapsed) override;
    void destroy() override;
    void initializeVars();

private:
    VarTween* tweenWith(std::shared_ptr<void> object, const runtime::Value& properties, double newDuration);
    void writeFields();
    FieldReader _readField;
    FieldWriter _writeField;
};

}  // namespace tovrina::tweens::misc

namespace tovrina::tweens {

template <class T>
std::shared_ptr<misc::VarTween> TovTween::tween(const std::shared_ptr<T>& object, const runtime::Value& values,
                                                double duration, TweenOptions* options) {
    auto tween = std::make_shared<misc::VarTween>(options);
    tween->tween(object, values, duration);
    if (manager) manager->add(tween);
    return tween;
}

}  // namespace tovrina::tweens
