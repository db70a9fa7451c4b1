#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"

namespace tovrina::graphics::frames {

// Named frames cut from one image by a packing description that a texture-packing tool wrote beside
// it. One reader per description format; each takes the image (a graphic, a bitmap or an asset id)
// and the description (its text, or the id of a text asset holding it). An image that already has an
// atlas collection without border gets that collection back, whatever description is given.
//
// Descriptions are files from outside: a frame rectangle reaching out of the image is clipped to it
// (what is inside stays where the description puts it, and the trace output says so once), and an
// entry whose whole-sprite size is not finite or has more pixels than the PNG decoder takes for an
// image (PngCodec::kMaxPixels, whatever its sides) is left out, which the trace output also says
// once. The XML readers take the encodings util::XmlText reads. A description the JSON or XML reader
// cannot parse, or in an encoding it cannot read, raises runtime::Error; the collection made before
// reading stays registered with the graphic, without frames.
class TovAtlasFrames : public TovFramesCollection {
public:
    using Description = std::optional<std::string>;

    static std::shared_ptr<TovAtlasFrames> create(TovGraphic* parent, std::shared_ptr<math::TovPoint> border = nullptr);

    // TexturePacker JSON, "frames" as an array of entries or an object keyed by frame name, read in
    // one pass in the order written (see TovTexturePackerJson); a name given twice keeps its first
    // entry in both forms.
    static std::shared_ptr<TovAtlasFrames> fromTexturePackerJson(const TovGraphicAsset& source,
                                                                 const Description& description);
    // TexturePacker XML: "w" and "h" are the stored size, so a rotated sprite without "oW" and "oH"
    // is h x w upright.
    static std::shared_ptr<TovAtlasFrames> fromTexturePackerXml(const TovGraphicAsset& source,
                                                                const Description& description);
    // Sparrow XML. Throws "SubTexture is missing attribute <name>" for a required attribute left out.
    static std::shared_ptr<TovAtlasFrames> fromSparrow(const TovGraphicAsset& source, const Description& description);
    // LibGDX text in either layout (see TovLibGdxText). Of several pages, the regions of the page whose
    // image file name is the graphic's (platform::assets::AssetId::fileName of both) are read, else
    // those of the first page; the trace output says once that the others were skipped. Of the
    // regions of one name (an animation's frames), the one of the lowest "index" (-1 without one; the
    // first written of equal ones) is the frame of the name, as the packer's reader puts it first;
    // the others give no frame, and the trace output says once how many. A region turned by "rotate"
    // has angle 90, and its offset, counted from the bottom of the whole sprite, is turned into one
    // from the top.
    static std::shared_ptr<TovAtlasFrames> fromLibGdx(const TovGraphicAsset& source, const Description& description);
    // One line per frame: name = x y width height.
    static std::shared_ptr<TovAtlasFrames> fromSpriteSheetPacker(const TovGraphicAsset& source,
                                                                 const Description& description);

    // One TexturePacker entry; an entry without its "frame", "sourceSize" or "spriteSourceSize"
    // object is left out.
    static void texturePackerHelper(const std::optional<std::string>& frameName, const nlohmann::json& frameData,
                                    TovAtlasFrames& frames);
    // The two integers of a LibGDX "name: a, b" line into size[0] and size[1] (grown to two).
    static std::vector<int32_t>& getDimensions(const std::string& line, std::vector<int32_t>& size);

    // The graphic's first atlas collection with that border ((0, 0) when null), or null.
    static std::shared_ptr<TovAtlasFrames> findFrame(TovGraphic& graphic, math::TovPoint* border = nullptr);

    std::shared_ptr<TovFramesCollection> addBorder(math::TovPoint& border) override;

    // Adds one entry read from a description: the rectangle clipped to the image, its pixels left
    // where the description puts them in the upright sprite (the first entry that does not fit, a
    // rectangle whose end is not finite included, is traced, once per collection); nothing for a
    // source size that is not finite or over PngCodec::kMaxPixels pixels (the first one traced, once
    // per collection). The packer adds its own frames through addAtlasFrame.
    void addDescribedFrame(double x, double y, double width, double height, double sourceWidth, double sourceHeight,
                           double offsetX, double offsetY, std::optional<std::string> name, int angle,
                           bool flipX = false, bool flipY = false);

protected:
    TovAtlasFrames() = default;

private:
    bool reportedUnfit_ = false;    // a rectangle cut at the image's edges was traced
    bool reportedRefused_ = false;  // an entry left out for its source size was traced

    // Steps every reader shares: the graphic, an existing collection, a new one, the description text.
    struct Start {
        std::shared_ptr<TovAtlasFrames> frames;  // the collection to return
        bool read = false;                       // whether the description is to be read into it
        std::string text;
    };
    static Start start(const TovGraphicAsset& source, const Description& description);
};

}  // namespace tovrina::graphics::frames
