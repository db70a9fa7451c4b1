#pragma once

namespace platform::display {

class DisplayObject;
class Stage;

// Which display object receives the pointer's events at a stage position. Containers (sprites and the
// stage) are the targets; a bitmap, a filled rectangle or a vector path of a sprite's graphics is
// content of its container, hit within its bounding box (tiles, triangles and other leaves are not hit).
// The topmost visible content wins, seen through scroll rectangles as the compositor draws them. A
// container with mouseEnabled false is never a target, and a hit in it passes through to what lies
// below unless one of its children is a target; one with mouseChildren false takes the hits of its
// whole subtree as its own.
class PointerTarget {
public:
    // The target under (x, y) in stage pixels; the stage itself when no other object is hit.
    static DisplayObject* find(Stage& stage, double x, double y);
};

}  // namespace platform::display
