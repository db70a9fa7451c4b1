/*
 * Turns atlas descriptions in several text formats into named frames of one graphic. Each reader
 * first calls start, which caches the graphic and returns its borderless collection if there is
 * one; otherwise the reader parses the text and hands its entries to addDescribedFrame, which
 * bounds the sprite's size and clips the region to the image. The readers differ mainly in how
 * they turn sizes, offsets and rotation into the stored region and upright sprite that this step
 * expects. findFrame and addBorder let collections be shared by border size, so the same border on
 * the same graphic is not built twice.
 */
#include "tovrina/graphics/frames/TovAtlasFrames.h"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/assets/AssetId.h"
#include "platform/assets/Assets.h"
#include "platform/render/PngCodec.h"
#include "runtime/Blanks.h"
#include "runtime/Error.h"
#include "runtime/NumberFormat.h"
#include "runtime/TextReading.h"
#include "runtime/Trace.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovLibGdxText.h"
#include "tovrina/graphics/frames/TovTexturePackerJson.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/XmlText.h"

namespace tovrina::graphics::frames {

using math::TovPoint;
using math::TovRect;
using Json = nlohmann::json;

namespace {

// An integer attribute or piece of text: 0 when there is no number.
int32_t integerOf(std::string_view text) { return runtime::parseLeadingInt(text).value_or(0); }

// A member of a JSON object as a number: 0 when it is missing or not a number.
double numberOf(const Json& object, const char* name) {
    // A number written in quotes is a JSON string and so reads as 0 too.
    auto it = object.find(name);
    return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

bool isObjectMember(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_object();
}

// A final newline leaves an empty last line: "a\nb\n" gives "a", "b" and "". Empty text gives one
// empty line. A carriage return stays at the end of its line, for the caller to trim.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The returned node is a handle into doc, so doc must outlive it and every node reached from it.
pugi::xml_node parseXml(pugi::xml_document& doc, const std::string& text) {
    auto result = util::XmlText::load(doc, text, pugi::parse_default);
    if (!result) throw runtime::Error(std::string("Invalid XML: ") + result.description());
    return doc.document_element();
}

// The value of an attribute the entry cannot do without.
const char* required(const pugi::xml_node& node, const char* name) {
    // An attribute that is present but empty passes. The returned text belongs to the document and
    // must be copied if it is to outlive it.
    auto attribute = node.attribute(name);
    if (!attribute) throw runtime::Error(std::string(node.name()) + " is missing attribute " + name);
    return attribute.value();
}

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::create(TovGraphic* parent, std::shared_ptr<TovPoint> border) {
    std::shared_ptr<TovAtlasFrames> c(new TovAtlasFrames());
    c->init(parent, TovFrameCollectionType::atlas(), std::move(border));
    return c;
}

// The result's read flag stays false when there is no graphic, when a borderless collection is
// found, or when no description is given; the readers then return frames as it stands. A found
// collection therefore wins over the description passed with it, which is not parsed.
TovAtlasFrames::Start TovAtlasFrames::start(const TovGraphicAsset& source, const Description& description) {
    Start s;
    auto graphic = TovG::bitmap->add(source);
    if (!graphic) return s;
    s.frames = findFrame(*graphic);
    if (s.frames || !description) return s;
    s.frames = create(graphic.get());
    s.read = true;
    s.text = *description;
    // A description that names an existing asset is replaced by that asset's text, and by empty
    // text if it cannot be read; otherwise the string itself is what gets parsed.
    if (platform::assets::Assets::exists(s.text)) s.text = platform::assets::Assets::getText(s.text).value_or("");
    return s;
}

// Here width and height are the region as stored in the image, while the source size and the
// offset describe the upright whole sprite. For a turned sprite the caller must already have put
// both in that form.
void TovAtlasFrames::addDescribedFrame(double x, double y, double width, double height, double sourceWidth,
                                       double sourceHeight, double offsetX, double offsetY,
                                       std::optional<std::string> name, int angle, bool flipX, bool flipY) {
    // A frame's whole-sprite size is what gets allocated when the frame is painted on its own: it is
    // bounded as the PNG decoder bounds images, by its pixels (either side may be long).
    using platform::render::PngCodec;
    auto image = [this] { return runtime::traceSafe(parent && parent->key ? *parent->key : ""); };
    // Negative sides count as 0, because two of them would otherwise multiply to a large positive
    // area. The product is what is bounded, so 100000 x 10 is judged as 1000000 pixels.
    if (!std::isfinite(sourceWidth) || !std::isfinite(sourceHeight) ||
        std::max(sourceWidth, 0.0) * std::max(sourceHeight, 0.0) > static_cast<double>(PngCodec::kMaxPixels)) {
        // The flag limits the message to the first refused frame of this collection; later ones
        // are left out silently.
        if (!reportedRefused_) {
            reportedRefused_ = true;
            runtime::trace("TovAtlasFrames.cpp", __LINE__,
                           "Atlas description of image " + image() + " leaves out " +
                               (name ? "frame " + runtime::traceSafe(*name) : std::string("a frame without a name")) +
                               " (" + runtime::toString(sourceWidth) + " x " + runtime::toString(sourceHeight) +
                               "): a frame's whole sprite must have a finite size of at most " +
                               std::to_string(PngCodec::kMaxPixels) + " pixels");
        }
        return;
    }
    // The stored region is clipped to the image, so no frame reads outside its bitmap. The pixels
    // left keep their places in the upright sprite: the offset moves by what was cut off the side
    // that comes first upright (the left or top side unturned; for a turn, the side turned there).
    // A region whose end is beyond the doubles (a size that is infinite or not a number) keeps none.
    const double W = parent ? parent->width : 0, H = parent ? parent->height : 0;
    // This has to come before the clamping: std::clamp passes a NaN through, and it would end up
    // in the stored rectangle.
    x = finiteOrZero(x), y = finiteOrZero(y);
    const double endX = x + width, endY = y + height;
    const double left = std::clamp(x, 0.0, W), top = std::clamp(y, 0.0, H);
    // The lower bound is left rather than 0, so the width cannot turn negative. In an image 100
    // wide, x = 120 with width 30 gives left = 100 and right = 100, an empty region.
    const double right = std::clamp(finiteOrZero(endX), left, W);
    const double bottom = std::clamp(finiteOrZero(endY), top, H);
    double ox = finiteOrZero(offsetX), oy = finiteOrZero(offsetY);
    // A positive cut is the number of pixels lost on that side: x = -4 with width 20 gives left =
    // 0, right = 16, cutLeft = 4 and cutRight = 0.
    const double cutLeft = left - x, cutTop = top - y;
    const double cutRight = finiteOrZero(endX) - right, cutBottom = finiteOrZero(endY) - bottom;
    const bool fits =
        std::isfinite(endX) && std::isfinite(endY) && cutLeft <= 0 && cutTop <= 0 && cutRight <= 0 && cutBottom <= 0;
    // An empty region keeps its offset, as no pixels are left to hold in place. For an unturned
    // sprite a cutLeft of 4 moves an offset of 0 to 4; with angle -90 a region at y = -3 has
    // cutTop = 3, which moves ox by 3 instead.
    if (!fits && right > left && bottom > top) {
        if (angle == 90) {  // turned anticlockwise: the stored bottom is the upright left, its left the top
            ox += cutBottom, oy += cutLeft;
        } else if (angle == -90) {  // turned clockwise: the stored top is the upright left, its right the top
            ox += cutTop, oy += cutRight;
        } else {
            ox += cutLeft, oy += cutTop;
        }
    }
    // One message stands for the whole collection, and the frame it tells of is still added below.
    if (!fits && !reportedUnfit_) {
        reportedUnfit_ = true;
        runtime::trace("TovAtlasFrames.cpp", __LINE__,
                       "Atlas description does not fit its image " + image() + " (" + runtime::toString(W) + " x " +
                           runtime::toString(H) + "): frames reaching past it are cut at its edges");
    }
    // A region clipped to nothing is passed on as well, as a rectangle without area.
    addAtlasFrame(TovRect::get(left, top, right - left, bottom - top), TovPoint::get(sourceWidth, sourceHeight),
                  TovPoint::get(ox, oy), std::move(name), angle, flipX, flipY);
}

// ---- TexturePacker JSON -------------------------------------------------------------------------

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::fromTexturePackerJson(const TovGraphicAsset& source,
                                                                      const Description& description) {
    auto s = start(source, description);
    if (!s.read) return s.frames;
    for (const auto& entry : TovTexturePackerJson::read(s.text)) texturePackerHelper(entry.name, entry.data, *s.frames);
    return s.frames;
}

// An entry that lacks one of the three objects is skipped without a message, and the reading goes
// on with the next.
void TovAtlasFrames::texturePackerHelper(const std::optional<std::string>& frameName, const Json& frameData,
                                         TovAtlasFrames& frames) {
    if (!frameData.is_object() || !isObjectMember(frameData, "frame") || !isObjectMember(frameData, "sourceSize") ||
        !isObjectMember(frameData, "spriteSourceSize"))
        return;
    // Only a JSON boolean turns the sprite; the string "true" leaves it upright.
    auto rotatedMember = frameData.find("rotated");
    bool rotated = rotatedMember != frameData.end() && rotatedMember->is_boolean() && rotatedMember->get<bool>();
    const Json& frame = frameData["frame"];
    const Json& sourceSize = frameData["sourceSize"];
    const Json& offset = frameData["spriteSourceSize"];
    double w = numberOf(frame, "w"), h = numberOf(frame, "h");
    // This format gives the frame's size upright, while the stored size is wanted: a 30 x 50
    // sprite marked as rotated covers 50 x 30 in the image. The source size and offset are upright
    // already and stay as they are.
    if (rotated) std::swap(w, h);
    frames.addDescribedFrame(numberOf(frame, "x"), numberOf(frame, "y"), w, h, numberOf(sourceSize, "w"),
                             numberOf(sourceSize, "h"), numberOf(offset, "x"), numberOf(offset, "y"), frameName,
                             rotated ? -90 : 0);
}

// ---- XML formats --------------------------------------------------------------------------------

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::fromTexturePackerXml(const TovGraphicAsset& source,
                                                                     const Description& description) {
    auto s = start(source, description);
    if (!s.read) return s.frames;
    pugi::xml_document doc;
    auto root = parseXml(doc, s.text);
    for (auto sprite : root.children()) {
        // Comments and text between the elements are passed over; the name of an element is not
        // checked.
        if (sprite.type() != pugi::node_element) continue;
        auto nameAttribute = sprite.attribute("n");
        std::optional<std::string> name;
        if (nameAttribute) name = nameAttribute.value();
        double w = integerOf(sprite.attribute("w").value()), h = integerOf(sprite.attribute("h").value());
        // Unlike the JSON format, w and h need no swap for the region. With w = 50, h = 30 and r =
        // "y", the region is 50 x 30 and the sprite stands 30 x 50.
        bool rotated = std::string_view(sprite.attribute("r").value()) == "y";
        // w and h are the stored size; a rotated sprite stands upright as h x w. That upright size
        // is the whole sprite's unless "oW" or "oH" gives it (a missing one of the two reads 0).
        double offsetX = 0, offsetY = 0, sourceW = rotated ? h : w, sourceH = rotated ? w : h;
        if (sprite.attribute("oX") || sprite.attribute("oY")) {
            offsetX = integerOf(sprite.attribute("oX").value());
            offsetY = integerOf(sprite.attribute("oY").value());
        }
        if (sprite.attribute("oW") || sprite.attribute("oH")) {
            sourceW = integerOf(sprite.attribute("oW").value());
            sourceH = integerOf(sprite.attribute("oH").value());
        }
        s.frames->addDescribedFrame(integerOf(sprite.attribute("x").value()), integerOf(sprite.attribute("y").value()),
                                    w, h, sourceW, sourceH, offsetX, offsetY, name, rotated ? -90 : 0);
    }
    return s.frames;
}

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::fromSparrow(const TovGraphicAsset& source,
                                                            const Description& description) {
    auto s = start(source, description);
    if (!s.read) return s.frames;
    pugi::xml_document doc;
    auto root = parseXml(doc, s.text);
    // The match is exact, so "True" or "1" reads as false, as does a missing attribute.
    auto isTrue = [](const pugi::xml_node& node, const char* name) {
        return std::string_view(node.attribute(name).value()) == "true";
    };
    for (auto texture : root.children("SubTexture")) {
        // A missing attribute throws and so ends the reading of the whole description, not just of
        // this entry.
        std::string name = required(texture, "name");
        double x = runtime::parseLeadingFloat(required(texture, "x"));
        double y = runtime::parseLeadingFloat(required(texture, "y"));
        double width = runtime::parseLeadingFloat(required(texture, "width"));
        double height = runtime::parseLeadingFloat(required(texture, "height"));
        // The presence of frameX alone marks a trimmed sprite, and the other three frame
        // attributes are then required with it.
        bool trimmed = texture.attribute("frameX");
        bool rotated = isTrue(texture, "rotated");
        double boxX = 0, boxY = 0, boxW = width, boxH = height;
        if (trimmed) {
            boxX = integerOf(required(texture, "frameX"));
            boxY = integerOf(required(texture, "frameY"));
            boxW = integerOf(required(texture, "frameWidth"));
            boxH = integerOf(required(texture, "frameHeight"));
        }
        double sourceW = boxW, sourceH = boxH;
        // A trimmed sprite's box is taken as upright already. An untrimmed one borrowed the stored
        // size, which must be turned: 50 x 30 stored gives a sprite of 30 x 50.
        if (rotated && !trimmed) std::swap(sourceW, sourceH);
        // The frame position is the whole sprite's corner seen from the stored pixels, hence the
        // change of sign: frameX = -4 means the pixels begin 4 to the right of the sprite's left
        // edge, an offset of 4.
        s.frames->addDescribedFrame(x, y, width, height, sourceW, sourceH, -boxX, -boxY, name, rotated ? -90 : 0,
                                    isTrue(texture, "flipX"), isTrue(texture, "flipY"));
    }
    return s.frames;
}

// ---- text formats -------------------------------------------------------------------------------

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::fromLibGdx(const TovGraphicAsset& source,
                                                           const Description& description) {
    auto s = start(source, description);
    if (!s.read) return s.frames;
    const auto pages = TovLibGdxText::read(runtime::trimBlanks(s.text));
    // Text without pages gives an empty collection, not null.
    if (pages.empty()) return s.frames;
    // The regions of one page are frames of this image: the page of the image's file name, else the first.
    using platform::assets::AssetId;
    const std::string key = s.frames->parent->key.value_or("");
    const TovLibGdxText::Page* page = &pages.front();
    for (const auto& p : pages) {
        if (AssetId::fileName(p.file) == AssetId::fileName(key)) {
            page = &p;
            break;
        }
    }
    size_t skipped = 0;
    // Pages are compared by address, so a second page with the same file name still counts as
    // skipped.
    for (const auto& p : pages) skipped += &p == page ? 0 : p.regions.size();
    if (skipped > 0)
        runtime::trace("TovAtlasFrames.cpp", __LINE__,
                       "LibGDX atlas: read the regions of page " + runtime::traceSafe(page->file) + " for image " +
                           runtime::traceSafe(key) + "; " + std::to_string(skipped) +
                           (skipped == 1 ? " region" : " regions") + " of its other pages skipped");
    // Regions of one name are the frames of an animation: the packer's reader puts the lowest index
    // first, and that region is the frame of the name (of equal indexes, the first written). The
    // others give no frame.
    const auto& regions = page->regions;
    std::pmr::monotonic_buffer_resource arena;                          // the map's nodes, freed at once
    // The keys view the names held in pages, which must stay unchanged while the map is in use.
    // The arena is declared first so that it is destroyed after the map.
    std::pmr::unordered_map<std::string_view, size_t> frameOf(&arena);  // name -> the region giving its frame
    frameOf.reserve(regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        // try_emplace leaves an existing entry alone, and the strict comparison keeps the earlier
        // of two equal indexes. Regions of one name with indexes 2, 0, 0 first hold position 0,
        // then 1, and stay there.
        const auto [held, added] = frameOf.try_emplace(regions[i].name, i);
        if (!added && regions[i].index < regions[held->second].index) held->second = i;
    }
    // The map has no order to rely on, so the chosen regions are marked here and the frames are
    // then added in the order they were written.
    std::vector<bool> framed(regions.size());
    for (const auto& [name, i] : frameOf) framed[i] = true;
    // One region per name gives a frame, so 5 regions under 3 names leave 2 without.
    const size_t unnamed = regions.size() - frameOf.size();
    for (size_t i = 0; i < regions.size(); ++i) {
        if (!framed[i]) continue;
        const auto& r = regions[i];
        // The offset counts up from the bottom of the whole sprite; frames count down from its top.
        const double origW = r.hasOrig ? r.origWidth : r.width, origH = r.hasOrig ? r.origHeight : r.height;
        // With a whole height of 64, a region height of 40 and 10 empty rows below it, the top
        // offset is 64 - 10 - 40 = 14.
        const double top = origH - r.offsetY - static_cast<double>(r.height);
        // Width and height are upright in this format, so a rotated 30 x 50 region is stored as 50
        // x 30. It is turned the other way from the formats above, hence the angle of 90 and not
        // -90.
        const double storedW = r.rotated ? r.height : r.width, storedH = r.rotated ? r.width : r.height;
        s.frames->addDescribedFrame(r.x, r.y, storedW, storedH, origW, origH, r.offsetX, top, r.name,
                                    r.rotated ? 90 : 0);
    }
    if (unnamed > 0)
        runtime::trace("TovAtlasFrames.cpp", __LINE__,
                       "LibGDX atlas for image " + runtime::traceSafe(key) + ": " + std::to_string(unnamed) +
                           (unnamed == 1 ? " region gives no frame, its name taken"
                                         : " regions give no frame, their names taken") +
                           " by the region of the lowest index");
    return s.frames;
}

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::fromSpriteSheetPacker(const TovGraphicAsset& source,
                                                                      const Description& description) {
    auto s = start(source, description);
    if (!s.read) return s.frames;
    // The text is trimmed as a whole first, so blank lines after the last entry do not become
    // entries.
    for (const auto& line : splitLines(std::string(runtime::trimBlanks(s.text)))) {
        size_t equals = line.find('=');
        // A line without an equals sign still gives an entry: an empty region at 0, 0 named by the
        // trimmed line.
        if (equals == std::string::npos) {
            s.frames->addDescribedFrame(0, 0, 0, 0, 0, 0, 0, 0, std::string(runtime::trimBlanks(line)), 0);
            continue;
        }
        std::string name(runtime::trimBlanks(std::string_view(line).substr(0, equals)));
        std::string_view rest = runtime::trimBlanks(std::string_view(line).substr(equals + 1));
        int32_t values[4] = {0, 0, 0, 0};
        size_t piece = 0, from = 0;
        // The pieces are x, y, width and height: "hero = 5 10 32 48" is a 32 x 48 region at 5, 10.
        // Missing ones stay 0 and those past the fourth are ignored. Each single blank separates,
        // so two in a row make an empty piece that reads 0 and takes up a place.
        while (piece < 4) {
            size_t blank = rest.find(' ', from);
            values[piece++] =
                integerOf(rest.substr(from, blank == std::string_view::npos ? std::string_view::npos : blank - from));
            if (blank == std::string_view::npos) break;
            from = blank + 1;
        }
        // This reader knows no trimming or turning, so the region's size is also the whole
        // sprite's and the offset is 0.
        s.frames->addDescribedFrame(values[0], values[1], values[2], values[3], values[2], values[3], 0, 0, name, 0);
    }
    return s.frames;
}

std::vector<int32_t>& TovAtlasFrames::getDimensions(const std::string& line, std::vector<int32_t>& size) {
    // The two elements are written through references, so they must exist first. A longer vector
    // keeps its other elements, and the caller gets its own vector back.
    if (size.size() < 2) size.resize(2);
    TovLibGdxText::twoValues(line, size[0], size[1]);
    return size;
}

// ---- look-up and borders ------------------------------------------------------------------------

std::shared_ptr<TovAtlasFrames> TovAtlasFrames::findFrame(TovGraphic& graphic, TovPoint* border) {
    // The values are copied before putWeak, after which the point may be in use elsewhere. Without
    // a border the search is for a border of 0, 0.
    const double bx = border ? border->get_x() : 0, by = border ? border->get_y() : 0;
    if (border) border->putWeak();
    for (auto& collection : graphic.getFramesCollections(TovFrameCollectionType::atlas())) {
        auto atlas = std::dynamic_pointer_cast<TovAtlasFrames>(collection);
        // The sizes are compared with a small tolerance because they are floating-point sums, and
        // a collection without a border point does not match.
        if (atlas && atlas->border && std::abs(atlas->border->get_x() - bx) <= math::TovMath::EPSILON &&
            std::abs(atlas->border->get_y() - by) <= math::TovMath::EPSILON)
            return atlas;
    }
    return nullptr;
}

// Borders add up: a collection with border 2, 2 that is given 3, 3 looks for, or builds, one with
// 5, 5. The result is null when the collection has no graphic.
std::shared_ptr<TovFramesCollection> TovAtlasFrames::addBorder(TovPoint& given) {
    const double gx = given.get_x(), gy = given.get_y();
    auto combined = TovPoint::get(border->get_x() + gx, border->get_y() + gy);
    if (!parent) {
        combined->put();
        given.putWeak();
        return nullptr;
    }
    // Reusing a collection with the same total border avoids building its frames again; the
    // combined point is then no longer needed and goes back to the pool.
    if (auto found = findFrame(*parent, combined.get())) {
        combined->put();
        given.putWeak();
        return found;
    }
    // The combined point passes to the new collection as its border, so this path does not put it
    // back.
    auto result = create(parent, combined);
    for (auto& frame : frames) {
        if (!frame) continue;
        // Each frame gets the given amount, not the combined one, since it comes from a collection
        // that already has its own border. The local point hides the member of the same name
        // within the loop.
        auto border = TovPoint::get(gx, gy);
        result->pushFrame(frame->setBorderTo(*border));
        border->put();
    }
    given.putWeak();
    return result;
}

}  // namespace tovrina::graphics::frames
