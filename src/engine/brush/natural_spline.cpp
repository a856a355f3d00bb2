/*
 * Fits a natural cubic spline through the given knots and evaluates it. The constructor copies at
 * most max_knots knots, takes each piece's width and slope, and solves a tridiagonal system for
 * the inner coefficients z_. The call operator picks a piece by binary search and evaluates its
 * cubic. With fewer than three knots, z_ stays zero and evaluation is linear.
 */
#include "brush/natural_spline.hpp"

#include <algorithm>

namespace tav {

namespace {

// Zero steps, slopes and pivots are nudged so that repeated points never divide by zero.
constexpr double nudge = 1e-7;

double nonzero(double v) {
    return v == 0 ? nudge : v;
}

}  // namespace

NaturalSpline::NaturalSpline(const double* s, const double* v, int n) : n_(std::clamp(n, 0, max_knots)) {
    std::copy(s, s + n_, s_.begin());
    std::copy(v, v + n_, v_.begin());
    if (n_ < 3) return;
    std::array<double, max_knots> h{}, d{}, diag{}, rhs{};
    for (int i = 0; i < n_ - 1; ++i) {
        h[i] = nonzero(s_[i + 1] - s_[i]);
        d[i] = nonzero((v_[i + 1] - v_[i]) / h[i]);
    }
    // Tridiagonal system for the inner knots: forward elimination, then back substitution.
    diag[1] = 2 * (s_[2] - s_[0]);
    rhs[1] = d[1] - d[0];
    for (int i = 1; i < n_ - 2; ++i) {
        const double t = h[i] / nonzero(diag[i]);
        diag[i + 1] = 2 * (s_[i + 2] - s_[i]) - h[i] * t;
        rhs[i + 1] = d[i + 1] - d[i] - rhs[i] * t;
    }
    // z_[0] and z_[n_-1] are never written and stay zero, which keeps both ends natural.
    for (int i = n_ - 2; i > 0; --i) z_[i] = (rhs[i] - h[i] * z_[i + 1]) / nonzero(diag[i]);
}

double NaturalSpline::operator()(double s) const {
    if (n_ == 0) return 0;
    if (n_ == 1) return v_[0];
    const int first_at_or_after =
        static_cast<int>(std::lower_bound(s_.begin(), s_.begin() + n_ - 1, s) - s_.begin());
    // The search covers only the first n_-1 knots, so points past either end extrapolate the outer
    // pieces. Example: knots 0,1,2 and s=1.5 give index 2, so j=1.
    const int j = std::max(first_at_or_after - 1, 0);
    const double h = nonzero(s_[j + 1] - s_[j]);
    const double e = s - s_[j];
    return ((((z_[j + 1] - z_[j]) * e / h) + 3 * z_[j]) * e +
            ((v_[j + 1] - v_[j]) / h - (2 * z_[j] + z_[j + 1]) * h)) *
               e +
           v_[j];
}

}  // namespace tav
