#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/Numbers.h"
#include "tovrina/math/TovMath.h"
#include "tovrina/util/TovColor.h"

namespace tovrina::math {

// The engine's seeded generator: Lehmer / Park-Miller with multiplier 48271 and modulus 2^31 - 1,
// its state a whole number 1..2147483646 kept in a double. Every operation consumes a fixed number
// of steps, so a seed and a sequence of calls always give the same results. The operations
// `int`, `float` and `bool` are named `int_`, `float_` and `bool_` (C++ keywords). Excludes are passed by
// pointer: a null pointer means "no excludes", which is not the same as an empty list.
class TovRandom {
public:
    static constexpr double MULTIPLIER = 48271.0;
    static constexpr int32_t MODULUS = 2147483647;
    // The weight slice the last getObject built.
    static inline std::vector<double> _arrayFloatHelper;

    bool _hasFloatNormalSpare = false;
    double _floatNormalRand1 = 0;
    double _floatNormalRand2 = 0;
    double _twoPI;
    double _floatNormalRho = 0;
    double internalSeed = 1;

    // Without a seed, seeded from the platform's random source.
    explicit TovRandom(std::optional<int32_t> initialSeed = std::nullopt);

    // One of objects[startIndex..endIndex] by weight (1 each when no weights are given); a
    // default-constructed T (null) for an empty array, without a step.
    template <class T>
    T getObject(const std::vector<T>& objects, const std::vector<double>* weights = nullptr, int32_t startIndex = 0,
                std::optional<int32_t> endIndex = std::nullopt) {
        if (objects.empty()) return T{};
        std::vector<double> ones;
        if (weights == nullptr) {
            ones.assign(objects.size(), 1.0);
            weights = &ones;
        }
        int32_t last = static_cast<int32_t>(objects.size()) - 1;
        int32_t end = endIndex ? *endIndex : last;
        int32_t start = runtime::toInt32(TovMath::bound(startIndex, 0, last));
        end = runtime::toInt32(TovMath::bound(end, 0, last));
        if (end < start) std::swap(start, end);
        int32_t lastWeight = static_cast<int32_t>(weights->size()) - 1;
        if (end > lastWeight) end = lastWeight;
        std::vector<double> slice;
        for (int32_t i = start; i <= end; ++i) slice.push_back((*weights)[static_cast<size_t>(i)]);
        _arrayFloatHelper = slice;
        return objects[static_cast<size_t>(start + weightedPick(slice))];
    }

    int32_t resetInitialSeed();
    // min..max inclusive. When every value of the range is excluded there is nothing to draw: the
    // result is min, without a step.
    int32_t int_(int32_t min = 0, int32_t max = 2147483647, const std::vector<int32_t>* excludes = nullptr);
    // Between min and max. With excludes, a draw that meets an excluded value 1048576 times in a row
    // gives up and returns min (only a range too narrow to hold any other value gets there).
    double float_(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    double floatNormal(double mean = 0, double stdDev = 1);
    bool bool_(double chance = 50);
    int32_t sign(double chance = 50);
    int32_t weightedPick(const std::vector<double>& weights);
    util::TovColor color(std::optional<util::TovColor> min = std::nullopt,
                         std::optional<util::TovColor> max = std::nullopt, std::optional<int32_t> alpha = std::nullopt,
                         bool greyScale = false);
    // One step; the new state.
    double generate();

    int32_t get_initialSeed() const { return initialSeed_; }
    int32_t set_initialSeed(int32_t value);
    int32_t get_currentSeed() const { return runtime::toInt32(internalSeed); }
    int32_t set_currentSeed(int32_t value);
    static int32_t rangeBound(int32_t value);

    static constexpr int32_t MAX_EXCLUDED_ATTEMPTS = 1 << 20;

private:
    int32_t initialSeed_ = 1;
    double unit() { return generate() / MODULUS; }
};

}  // namespace tovrina::math
