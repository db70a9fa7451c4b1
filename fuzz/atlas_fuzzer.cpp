// The atlas description readers over arbitrary descriptions: the first byte picks the format (the
// digits '0' to '4' as the seeds write them: TexturePacker JSON, TexturePacker XML, Sparrow, LibGDX,
// SpriteSheetPacker), the rest is the description of a 64 x 64 image. Every frame read is then
// painted upright on its own. A fault of the description must be an error, never a crash, a read
// outside the image or an allocation the description's size does not justify.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tovrina::graphics::frames::TovAtlasFrames;

namespace {

void initOnce() {
    static const bool done = [] {
        runtime::setTraceSink([](const std::string&) {});
        tovrina::TovG::initStatics();
        tovrina::TovG::renderTile = true;
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    initOnce();
    auto image = std::make_shared<platform::display::BitmapData>(64, 64, true, 0xFF336699);
    const std::string description(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::shared_ptr<TovAtlasFrames> frames;
    try {
        switch ((data[0] + 2) % 5) {  // '0' is 48
            case 0: frames = TovAtlasFrames::fromTexturePackerJson(image, description); break;
            case 1: frames = TovAtlasFrames::fromTexturePackerXml(image, description); break;
            case 2: frames = TovAtlasFrames::fromSparrow(image, description); break;
            case 3: frames = TovAtlasFrames::fromLibGdx(image, description); break;
            default: frames = TovAtlasFrames::fromSpriteSheetPacker(image, description); break;
        }
    } catch (const runtime::Error&) {
    }
    if (frames) {
        // Painting allocates the whole sprite's size; the readers refuse absurd ones, and the target
        // paints at most 2 Mi pixels an input, so that every run stays well inside the time limit
        // (a few hundred trimmed regions of 80 x 80 fit in a few kilobytes of LibGDX text).
        double budget = 1 << 21;
        for (const auto& frame : frames->frames) {
            const double area = frame->sourceSize->get_x() * frame->sourceSize->get_y();
            if (area > budget) continue;
            budget -= area;
            frame->paint();
        }
    }
    tovrina::TovG::bitmap->clearCache();
    return 0;
}
