/*
 * Ties a shared BitmapData to a place in the display tree; several Bitmaps may hold the same
 * image, so an edit to its pixels concerns them all.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform::display {

// A display object that shows a BitmapData at its local origin, nearest-sampled unless smoothing.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, std::string pixelSnapping = "auto",
                    bool smoothing = false);
    ~Bitmap() override;

    // Null by default and after a null is set, so check it before use.
    const std::shared_ptr<BitmapData>& get_bitmapData() const { return bitmapData_; }
    void set_bitmapData(std::shared_ptr<BitmapData> v) { bitmapData_ = std::move(v); }
    bool get_smoothing() const { return smoothing_; }
    void set_smoothing(bool v) { smoothing_ = v; }
    const std::string& get_pixelSnapping() const { return pixelSnapping_; }
    // Stored as given; the string is not checked here.
    void set_pixelSnapping(const std::string& v) { pixelSnapping_ = v; }

private:
    std::shared_ptr<BitmapData> bitmapData_;
    std::string pixelSnapping_;
    bool smoothing_ = false;
};

}  // namespace platform::display
