/*
 * Gives one rectangle of the packing tree its integer geometry and turns a placed image into frame
 * collections. Both collection methods go through frameOf, which registers the atlas bitmap under
 * the atlas's name, asks the atlas for its frames and picks the one under the node's key. The
 * atlas is reached through a raw pointer that the node does not own, so it has to outlive these
 * calls unless destroy has cleared the pointer.
 */
#include "tovrina/graphics/atlas/TovNode.h"

#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/atlas/TovAtlas.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

namespace tovrina::graphics::atlas {

using math::TovPoint;

namespace {
// The frame of the node's image in the atlas graphic (made cached first); null without one.
std::shared_ptr<frames::TovFrame> frameOf(TovNode& node) {
    // A destroyed node has no atlas, so the look-up ends here with null.
    if (!node.atlas || !node.atlas->get_bitmapData()) return nullptr;
    TovG::bitmap->add(node.atlas->get_bitmapData(), false, node.atlas->name);
    auto collection = node.atlas->getAtlasFrames();
    return collection ? collection->getByName(node.key) : nullptr;
}
}  // namespace

TovNode::TovNode(std::shared_ptr<math::TovRect> rect_, TovAtlas* atlas_, bool filled_,
                 const std::optional<std::string>& key_, bool rotated_)
    : rect(std::move(rect_)), key(key_.value_or("")), filled(filled_), atlas(atlas_), rotated(rotated_) {}

// Without a rectangle, as after destroy, these four getters read 0.
int TovNode::get_x() const { return rect ? runtime::toInt32(rect->x) : 0; }
int TovNode::get_y() const { return rect ? runtime::toInt32(rect->y) : 0; }
int TovNode::get_width() const { return rect ? runtime::toInt32(rect->width) : 0; }
int TovNode::get_height() const { return rect ? runtime::toInt32(rect->height) : 0; }

int TovNode::set_width(int value) {
    if (rect) rect->width = value;
    return value;
}

int TovNode::set_height(int value) {
    if (rect) rect->height = value;
    return value;
}

// An exact fit counts: a 32 x 32 rectangle takes a 32 x 32 image but refuses 33 x 32. This tests
// size alone; whether the node is free is for get_isEmpty to tell.
bool TovNode::canPlace(int width, int height) const { return rect && rect->width >= width && rect->height >= height; }

// The children are let go, not destroyed in turn, and filled and rotated keep their values, so a
// node that held an image still does not count as empty.
void TovNode::destroy() {
    key.clear();
    left = nullptr;
    right = nullptr;
    rect = nullptr;
    atlas = nullptr;
}

std::shared_ptr<frames::TovImageFrame> TovNode::getImageFrame() {
    auto frame = frameOf(*this);
    return frame ? frames::TovImageFrame::fromFrame(*frame) : nullptr;
}

std::shared_ptr<frames::TovTileFrames> TovNode::getTileFrames(const TovPoint& tileSize, const TovPoint* tileSpacing,
                                                              TovPoint* tileBorder) {
    auto frame = frameOf(*this);
    if (!frame) return nullptr;
    // The grid keeps the points it is given, so it gets copies of its own.
    auto grid = frames::TovTileFrames::fromFrame(
        frame, TovPoint::get(tileSize.get_x(), tileSize.get_y()),
        tileSpacing ? TovPoint::get(tileSpacing->get_x(), tileSpacing->get_y()) : nullptr);
    // The cast is not checked at run time: it relies on the bordered copy of a tile grid being a
    // tile grid too.
    if (grid && tileBorder) return std::static_pointer_cast<frames::TovTileFrames>(grid->addBorder(*tileBorder));
    return grid;
}

}  // namespace tovrina::graphics::atlas
