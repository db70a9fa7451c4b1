// The rasteriser's row kernels on plain C++ pixels, one at a time.
#include <algorithm>
#include <vector>

#include "platform/render/RasterizerKernels.h"
#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSpans.h"

namespace platform::render::raster {

namespace scalar_k {
using V = ScalarV;
#include "platform/render/RasterizerRows.inc"
}  // namespace scalar_k

const Kernels kScalarKernels{&scalar_k::nearestAxis, &scalar_k::nearestBand, &scalar_k::fillSolid,
                             &scalar_k::fillOver,    &scalar_k::smoothRow,   &scalar_k::opacityRow};

}  // namespace platform::render::raster
