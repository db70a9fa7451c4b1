#pragma once
#include <string>

namespace platform::media {

// Metadata of a streamed sound.
struct ID3Info {
    std::string songName;
    std::string artist;
};

}  // namespace platform::media
