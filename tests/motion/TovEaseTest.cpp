/*
 * Pins the easing curves, which map run progress to a scale, by their end points, exact values,
 * overshoot and results outside 0 to 1. They are static functions of one double, so the tests can
 * hold them as function pointers and sample them without a tween or a manager.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tovrina/tweens/TovEase.h"

using tovrina::tweens::TovEase;

namespace {

using EaseFn = double (*)(double);
struct Named {
    const char* name;
    EaseFn fn;
};

// The expo and elastic curves are absent: expoIn(0), for one, is 2^-10 rather than 0, far beyond
// the 1e-12 allowed. ExactValues pins their ends instead.
const Named kEndpointCurves[] = {
    {"quadIn", TovEase::quadIn},     {"quadOut", TovEase::quadOut},     {"quadInOut", TovEase::quadInOut},
    {"cubeIn", TovEase::cubeIn},     {"cubeOut", TovEase::cubeOut},     {"cubeInOut", TovEase::cubeInOut},
    {"quartIn", TovEase::quartIn},   {"quartOut", TovEase::quartOut},   {"quartInOut", TovEase::quartInOut},
    {"quintIn", TovEase::quintIn},   {"quintOut", TovEase::quintOut},   {"quintInOut", TovEase::quintInOut},
    {"sineIn", TovEase::sineIn},     {"sineOut", TovEase::sineOut},     {"sineInOut", TovEase::sineInOut},
    {"bounceIn", TovEase::bounceIn}, {"bounceOut", TovEase::bounceOut}, {"bounceInOut", TovEase::bounceInOut},
    {"circIn", TovEase::circIn},     {"circOut", TovEase::circOut},     {"circInOut", TovEase::circInOut},
    {"backIn", TovEase::backIn},     {"backOut", TovEase::backOut},     {"backInOut", TovEase::backInOut},
};

}  // namespace

TEST(TovEase, CurvesStartAtZeroAndEndAtOne) {
    for (auto& c : kEndpointCurves) {
        EXPECT_NEAR(c.fn(0), 0.0, 1e-12) << c.name;
        EXPECT_NEAR(c.fn(1), 1.0, 1e-12) << c.name;
        EXPECT_TRUE(std::isfinite(c.fn(0.5))) << c.name;
    }
}

TEST(TovEase, ExactValues) {
    EXPECT_EQ(TovEase::bounceOut(0.5), 0.765625);
    EXPECT_EQ(TovEase::bounceIn(0.5), 0.234375);
    EXPECT_EQ(TovEase::backIn(1), 0.9999999999999998);
    EXPECT_EQ(TovEase::expoIn(0), 0.0009765625);
    EXPECT_EQ(TovEase::expoOut(1), 0.9990234375);
    // Each half of an in-out curve is scaled by one half, so the miss of 2^-10 becomes 2^-11.
    EXPECT_EQ(TovEase::expoInOut(0), 0.00048828125);
    EXPECT_EQ(TovEase::expoInOut(1), 0.99951171875);
    EXPECT_DOUBLE_EQ(TovEase::elasticIn(0), -0.0009765625);
    EXPECT_DOUBLE_EQ(TovEase::elasticOut(1), 1.0009765625);
    EXPECT_NEAR(TovEase::elasticInOut(0), 0, 1e-9);
    EXPECT_NEAR(TovEase::elasticInOut(0.5), 0.5, 1e-12);
    EXPECT_NEAR(TovEase::elasticInOut(1), 1, 1e-9);
    EXPECT_EQ(TovEase::PI2, 1.5707963267948966);
    EXPECT_EQ(TovEase::EL, 13.962634015954636);
    EXPECT_EQ(TovEase::B6, 0.9545454545454546);
}

TEST(TovEase, OvershootingCurvesPeakWhereExpected) {
    // Samples 10001 points from 0 to 1 and returns the largest or smallest value, with its
    // position in at. The comparison is strict, so the first of equal extremes is kept. The
    // spacing of 0.0001 is well inside the 0.01 allowed for the position.
    auto extreme = [](EaseFn f, bool wantMax, double& at) {
        double best = f(0);
        at = 0;
        for (int i = 0; i <= 10000; ++i) {
            double t = i / 10000.0, v = f(t);
            if (wantMax ? v > best : v < best) best = v, at = t;
        }
        return best;
    };
    double at = 0;
    EXPECT_NEAR(extreme(TovEase::backIn, false, at), -0.1000, 5e-4);
    EXPECT_NEAR(at, 0.42, 0.01);
    EXPECT_NEAR(extreme(TovEase::backOut, true, at), 1.1000, 5e-4);
    EXPECT_NEAR(at, 0.58, 0.01);
    EXPECT_NEAR(extreme(TovEase::elasticOut, true, at), 1.2748, 5e-4);
    EXPECT_NEAR(at, 0.17, 0.01);
    EXPECT_NEAR(extreme(TovEase::elasticIn, false, at), -0.2748, 5e-4);
    EXPECT_NEAR(at, 0.83, 0.01);
}

TEST(TovEase, ElasticConstantsAreReadAtEachCall) {
    double before = TovEase::elasticOut(0.3);
    TovEase::ELASTIC_PERIOD = 0.8;
    double after = TovEase::elasticOut(0.3);
    // The constant is shared static state, so it goes back to 0.4 before other tests run; the last
    // check shows that nothing was cached.
    TovEase::ELASTIC_PERIOD = 0.4;
    EXPECT_NE(before, after);
    EXPECT_EQ(TovEase::elasticOut(0.3), before);
}

TEST(TovEase, CircleCurvesGiveNaNOutsideTheUnitInterval) {
    // 1 - 1.5 * 1.5 is negative, so its square root is NaN. circOut works on t - 1 and therefore
    // needs 2.5 to reach the same value.
    EXPECT_TRUE(std::isnan(TovEase::circIn(1.5)));
    EXPECT_TRUE(std::isnan(TovEase::circOut(2.5)));
}
