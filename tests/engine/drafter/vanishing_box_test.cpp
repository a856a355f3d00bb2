#include "drafter/vanishing_box.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drafter/line_geometry.hpp"

namespace tav {
namespace {

TEST(LineIntersection, CasesOfTheRule) {
    struct Case {
        Point a1, a2, b1, b2;
        Point point;
        bool valid;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}, true},         // crossing
        {{3, 0}, {3, 10}, {0, 4}, {10, 6}, {3, 4}, true},           // first line upright: roles swapped
        {{0, 4}, {10, 6}, {3, 0}, {3, 10}, {3, 4}, true},           // second line upright
        {{2, 0}, {2, 9}, {7, 0}, {7, 9}, {4, 99999}, false},        // both upright: mean x, 99999
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {0, 0}, false},          // parallel (the point is far)
        {{0, 0}, {1000, 1}, {0, 5}, {1000, 5}, {5000, 5}, true},    // nearly parallel, still near
        {{0, 0}, {10, 1}, {0, 20000}, {10, 20002}, {0, 0}, false},  // meets past 99999
        {{4, 4}, {4, 4}, {0, 0}, {10, 0}, {0, 0}, false},           // one point twice: no line
    };
    for (const Case& c : cases) {
        const LineHit h = line_intersection(c.a1, c.a2, c.b1, c.b2);
        EXPECT_EQ(h.valid, c.valid) << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
        if (c.valid || c.point.y == 99999) {
            EXPECT_EQ(h.point, c.point);
        }
        EXPECT_LE(std::abs(h.point.x), 1000000);
        EXPECT_LE(std::abs(h.point.y), 1000000);
    }
}

TEST(DirectionDegrees, FromQToP) {
    struct Case {
        Point q, p;
        int degrees;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, 0},
        {{0, 0}, {0, 10}, 90},
        {{0, 0}, {0, -10}, 270},
        {{0, 0}, {-10, 0}, 180},
        {{0, 0}, {10, 10}, 45},
        {{5, 5}, {5, 5}, 90},
        // pi taken as 3.1415926 makes -45 degrees a hair less than -45: 360 - 45.0000024, truncated.
        {{0, 0}, {10, -10}, 314},
    };
    for (const Case& c : cases) EXPECT_EQ(direction_degrees(c.q, c.p), c.degrees) << c.p.x << "," << c.p.y;
}

// Moves the pointer to each point and clicks there, as a user does.
void click_path(DraftState& state, const std::vector<Point>& points) {
    for (const Point p : points) {
        perspective_step(state, p, false);
        perspective_step(state, p, true);
    }
}

TEST(PerspectiveBox, DefaultBoxOfA640By480Canvas) {
    DraftState state;
    state.perspective.upright_square = true;  // restored, and not used by the 1044 rules
    build_default_box(state, 640, 480);
    const DrafterState& d = state.drafter;
    const PerspectiveState& p = state.perspective;
    EXPECT_EQ(d.perspective_state, 6);
    EXPECT_TRUE(d.perspective_defaults_set);
    EXPECT_FALSE(p.keep_perspective);
    EXPECT_TRUE(p.upright_square);
    EXPECT_EQ(d.vanishing_point[0], (Point{640, 240}));
    EXPECT_EQ(d.vanishing_point[1], (Point{0, 240}));
    EXPECT_EQ(d.vanishing_point[2], (Point{320, -480}));
    // B1 where the pointer rested; B2 and B3 on the rays through V2 and V1; B4 where V1-B1 and
    // V2-B3 meet; T4 on the ray from V3 through B4.
    EXPECT_EQ(p.bottom[0], (Point{128, 360}));
    EXPECT_EQ(p.bottom[1], (Point{213, 439}));
    EXPECT_EQ(p.bottom[2], (Point{480, 314}));
    EXPECT_EQ(p.bottom[3], (Point{386, 299}));
    EXPECT_EQ(p.top[3], (Point{374, 160}));
    EXPECT_EQ(p.top[2],
              line_intersection(d.vanishing_point[1], p.top[3], d.vanishing_point[2], p.bottom[2]).point);
    EXPECT_EQ(p.top[0],
              line_intersection(d.vanishing_point[0], p.top[3], d.vanishing_point[2], p.bottom[0]).point);
    for (const Point t : p.top) EXPECT_LT(t.y, 300);  // the top stands above the bottom
}

