/*
 * Draws numbers, signs, weighted indices and colors from one seeded state. Draws reach generate(),
 * mostly through unit(), which scales the state to a fraction between 0 and 1. Since the state is
 * shared, adding, removing or reordering a draw changes the results that follow it. floatNormal
 * also keeps a second value between calls, so its result depends on whether an earlier call left
 * one.
 */
#include "tovrina/math/TovRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace tovrina::math {

TovRandom::TovRandom(std::optional<int32_t> initialSeed) : _twoPI(std::numbers::pi + std::numbers::pi) {
    if (initialSeed) {
        set_initialSeed(*initialSeed);
    } else {
        resetInitialSeed();
    }
}

int32_t TovRandom::resetInitialSeed() {
    std::random_device source;
    double r = source() / 4294967296.0;  // uniform in [0, 1)
    // The product is below the modulus and truncates to 0..2147483646; rangeBound lifts a 0 to 1,
    // the smallest usable state.
    return set_initialSeed(rangeBound(runtime::toInt32(r * MODULUS)));
}

int32_t TovRandom::int_(int32_t min, int32_t max, const std::vector<int32_t>* excludes) {
    // The full default range returns the raw state, 1..2147483646, without scaling it.
    if (min == 0 && max == 2147483647 && excludes == nullptr) return runtime::toInt32(generate());
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    double width = runtime::addInt32(runtime::subInt32(max, min), 1);
    // The fraction stays below 1, so max is reachable but max + 1 is not. For 1..6 the width is 6,
    // and a fraction of 0.5 gives floor(3 + 1) = 4.
    if (excludes == nullptr) return runtime::toInt32(std::floor(unit() * width + min));

    // Guard against drawing forever: only a set of reachable values no larger than the excludes can
    // be used up. The reachable values are min .. min + width - 1, or, when the width wrapped around
    // 32 bits, min + width .. min - 1 (just min for a width of 0).
    int64_t first = min;
    int64_t reachable = static_cast<int64_t>(width);
    if (width == 0) {
        reachable = 1;
    } else if (width < 0) {
        first = static_cast<int64_t>(min) + static_cast<int64_t>(width);
        reachable = -static_cast<int64_t>(width);
    }
    if (static_cast<int64_t>(excludes->size()) >= reachable) {
        bool allExcluded = true;
        for (int64_t i = 0; i < reachable && allExcluded; ++i) {
            int32_t v = runtime::wrapInt32(first + i);
            allExcluded = std::find(excludes->begin(), excludes->end(), v) != excludes->end();
        }
        if (allExcluded) return min;
    }
    int32_t result;
    do {
        // Each rejected value costs another step, so the excludes influence how far the state
        // advances.
        result = runtime::toInt32(std::floor(unit() * width + min));
    } while (std::find(excludes->begin(), excludes->end(), result) != excludes->end());
    return result;
}

double TovRandom::float_(double min, double max, const std::vector<double>* excludes) {
    if (min == 0 && max == 1 && excludes == nullptr) return unit();
    if (min == max) return min;
    if (min > max) {
        // Swaps the ends through their sum: min 5 and max 2 give s = 7, then max = 7 - 2 = 5 and
        // min = 7 - 5 = 2.
        double s = min + max;
        max = s - max;
        min = s - max;
    }
    if (excludes == nullptr) return min + unit() * (max - min);
    for (int32_t attempt = 0; attempt < MAX_EXCLUDED_ATTEMPTS; ++attempt) {
        double result = min + unit() * (max - min);
        if (std::find(excludes->begin(), excludes->end(), result) == excludes->end()) return result;
    }
    return min;
}

