#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace platform::media {
class Sound;
}

namespace tovrina::system {

// What a sound can be loaded from: nothing, a platform sound, a sound class (a factory making a new
// platform sound) or an asset id of the catalogue.
class TovSoundAsset {
public:
    using SoundPtr = std::shared_ptr<platform::media::Sound>;
    using SoundClass = std::function<SoundPtr()>;

    TovSoundAsset() = default;
    TovSoundAsset(std::nullptr_t) {}
    TovSoundAsset(SoundPtr sound) {
        if (sound) value_ = std::move(sound);
    }
    TovSoundAsset(std::string assetId) : value_(std::move(assetId)) {}
    TovSoundAsset(const char* assetId) {
        if (assetId) value_ = std::string(assetId);
    }
    TovSoundAsset(SoundClass soundClass) {
        if (soundClass) value_ = std::move(soundClass);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    const SoundPtr* sound() const { return std::get_if<SoundPtr>(&value_); }
    const std::string* assetId() const { return std::get_if<std::string>(&value_); }
    const SoundClass* soundClass() const { return std::get_if<SoundClass>(&value_); }

private:
    std::variant<std::monostate, SoundPtr, std::string, SoundClass> value_;
};

}  // namespace tovrina::system
