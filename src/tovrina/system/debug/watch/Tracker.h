#pragma once
#include <memory>
#include <optional>
#include <string>

#include "tovrina/system/debug/watch/Watch.h"

namespace tovrina::system::debug::watch {

// A debugger window that would follow one object; it adds nothing to a watch window.
class Tracker : public Watch {
public:
    explicit Tracker(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                     double width = 0, double height = 0, bool resizable = true,
                     std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false)
        : Watch(title, std::move(icon), width, height, resizable, bounds, closable) {}
};

}  // namespace tovrina::system::debug::watch