double TovRandom::floatNormal(double mean, double stdDev) {
    // Two independent normal values come from one pair of uniform draws (Box-Muller). The second
    // is kept unscaled and returned by the next call without a step, using that call's mean and
    // stdDev.
    if (_hasFloatNormalSpare) {
        _hasFloatNormalSpare = false;
        return mean + stdDev * _floatNormalRho * _floatNormalRand2;
    }
    _hasFloatNormalSpare = true;
    double theta = unit() * _twoPI;
    // With the state in its normal range, 1 - unit() stays above 0, so the logarithm is finite.
    double rho = std::sqrt(-2 * std::log(1 - unit()));
    _floatNormalRho = rho;
    _floatNormalRand1 = std::cos(theta);
    _floatNormalRand2 = std::sin(theta);
    return mean + rho * stdDev * _floatNormalRand1;
}

// The chance is a percentage. The roll lies strictly between 0 and 100, so 0 always gives false
// and 100 always gives true.
bool TovRandom::bool_(double chance) { return float_(0, 100) < chance; }

int32_t TovRandom::sign(double chance) { return float_(0, 100) < chance ? 1 : -1; }

int32_t TovRandom::weightedPick(const std::vector<double>& weights) {
    double total = 0;
    for (double w : weights) total += w;
    // The roll is a position along the weights laid end to end. With weights 1 and 3 and a roll of
    // 2.5, the first is passed, leaving 1.5, and 3 > 1.5 picks index 1. Empty or all-zero weights
    // total 0 and fall through to index 0.
    double roll = float_(0, total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > roll) return static_cast<int32_t>(i);
        roll -= weights[i];
    }
    return 0;
}

util::TovColor TovRandom::color(std::optional<util::TovColor> min, std::optional<util::TovColor> max,
                                std::optional<int32_t> alpha, bool greyScale) {
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t a;
    if (!min && !max) {
        red = int_(0, 255);
        green = int_(0, 255);
        blue = int_(0, 255);
        a = alpha ? *alpha : int_(0, 255);
    } else {
        util::TovColor low = min ? *min : util::TovColor(0);
        util::TovColor high = max ? *max : util::TovColor(-1);  // every channel 255
        red = int_(low.get_red(), high.get_red());
        if (greyScale) {
            // Grey needs three equal channels, so the red draw is reused and the green and blue
            // limits are ignored.
            green = red;
            blue = red;
        } else {
            green = int_(low.get_green(), high.get_green());
            blue = int_(low.get_blue(), high.get_blue());
        }
        a = alpha ? *alpha : int_(low.get_alpha(), high.get_alpha());
    }
    return util::TovColor::fromRGB(red, green, blue, a);
}

double TovRandom::generate() {
    // The state is always a whole number 1..2147483646 and the product stays below 2^53, so the
    // remainder taken in doubles equals this integer one.
    // A state written directly from outside takes the double arithmetic.
    if (internalSeed >= 1 && internalSeed <= 2147483646 && internalSeed == std::floor(internalSeed)) {
        uint64_t state = static_cast<uint64_t>(internalSeed);
        // The modulus is prime, so a state in 1..2147483646 cannot reach 0. State 1 becomes 48271,
        // and the next step gives 182605794.
        internalSeed = static_cast<double>(state * 48271u % 2147483647u);
    } else {
        internalSeed = std::fmod(internalSeed * MULTIPLIER, MODULUS);
    }
    return internalSeed;
}

int32_t TovRandom::set_initialSeed(int32_t value) {
    int32_t seed = rangeBound(value);
    // Writes both the running state and the remembered seed, so the sequence restarts from here.
    // set_currentSeed moves only the running state and leaves the remembered seed alone.
    internalSeed = seed;
    initialSeed_ = seed;
    return seed;
}

int32_t TovRandom::set_currentSeed(int32_t value) {
    internalSeed = rangeBound(value);
    return runtime::toInt32(internalSeed);
}

int32_t TovRandom::rangeBound(int32_t value) {
    // Zero must be kept out because multiplying it yields zero forever; the modulus itself reduces
    // to zero after one step, hence the upper limit below it.
    if (value < 1) return 1;
    if (value > 2147483646) return 2147483646;
    return value;
}

}  // namespace tovrina::math