TEST(PerspectiveBox, SixClicksFindTheVanishingPoints) {
    DraftState state;
    click_path(state, {{100, 300}, {200, 350}, {300, 300}, {200, 270}});
    perspective_step(state, {200, 170}, false);  // the height
    const DrafterState& d = state.drafter;
    const PerspectiveState& p = state.perspective;
    EXPECT_EQ(d.perspective_state, 4);
    EXPECT_EQ(d.vanishing_point[0], (Point{600, 150}));
    EXPECT_EQ(d.vanishing_point[1], (Point{-200, 150}));
    EXPECT_FALSE(p.invalid[0]);
    EXPECT_EQ(p.bottom[3], (Point{200, 270}));
    EXPECT_EQ(p.top[3], (Point{200, 170}));
    EXPECT_EQ(p.provisional_t1, (Point{100, 175}));
    EXPECT_EQ(p.top[2], (Point{300, 175}));
    EXPECT_EQ(d.parallel_angle[0], 153);  // from V1 to B2
    EXPECT_EQ(d.parallel_angle[1], 26);   // from V2 to B2
    EXPECT_EQ(d.horizon_angle, 0);
    perspective_step(state, {200, 170}, true);
    EXPECT_EQ(d.perspective_state, 5);
    // T1 straight above B1: the uprights B1-T1 and B4-T4 never meet, V3 is invalid.
    click_path(state, {{100, 160}});
    EXPECT_EQ(d.perspective_state, 6);
    EXPECT_TRUE(p.invalid[2]);
    EXPECT_EQ(p.top[0], (Point{100, 175}));  // T1 on the line V1-T4
    // Complete: more clicks change nothing.
    const PerspectiveState before = p;
    click_path(state, {{7, 7}});
    EXPECT_EQ(d.perspective_state, 6);
    EXPECT_EQ(p.bottom, before.bottom);
    EXPECT_EQ(p.top, before.top);
}

TEST(PerspectiveBox, SamePointTwiceGivesAnInvalidPoint) {
    DraftState state;
    // B3 clicked on B2: the edge B2-B3 has no direction, so V1 cannot be found.
    click_path(state, {{100, 300}, {200, 350}, {200, 350}});
    perspective_step(state, {150, 270}, false);
    EXPECT_EQ(state.drafter.perspective_state, 3);
    EXPECT_TRUE(state.perspective.invalid[0]);
}

TEST(PerspectiveBox, ParallelVerticalPointCompletesAfterFiveClicks) {
    DraftState state;
    state.drafter.parallel_flag[2] = true;
    click_path(state, {{100, 300}, {200, 350}, {300, 300}, {200, 270}, {200, 170}});
    EXPECT_EQ(state.drafter.perspective_state, 6);
    EXPECT_EQ(state.perspective.top[0], state.perspective.provisional_t1);
    EXPECT_LE(std::abs(state.drafter.vanishing_point[2].y), 99999);
    EXPECT_EQ(state.drafter.parallel_angle[2], 90);  // from T4 down to B4
}

TEST(PerspectiveBox, BothBottomPointsParallelMakeAParallelogram) {
    DraftState state;
    state.drafter.parallel_flag[0] = state.drafter.parallel_flag[1] = true;
    click_path(state, {{100, 300}, {200, 350}, {300, 300}});
    perspective_step(state, {123, 45}, false);
    EXPECT_EQ(state.perspective.bottom[3], (Point{200, 250}));  // B1 + B3 - B2
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(std::abs(state.drafter.vanishing_point[k].x), 90000);
        EXPECT_LE(std::abs(state.drafter.vanishing_point[k].x), 1000000);
    }
}

TEST(PerspectiveBox, KeptPointsNeedFourClicks) {
    DraftState state;
    build_default_box(state, 640, 480);
    const auto v = state.drafter.vanishing_point;
    state.perspective.keep_perspective = true;
    ASSERT_TRUE(take_back_perspective_point(state));  // with 1044 on: start again
    EXPECT_EQ(state.drafter.perspective_state, 0);
    click_path(state, {{100, 300}, {200, 350}, {400, 300}});
    EXPECT_EQ(state.drafter.perspective_state, 4);
    click_path(state, {{380, 100}});
    EXPECT_EQ(state.drafter.perspective_state, 6);
    EXPECT_EQ(state.drafter.vanishing_point, v);
    // B4 lies where V1-B1 and V2-B3 meet.
    const PerspectiveState& p = state.perspective;
    EXPECT_EQ(p.bottom[3], line_intersection(v[0], p.bottom[0], v[1], p.bottom[2]).point);
}

TEST(PerspectiveBox, KeptHorizonMovesThePointsAlongIt) {
    DraftState state;
    state.drafter.vanishing_point = {Point{900, 100}, Point{-300, 100}, Point{300, -2000}};
    state.perspective.keep_horizon = true;
    click_path(state, {{100, 300}, {200, 400}});
    // V2 is where B1-B2 meets the kept horizon y = 100.
    EXPECT_EQ(state.drafter.vanishing_point[1], (Point{-100, 100}));
    perspective_step(state, {400, 300}, false);
    EXPECT_EQ(state.drafter.vanishing_point[0], (Point{800, 100}));
    EXPECT_EQ(state.drafter.vanishing_point[2], (Point{300, -2000}));
}

