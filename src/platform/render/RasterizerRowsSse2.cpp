// The rasteriser's row kernels on four pixels at a time (SSE2, always present on x86-64).
#include <algorithm>
#include <vector>

#include "platform/render/RasterizerKernels.h"
#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSpans.h"

#if BRINDLE_RENDER_X86
namespace platform::render::raster {

namespace sse2_k {
using V = Sse2V;
#include "platform/render/RasterizerRows.inc"
}  // namespace sse2_k

const Kernels kSse2Kernels{&sse2_k::nearestAxis, &sse2_k::nearestBand, &sse2_k::fillSolid,
                           &sse2_k::fillOver,    &sse2_k::smoothRow,   &sse2_k::opacityRow};

}  // namespace platform::render::raster

#endif  // BRINDLE_RENDER_X86
