#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tovrina/util/ITovDestroyable.h"

namespace tovrina {
class TovObject;
namespace math {
class TovPoint;
}
}  // namespace tovrina

namespace tovrina::util {

// Moves an object through a list of nodes at a constant speed. It steers rather than moves: each
// step it points the object's velocity at the current node, and the object's own motion step does
// the moving. Within one step's travel of the node the object is snapped onto it and the next node
// is chosen by the mode. A path is attached through the object's `path` property and runs while it
// is `active`; `object` is a back reference, cleared when the object goes.
class TovPath : public ITovDestroyable {
public:
    using NodeList = std::vector<std::shared_ptr<math::TovPoint>>;
    using Callback = std::function<void(TovPath*)>;

    // Direction modes (one of them), optionally or-ed with an axis flag.
    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    // The nodes; the list is shared with whoever handed it to `start`, and the path owns its points
    // (destroy gives them to the point pool).
    std::shared_ptr<NodeList> nodes;
    double speed = 0;
    // Heading toward the current node in degrees: 0 up, 90 right, 180 down, -90 left.
    double angle = 0;
    // The object's centre, not its top-left corner, follows the nodes.
    bool autoCenter = true;
    bool active = false;
    Callback onComplete;
    int32_t nodeIndex = 0;
    bool finished = false;
    int32_t _mode = FORWARD;
    int32_t _inc = 1;
    bool _autoRotate = false;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;
    TovObject* object = nullptr;

    TovPath() = default;
    ~TovPath() override = default;
    TovPath(const TovPath&) = delete;
    TovPath& operator=(const TovPath&) = delete;

    TovPath* start(std::shared_ptr<NodeList> nodes, double speed = 100, int32_t mode = FORWARD,
                   bool autoRotate = false);
    TovPath* restart();
    TovPath* reset();
    void setNode(int32_t nodeIndex = 0);
    void update(double elapsed);
    std::shared_ptr<math::TovPoint> advancePath(bool snap = true);
    void calculateVelocity(math::TovPoint& node, bool horizontalOnly, bool verticalOnly);
    void cancel();
    void onEnd();
    void destroy() override;

    TovPath* add(double x, double y);
    TovPath* addAt(double x, double y, int32_t index);
    TovPath* addPoint(const std::shared_ptr<math::TovPoint>& node, bool asReference = false);
    TovPath* addPointAt(const std::shared_ptr<math::TovPoint>& node, int32_t index, bool asReference = false);
    std::shared_ptr<math::TovPoint> remove(const std::shared_ptr<math::TovPoint>& node);
    std::shared_ptr<math::TovPoint> removeAt(int32_t index);
    std::shared_ptr<math::TovPoint> head() const;
    std::shared_ptr<math::TovPoint> tail() const;

    // The object's reference point during update, shared by every path (taken on first use).
    static std::shared_ptr<math::TovPoint> _point;

private:
    int32_t nodeCount() const;
    std::shared_ptr<math::TovPoint> nodeAt(int32_t index) const;
    void insertNode(std::shared_ptr<math::TovPoint> node, int32_t index);
    void takeReferencePoint();
    void endCall();
};

}  // namespace tovrina::util