TEST(PerspectiveBox, TakeBack) {
    struct Case {
        int state;
        bool parallel, keep, point_fix;
        int after;
        bool taken;
    };
    const Case cases[] = {
        {6, false, false, false, 5, true}, {3, false, false, false, 2, true},
        {1, false, false, false, 0, true}, {0, false, false, false, 0, true},
        {4, true, false, false, 0, true},  {4, false, true, false, 0, true},
        {4, false, false, true, 4, false},
    };
    for (const Case& c : cases) {
        DraftState s;
        s.drafter.perspective_state = c.state;
        s.drafter.parallel_flag[1] = c.parallel;
        s.perspective.keep_horizon = c.keep;
        s.drafter.point_fix = c.point_fix;
        EXPECT_EQ(take_back_perspective_point(s), c.taken);
        EXPECT_EQ(s.drafter.perspective_state, c.after) << c.state;
    }
}

TEST(PerspectiveBox, AtLeastOneFaceStaysChosen) {
    PerspectiveState p;
    set_box_face(p, BoxFace::bottom, false);  // the last one: top comes on
    EXPECT_TRUE(p.faces[static_cast<int>(BoxFace::top)]);
    EXPECT_FALSE(p.faces[static_cast<int>(BoxFace::bottom)]);
    set_box_face(p, BoxFace::left, true);
    set_box_face(p, BoxFace::top, false);  // left is still on
    EXPECT_FALSE(p.faces[static_cast<int>(BoxFace::bottom)]);
    set_box_face(p, BoxFace::left, false);  // the last one: bottom comes on
    EXPECT_TRUE(p.faces[static_cast<int>(BoxFace::bottom)]);
    EXPECT_EQ(std::count(p.faces.begin(), p.faces.end(), true), 1);
}

TEST(PerspectiveBox, FacesArePastedInOrderWithTheirCorners) {
    DraftState state;
    build_default_box(state, 640, 480);
    state.brush.size = 3;
    PerspectiveState& p = state.perspective;
    p.faces = {true, true, false, true, true, false};  // bottom, top, left, back right
    const std::array<Point, 4> kept{Point{1, 2}, Point{3, 4}, Point{5, 6}, Point{7, 8}};
    state.drafter.transform_corners = kept;
    std::vector<std::array<Point, 4>> seen;
    const Rect dirty = paste_perspective_faces(state, [&](const std::array<Point, 4>& corners) {
        EXPECT_EQ(state.drafter.transform_corners, corners);
        seen.push_back(corners);
        return Rect{};
    });
    const auto& b = p.bottom;
    const auto& t = p.top;
    const std::vector<std::array<Point, 4>> order{{t[3], t[2], b[2], b[3]},
                                                  {b[0], b[3], b[2], b[1]},
                                                  {t[0], t[3], t[2], t[1]},
                                                  {t[0], t[1], b[1], b[0]}};
    EXPECT_EQ(seen, order);
    EXPECT_EQ(state.drafter.transform_corners, kept);
    EXPECT_EQ(dirty, box_outline_rect(p, 3));  // these faces reach every corner
}

TEST(PerspectiveBox, OutlineStrokes) {
    PerspectiveState p;
    for (int k = 0; k < 4; ++k) {
        p.bottom[k] = {10 * k, 100};
        p.top[k] = {10 * k, 0};
    }
    const auto straight = box_outline_strokes(p, false);
    ASSERT_EQ(straight.size(), 12u);
    const auto& b = p.bottom;
    const auto& t = p.top;
    // B1 -> B2 comes after B3 and B4, so a curve closes the loop.
    EXPECT_EQ(straight[0].curve, (std::array<Point, 4>{b[2], b[3], b[0], b[1]}));
    EXPECT_EQ(straight[3].from, b[3]);
    EXPECT_EQ(straight[3].to, b[0]);
    EXPECT_EQ(straight[4].from, t[0]);
    EXPECT_EQ(straight[8].from, b[0]);
    EXPECT_EQ(straight[8].to, t[0]);
    const auto curves = box_outline_strokes(p, true);
    EXPECT_EQ(curves[9].curve, (std::array<Point, 4>{b[3], b[1], t[1], t[3]}));
    EXPECT_EQ(box_outline_rect(p, 2), (Rect{-2, -2, 32, 102}));
}

}  // namespace
}  // namespace tav
