// The tone paint panel's picks: a level from the strip, a pattern from the list, paging, and the
// panel following a colour taken elsewhere.
#include "effects/tone_paint_picks.hpp"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(TonePaintPicks, LevelStripSetsTheLevelAndThePaper) {
    EffectsState s;
    ToneEngine& e = s.layer_table.tones;
    e.switches.mode_request = -1;
    EXPECT_FALSE(tone_pick_level(s, 100, 60));  // below the strip
    struct Case {
        int x, level;
    };
    for (const Case c : {Case{13, 0}, Case{5, 0}, Case{213, 100}, Case{600, 255}}) {
        ASSERT_TRUE(tone_pick_level(s, c.x, 20));
        EXPECT_EQ(e.paint.level, c.level) << c.x;
    }
    // While the windows show tones, the level also becomes the grey of the colour.
    e.switches.mode_request = 2;
    tone_pick_level(s, 213, 20);
    EXPECT_EQ(s.brush.red, 100);
    EXPECT_EQ(s.brush.blue, 100);
    // Extended tone: the upper rows set red, the others green; the level stays.
    e.switches.extended = true;
    tone_pick_level(s, 33, 15);
    EXPECT_EQ(s.brush.red, 10);
    EXPECT_EQ(e.paint.channel, 1);
    tone_pick_level(s, 53, 40);
    EXPECT_EQ(s.brush.green, 20);
    EXPECT_EQ(e.paint.channel, 2);
    EXPECT_EQ(e.paint.level, 100);
}

TEST(TonePaintPicks, PagingStaysWithinItsRange) {
    EffectsState s;
    int& page = s.layer_table.tones.paint.page;
    EXPECT_FALSE(tone_page_at(s, 80));  // already at the top
    for (int i = 0; i < 20; ++i) tone_page_at(s, 240);
    EXPECT_EQ(page, 12);
    EXPECT_TRUE(tone_page_at(s, 90));
    EXPECT_EQ(page, 11);
    EXPECT_FALSE(tone_page_at(s, 150));  // the middle of the strip pages nothing
}

TEST(TonePaintPicks, FollowsAColourTakenElsewhere) {
    EffectsState s;
    ToneEngine& e = s.layer_table.tones;
    s.brush.red = 30, s.brush.green = 60, s.brush.blue = 90;
    tone_follow_colour(s);
    EXPECT_EQ(e.paint.level, 60);
    e.switches.alpha_mask = true;
    s.brush.alpha_density = 55;
    tone_follow_colour(s);
    EXPECT_EQ(e.paint.level, 200);
}

}  // namespace
}  // namespace tav
