#pragma once
// What the post-processing tests share: fragment shaders served as text assets of the library
// "postfx", the trace output collected without its source positions, the software picture of the
// stage, and a real GL binding when the machine can open one.
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Lib.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/gl/EglGL.h"
#include "platform/gl/GL.h"
#include "runtime/Trace.h"
#include "tovrina/effects/postprocess/PostProcess.h"

namespace postfxtest {

// Fragment shaders by name; "postfx:<name>" reaches them through the asset registry.
inline const std::map<std::string, std::string>& shaderTexts() {
    static const std::map<std::string, std::string> texts = {
        {"identity.frag",
         "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
         "void main() { gl_FragColor = texture2D(uImage0, vTexCoord); }\n"},
        {"invert.frag",
         "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
         "void main() { gl_FragColor = vec4(1.0 - texture2D(uImage0, vTexCoord).rgb, 1.0); }\n"},
        {"swap.frag",
         "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\n"
         "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).bgr, 1.0); }\n"},
        // The picture's red, then the resolution over 4096 in green and blue.
        {"resolution.frag",
         "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\nuniform vec2 uResolution;\n"
         "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).r, uResolution / 4096.0, 1.0); }\n"},
        // Scales the picture by uAmount.
        {"amount.frag",
         "varying vec2 vTexCoord;\nuniform sampler2D uImage0;\nuniform float uAmount;\n"
         "void main() { gl_FragColor = vec4(texture2D(uImage0, vTexCoord).rgb * uAmount, 1.0); }\n"},
    };
    return texts;
}

class ShaderLibrary : public platform::assets::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::assets::AssetType> type) override {
        return shaderTexts().count(id) && (!type || *type == platform::assets::AssetType::TEXT);
    }
    bool isLocal(const std::string& id, std::optional<platform::assets::AssetType> type) override {
        return exists(id, type);
    }
    std::optional<std::string> getText(const std::string& id) override {
        auto it = shaderTexts().find(id);
        return it != shaderTexts().end() ? std::optional<std::string>(it->second) : std::nullopt;
    }
};

inline void registerShaders() {
    platform::assets::Assets::registerLibrary("postfx", std::make_shared<ShaderLibrary>());
}

// Trace lines from now until destruction, each without its "<file>:<line>: " position.
class Traced {
public:
    Traced() {
        runtime::setTraceSink([this](const std::string& line) {
            auto at = line.find(": ");
            lines.push_back(at == std::string::npos ? line : line.substr(at + 2));
        });
    }
    ~Traced() { runtime::setTraceSink(nullptr); }
    Traced(const Traced&) = delete;
    Traced& operator=(const Traced&) = delete;
    std::vector<std::string> lines;
};

// The stage picture as the software renderer draws the tree as it is now: the passes are hidden for
// one composite (no frame is run).
inline std::vector<uint32_t> softwarePicture(
    const std::vector<std::shared_ptr<tovrina::effects::postprocess::PostProcess>>& passes) {
    for (auto& pass : passes) pass->set_visible(false);
    platform::Picture picture;
    platform::compositeStage(*platform::Lib::stage(), picture);
    for (auto& pass : passes) pass->set_visible(true);
    return picture.pixels;
}

// Where two pictures first differ, for the failure message.
inline std::string firstDifference(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                                   int width) {
    if (actual.size() != expected.size())
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at (%zu, %zu): %08X, expected %08X", i % static_cast<size_t>(width),
                          i / static_cast<size_t>(width), actual[i], expected[i]);
            return text;
        }
    return "";
}

// A real GL binding for the test, or the reason there is none.
inline std::unique_ptr<platform::gl::EglGL> openEgl(std::string& whyNot) {
    return platform::gl::EglGL::open("libEGL.so.1", whyNot);
}

}  // namespace postfxtest
