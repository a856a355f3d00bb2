#pragma once
#include <array>

namespace tav {

// A natural cubic spline (no bend at either end) through up to 17 knots (the colour curves use
// that many; the strokes at most eight).
class NaturalSpline {
public:
    static constexpr int max_knots = 17;

    // s must not decrease; equal knots and flat pieces are tolerated.
    NaturalSpline(const double* s, const double* v, int n);

    double operator()(double s) const;

private:
    std::array<double, max_knots> s_{}, v_{}, z_{};
    int n_ = 0;
};

}  // namespace tav
