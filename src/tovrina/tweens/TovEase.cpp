/*
 * Computes easing curves as plain functions of t, meant for the range 0 to 1. In curves start
 * slowly, Out curves are their mirror image, and InOut curves join a half-size copy of each at t =
 * 0.5. The back and elastic curves leave the 0 to 1 range on the way, so users of the result must
 * accept that.
 */
#include "tovrina/tweens/TovEase.h"

#include <cmath>

namespace tovrina::tweens {

namespace {
constexpr double kPi = 3.141592653589793;
}

double TovEase::PI2 = kPi / 2;
double TovEase::EL = 2 * kPi / 0.45;
double TovEase::B1 = 1 / 2.75;
double TovEase::B2 = 2 / 2.75;
double TovEase::B3 = 1.5 / 2.75;
double TovEase::B4 = 2.5 / 2.75;
double TovEase::B5 = 2.25 / 2.75;
double TovEase::B6 = 2.625 / 2.75;
double TovEase::ELASTIC_AMPLITUDE = 1;
double TovEase::ELASTIC_PERIOD = 0.4;

double TovEase::quadIn(double t) { return t * t; }
double TovEase::quadOut(double t) { return -t * (t - 2); }
double TovEase::quadInOut(double t) {
    if (t <= .5) return t * t * 2;
    double v = t - 1;
    return 1 - v * v * 2;
}

double TovEase::cubeIn(double t) { return t * t * t; }
double TovEase::cubeOut(double t) {
    // Here v runs from -1 to 0. An odd power keeps its sign and is added to 1; the even powers in
    // quadInOut and quartOut lose it and are subtracted.
    double v = t - 1;
    return 1 + v * v * v;
}
double TovEase::cubeInOut(double t) {
    if (t <= .5) return t * t * t * 4;
    double v = t - 1;
    return v * v * v * 4 + 1;
}

double TovEase::quartIn(double t) { return t * t * t * t; }
double TovEase::quartOut(double t) {
    double v = t - 1;
    return 1 - v * v * v * v;
}
double TovEase::quartInOut(double t) {
    if (t <= .5) return t * t * t * t * 8;
    // Maps the second half onto -1 to 0: t = 0.75 becomes -0.5, giving (1 - 0.0625) / 2 + 0.5 =
    // 0.96875.
    t = t * 2 - 2;
    return (1 - t * t * t * t) / 2 + .5;
}

double TovEase::quintIn(double t) { return t * t * t * t * t; }
double TovEase::quintOut(double t) {
    double v = t - 1;
    return v * v * v * v * v + 1;
}
double TovEase::quintInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * t * t * t / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}

double TovEase::sineIn(double t) { return -std::cos(PI2 * t) + 1; }
double TovEase::sineOut(double t) { return std::sin(PI2 * t); }
double TovEase::sineInOut(double t) { return -std::cos(kPi * t) / 2 + .5; }

double TovEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
// Four parabolas that meet at 1. Since 7.5625 is 2.75 squared, the first reaches 1 at B1; the
// others dip to 0.75, 0.9375 and 0.984375 at B3, B5 and B6.
double TovEase::bounceOut(double t) {
    if (t < B1) return 7.5625 * t * t;
    if (t < B2) return 7.5625 * (t - B3) * (t - B3) + .75;
    if (t < B4) return 7.5625 * (t - B5) * (t - B5) + .9375;
    return 7.5625 * (t - B6) * (t - B6) + .984375;
}
double TovEase::bounceInOut(double t) {
    return t < 0.5 ? 0.5 * (1 - bounceOut(1 - 2 * t)) : 0.5 * bounceOut(2 * t - 1) + 0.5;
}

// Follows a quarter circle: 0.6 gives 1 - 0.8 = 0.2. A t above 1 makes the root NaN.
double TovEase::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double TovEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double TovEase::circInOut(double t) {
    return t <= .5 ? (std::sqrt(1 - t * t * 4) - 1) / -2 : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}

// At t = 0 this gives 2 to the power -10, about 0.001.
double TovEase::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double TovEase::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double TovEase::expoInOut(double t) {
    return t < .5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}

// The factors differ by 1, so the curve ends at 1. It is negative until t is about 0.63; at 0.5 it
// is about -0.088.
double TovEase::backIn(double t) { return t * t * (2.70158 * t - 1.70158); }
double TovEase::backOut(double t) {
    double v = t - 1;
    return 1 - v * v * (-2.70158 * v - 1.70158);
}
double TovEase::backInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * (2.70158 * t - 1.70158) / 2;
    t -= 2;
    return (1 - t * t * (-2.70158 * t - 1.70158)) / 2 + .5;
}

double TovEase::elasticIn(double t) {
    double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
    // Shifts the sine so that the curve ends exactly at 1. An amplitude below 1 makes asin return
    // NaN; with the defaults s is 0.1.
    double s = p / (2 * kPi) * std::asin(1 / a);
    double v = t - 1;
    return -(a * std::pow(2, 10 * v) * std::sin((v - s) * (2 * kPi) / p));
}
double TovEase::elasticOut(double t) {
    double a = ELASTIC_AMPLITUDE, p = ELASTIC_PERIOD;
    double s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}
double TovEase::elasticInOut(double t) {
    double p = ELASTIC_PERIOD;
    double u = t - 0.5;
    // Only the period is read here. The quarter-period shift makes the sine -1 at t = 0.5, where
    // both branches give 0.5.
    double a = (u - p / 4) * (2 * kPi) / p;
    if (t < 0.5) return -0.5 * std::pow(2, 10 * u) * std::sin(a);
    return std::pow(2, -10 * u) * std::sin(a) * 0.5 + 1;
}

}  // namespace tovrina::tweens
