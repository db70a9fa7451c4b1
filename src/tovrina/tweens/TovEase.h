#pragma once

namespace tovrina::tweens {

// Easing curves: each maps the raw progress t of a tween run to a shaped progress.
// The constants are ordinary statics read at every call, so changing the elastic
// amplitude or period reshapes the elastic curves.
class TovEase {
public:
    static double PI2;
    static double EL;
    static double B1;
    static double B2;
    static double B3;
    static double B4;
    static double B5;
    static double B6;
    static double ELASTIC_AMPLITUDE;
    static double ELASTIC_PERIOD;

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

}  // namespace tovrina::tweens
