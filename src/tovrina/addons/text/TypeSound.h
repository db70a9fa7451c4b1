#pragma once
#include <string>

#include "platform/media/Sound.h"

namespace tovrina::addons::text {

// The click typewriter text plays for each character when it uses its default sound: about 50 ms of
// mono audio embedded in the program. The address and loader context given to the constructor are
// not used.
class TypeSound : public platform::media::Sound {
public:
    static std::string resourceName;  // "__ASSET__:sound_tovrina_addons_text_TypeSound"

    explicit TypeSound(const char* stream = nullptr, const void* context = nullptr, bool forcePlayAsMusic = false);
};

}  // namespace tovrina::addons::text
