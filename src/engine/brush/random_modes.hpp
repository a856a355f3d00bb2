#pragma once
#include <array>

#include "brush/kind_routines.hpp"
#include "brush/point.hpp"
#include "common/random_bytes.hpp"
#include "layers/layer_table.hpp"

namespace tav {

struct StrokeContext;

// For the span of one dab: stamp mode lowers the stamp colour spreads p1..p4 by chance, and the
// random and rough modes move the colour and the alpha density toward random values. Everything
// is put back when the dab is done.
class ModeJitter {
public:
    explicit ModeJitter(StrokeContext& ctx);
    ~ModeJitter();
    ModeJitter(const ModeJitter&) = delete;
    ModeJitter& operator=(const ModeJitter&) = delete;

    // Random or rough mode is on: the dab is scattered or walked rather than painted as it is.
    bool scatters() const { return scatter_; }

private:
    StrokeContext& ctx_;
    bool stamp_ = false, scatter_ = false;
    std::array<int, 4> spreads_{};
    std::array<int, 4> colour_{};
};

// How far a random dab scatters from its point for slider p6; at least 1.
int scatter_radius(int p6);

// The size of one random dab: the brush size, or that size moved down or up by a jitter that
// grows with p7 (never past 64 nor below 1). Takes one random byte.
int jitter_size(int size, int p7, RandomBytes& random);

// The density of one random dab: d, or d raised by a small random amount scaled by p5. Takes two
// random bytes.
int jitter_density(int d, int p5, RandomBytes& random);

// Random mode: up to four jittered dabs mirrored around p. Their changed rectangles are added to
// `changed`; the caller refreshes it.
void random_dab(StrokeContext& ctx, KindRoutine routine, Point p, int density, Rect& changed);

// Rough mode: a short random walk of small dabs from p, fading as it goes.
void rough_dab(StrokeContext& ctx, KindRoutine routine, Point p, int density, Rect& changed);

}  // namespace tav
