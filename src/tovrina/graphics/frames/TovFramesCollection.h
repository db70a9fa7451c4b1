#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tovrina/graphics/frames/TovFrameCollectionType.h"

namespace tovrina::math {
class TovPoint;
class TovRect;
}  // namespace tovrina::math

namespace tovrina::graphics {
class TovGraphic;
}

namespace tovrina::graphics::frames {

class TovFrame;

// An ordered set of frames cut from one graphic, with an index by name. Collections are made by
// the subclasses' factories and registered with their graphic, which destroys them with itself.
class TovFramesCollection : public std::enable_shared_from_this<TovFramesCollection> {
public:
    std::vector<std::shared_ptr<TovFrame>> frames;
    std::map<std::string, std::shared_ptr<TovFrame>> framesHash;
    TovGraphic* parent = nullptr;  // not owned
    std::optional<TovFrameCollectionType> type;
    std::shared_ptr<math::TovPoint> border;
    bool destroyed = false;

    virtual ~TovFramesCollection() = default;

    // Two-phase construction: registers the new collection with parent (when both are given).
    static std::shared_ptr<TovFramesCollection> create(TovGraphic* parent,
                                                       std::optional<TovFrameCollectionType> type = std::nullopt,
                                                       std::shared_ptr<math::TovPoint> border = nullptr);

    int get_numFrames() const { return static_cast<int>(frames.size()); }
    std::shared_ptr<TovFrame> getByName(const std::string& name) const;
    std::shared_ptr<TovFrame> getByIndex(int index) const;
    int getIndexByName(const std::string& name) const;
    int getFrameIndex(const TovFrame* frame) const;
    std::shared_ptr<TovFrame> addEmptyFrame(const math::TovRect& size);
    std::shared_ptr<TovFrame> addSpriteSheetFrame(const std::shared_ptr<math::TovRect>& region);
    std::shared_ptr<TovFrame> addAtlasFrame(const std::shared_ptr<math::TovRect>& frame,
                                            const std::shared_ptr<math::TovPoint>& sourceSize,
                                            const std::shared_ptr<math::TovPoint>& offset,
                                            std::optional<std::string> name = std::nullopt, int angle = 0,
                                            bool flipX = false, bool flipY = false);
    std::shared_ptr<TovFrame> pushFrame(const std::shared_ptr<TovFrame>& frame);

    virtual std::shared_ptr<TovFramesCollection> addBorder(math::TovPoint& border);
    virtual void destroy();
    std::string toString() const;

protected:
    TovFramesCollection() = default;
    void init(TovGraphic* parent, std::optional<TovFrameCollectionType> type, std::shared_ptr<math::TovPoint> border);
};

}  // namespace tovrina::graphics::frames
