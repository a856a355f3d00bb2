/*
 * Tests pen pressure handling: a rounding multiply-divide, the PenTablet queue that samples enter
 * and events fetch from, calibration of raw pressure to 0..255 for each cursor, how read_pressure
 * turns recent readings into effective_density, and the proximity rule that decides whether a
 * stroke is a pen stroke. The Reader helper follows the order of a real event: a sample is
 * received, the packets are fetched, then read_pressure runs. StrokeState carries the reading
 * history and the pen and mouse flags from event to event, so each test drives it one event at a
 * time.
 */
#include "brush/pressure.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "brush/pen_tablet.hpp"

namespace tav {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // Halves round away from zero: 0.5 gives 1, -2.5 gives -3, 127 * 255 / 254 = 127.5 gives 128
    // and 27.6 gives 28; a zero divisor and a result too large for int (8e9) both give -1.
    const Case cases[] = {
        {1, 1, 2, 1},         {-1, 1, 2, -1},      {5, 1, -2, -3}, {-5, 1, -2, 3},
        {127, 255, 254, 128}, {100, 255, 923, 28}, {7, 3, 0, -1},  {2000000000, 4, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mul_div(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(PenTablet, ClosedUntilASampleArrivesThenCountsWhatEachEventFetched) {
    PenTablet t;
    // -1 means the tablet is closed; it opens with the first sample, and each fetch counts the
    // packets that arrived since the last one.
    EXPECT_EQ(fetch_pen_packets(t), -1);
    receive_pen_sample(t, 40);
    receive_pen_sample(t, 90);
    EXPECT_EQ(fetch_pen_packets(t), 2);
    EXPECT_EQ(packet_pressure(t, t.last_fetched), 90);
    EXPECT_EQ(fetch_pen_packets(t), 0);
    for (int i = 0; i < 40; ++i) receive_pen_sample(t, i);
    // 40 samples overflow the queue: the fetch reports queue_size and keeps the newest.
    EXPECT_EQ(fetch_pen_packets(t), PenTablet::queue_size);
    EXPECT_EQ(packet_pressure(t, t.last_fetched), 39);  // the newest survives an overflow
    close_pen_tablet(t);
    EXPECT_EQ(fetch_pen_packets(t), -1);
}

TEST(PenTablet, CalibratesEachNewCursorFromItsAxes) {
    PenTablet t;
    t.source_axes = {2, 100, 0, 1023};
    // Packets with bit 1 << 2 in their buttons subtract the press mark 100 and divide over 1023 -
    // 100 = 923; others divide the raw value over 1023, so 200 gives 49.8, rounded to 50.
    PenPacket pressed{7, 1u << 2, 0, 0, 200};
    EXPECT_EQ(packet_pressure(t, pressed), 28);  // (200 - 100) * 255 / 923
    PenPacket hovering{7, 0, 0, 0, 200};
    EXPECT_EQ(packet_pressure(t, hovering), 50);  // 200 * 255 / 1023
    PenPacket light{7, 1u << 2, 0, 0, 50};
    EXPECT_EQ(packet_pressure(t, light), 0);  // below the press mark: clamped
    PenPacket hard{7, 0, 0, 0, 5000};
    EXPECT_EQ(packet_pressure(t, hard), 255);
    // With no axes a new cursor's raw value passes straight through, and last_cursor records that
    // cursor.
    t.source_axes = {};
    PenPacket other_cursor{8, 1, 0, 0, 77};
    EXPECT_EQ(packet_pressure(t, other_cursor), 77);
    EXPECT_EQ(t.last_cursor, 8u);
}

struct Reader {
    StrokeState stroke;
    PenTablet tablet;
    BrushSettings brush;

    // One event with one sample (or none when sample < 0), button held.
    int event(int sample) {
        if (sample >= 0) receive_pen_sample(tablet, sample);
        fetch_pen_packets(tablet);
        read_pressure(stroke, tablet, brush);
        return brush.effective_density;
    }
};

TEST(ReadPressure, TheMouseAlwaysPaintsAtTheBrushDensity) {
    // Without pen_active, read_pressure gives the brush density whatever arrives.
    Reader r;
    r.brush.density = 200;
    r.stroke.left_down = true;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r.event(-1), 200);
}

TEST(ReadPressure, MeanOfUpToFiveReadings) {
    Reader r;
    r.brush.density = 255;
    r.stroke.left_down = true;
    r.stroke.pen_active = true;
    // Each reading is the mean of the last five at most: 100, 300 / 2, 300 / 3, 340 / 4, 400 / 5,
    // then 550 / 5 = 110 and 360 / 5 = 72 once old readings drop out; density 255 leaves the mean
    // unscaled.
    const int samples[] = {100, 200, 0, 40, 60, 250, 10};
    const int expected[] = {100, 150, 100, 85, 80, 110, 72};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(r.event(samples[i]), expected[i]) << i;
}

TEST(ReadPressure, ScalesTheDensityOnlyWhileTheButtonIsDown) {
    Reader r;
    r.brush.density = 128;
    r.stroke.pen_active = true;
    // With the button up the density stays 128; once it is down the same reading of 51 brings it
    // to 25.
    EXPECT_EQ(r.event(51), 128);
    r.stroke.left_down = true;
    EXPECT_EQ(r.event(51), 25);
}

TEST(ReadPressure, AnEventWithoutSampleHoldsALightPen) {
    Reader r;
    r.brush.density = 255;
    r.stroke.left_down = true;
    r.stroke.pen_active = true;
    EXPECT_EQ(r.event(120), 120);
    EXPECT_EQ(r.event(-1), 120);  // no sample reads 255, held at the last light reading
    EXPECT_EQ(r.event(255), 120);
}

TEST(ReadPressure, APenStillAtZeroOnTheThirdSegmentBecomesAMouse) {
    Reader r;
    r.brush.density = 255;
    r.stroke.left_down = true;
    r.stroke.pen_active = true;
    // Up to the second segment a zero reading still counts as a pen at density 0; on the third
    // segment it turns the stroke into a mouse stroke.
    r.stroke.segment_count = 2;
    EXPECT_EQ(r.event(0), 0);
    r.stroke.segment_count = 3;
    r.event(0);
    EXPECT_FALSE(r.stroke.pen_active);
    EXPECT_TRUE(r.stroke.mouse_fallback);
    apply_proximity_rule(r.stroke, 1, PointerAction::move);
    EXPECT_FALSE(r.stroke.pen_active);  // the pen keeps sending, the stroke stays a mouse stroke
    r.stroke.segment_count = 4;
    // From then on the stroke paints at the full brush density, although the pen still reads zero.
    for (int i = 0; i < 5; ++i) r.event(0);
    EXPECT_EQ(r.brush.effective_density, 255);
}

TEST(ProximityRule, Transitions) {
    struct Case {
        bool active_before, proximity_before;
        int fetched;
        PointerAction action;
        bool active_after, proximity_after;
    };
    // A move with packets turns the pen active and in proximity, one with none clears proximity
    // only, and a closed tablet (-1) changes nothing; on left_down the pen is active if it was in
    // proximity or packets came, and proximity clears; left_up clears both and empties the
    // history; other actions change nothing.
    const Case cases[] = {
        {false, false, 1, PointerAction::move, true, true},
        {true, true, 0, PointerAction::move, true, false},
        {false, false, -1, PointerAction::move, false, false},
        {false, true, 0, PointerAction::left_down, true, false},
        {false, false, 2, PointerAction::left_down, true, false},
        {true, false, 0, PointerAction::left_down, false, false},
        {true, true, 3, PointerAction::left_up, false, false},
        {true, true, 3, PointerAction::other, true, true},
    };
    for (const Case& c : cases) {
        StrokeState s;
        s.pen_active = c.active_before;
        s.pen_in_proximity = c.proximity_before;
        s.history_count = 4;
        apply_proximity_rule(s, c.fetched, c.action);
        EXPECT_EQ(s.pen_active, c.active_after) << static_cast<int>(c.action) << " " << c.fetched;
        EXPECT_EQ(s.pen_in_proximity, c.proximity_after) << static_cast<int>(c.action) << " " << c.fetched;
        EXPECT_EQ(s.history_count, c.action == PointerAction::left_up ? 0 : 4);
    }
}

}  // namespace
}  // namespace tav
