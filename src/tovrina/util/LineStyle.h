#pragma once

#include <optional>

#include "tovrina/util/TovColor.h"

namespace tovrina::util {

// How the drawing operations of TovSpriteUtil outline a shape. Absent fields take defaults, and the
// operations write those defaults back into the caller's record (see TovSpriteUtil::setLineStyle and
// getDefaultLineStyle). The platform draws lines with round caps and joins only, so there are no cap,
// joint or scale settings; pixelHinting and miterLimit are kept in the record for callers that read
// them back.
struct LineStyle {
    std::optional<double> thickness;
    std::optional<TovColor> color;
    std::optional<bool> pixelHinting;
    std::optional<double> miterLimit;
};

}  // namespace tovrina::util
