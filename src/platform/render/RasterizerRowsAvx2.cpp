// The rasteriser's row kernels on eight pixels at a time (AVX2): called only once the processor has
// been seen to have it.
#include <algorithm>
#include <vector>

#include "platform/render/RasterizerKernels.h"
#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSpans.h"

#if BRINDLE_RENDER_X86
namespace platform::render::raster {

BRINDLE_AVX2_BEGIN
namespace avx2_k {
using V = Avx2V;
#include "platform/render/RasterizerRows.inc"
}  // namespace avx2_k
BRINDLE_AVX2_END

const Kernels kAvx2Kernels{&avx2_k::nearestAxis, &avx2_k::nearestBand, &avx2_k::fillSolid,
                           &avx2_k::fillOver,    &avx2_k::smoothRow,   &avx2_k::opacityRow};

}  // namespace platform::render::raster

#endif  // BRINDLE_RENDER_X86
