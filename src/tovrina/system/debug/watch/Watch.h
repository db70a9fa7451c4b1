#pragma once
#include <memory>
#include <optional>
#include <string>

#include "tovrina/system/debug/Window.h"

namespace tovrina::system::debug::watch {

// A debugger window for watched values; it adds nothing to a plain window.
class Watch : public Window {
public:
    explicit Watch(const std::string& title, std::shared_ptr<platform::display::BitmapData> icon = nullptr,
                   double width = 0, double height = 0, bool resizable = true,
                   std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false)
        : Window(title, std::move(icon), width, height, resizable, bounds, closable) {}
};

}  // namespace tovrina::system::debug::watch
