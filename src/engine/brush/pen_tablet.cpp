/*
 * Keeps a queue of pen packets and turns their pressure readings into 0..255. Packets arrive
 * through receive_pen_packet or receive_pen_sample, and both open the tablet if needed.
 * fetch_pen_packets empties the queue and keeps the newest packet. packet_pressure scales a packet
 * with its cursor's axes, recalibrating them whenever the cursor changes. Closing the tablet drops
 * all queued packets.
 */
#include "brush/pen_tablet.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tav {

void open_pen_tablet(PenTablet& tablet) {
    tablet.context = 1;
}

void close_pen_tablet(PenTablet& tablet) {
    tablet.context = 0;
    tablet.queued = 0;
    tablet.fetched = -1;
}

void receive_pen_packet(PenTablet& tablet, const PenPacket& packet) {
    if (!tablet.context) open_pen_tablet(tablet);
    // A full queue drops its oldest packet by shifting the rest down one place, so arrival order
    // is kept.
    if (tablet.queued == PenTablet::queue_size) {
        std::copy(tablet.packets.begin() + 1, tablet.packets.end(), tablet.packets.begin());
        --tablet.queued;
    }
    tablet.packets[tablet.queued++] = packet;
}

void receive_pen_sample(PenTablet& tablet, int pressure, std::uint32_t cursor) {
    PenPacket p;
    p.cursor = cursor;
    // Sets the axes' own button bit, so packet_pressure treats a sample as pressed.
    p.buttons = 1u << (tablet.source_axes.np_button & 31);
    p.normal_pressure = static_cast<std::uint32_t>(std::clamp(pressure, 0, 255));
    receive_pen_packet(tablet, p);
}

int fetch_pen_packets(PenTablet& tablet) {
    if (!tablet.context) {
        tablet.fetched = -1;
        return -1;
    }
    tablet.fetched = tablet.queued;
    // With nothing queued, last_fetched keeps the packet from an earlier fetch.
    if (tablet.queued > 0) tablet.last_fetched = tablet.packets[tablet.queued - 1];
    tablet.queued = 0;
    return tablet.fetched;
}

namespace {

void calibrate_cursor(PenTablet& tablet, std::uint32_t cursor) {
    const PenCursorAxes& axes = tablet.source_axes;
    tablet.cursor = cursor;
    tablet.last_cursor = cursor;
    tablet.np_button = static_cast<std::uint8_t>(std::clamp(axes.np_button, 0, 31));
    tablet.axis_min = axes.axis_min;
    tablet.axis_range = axes.axis_max - axes.axis_min;
    tablet.press_mark = axes.press_mark;
    tablet.press_range = axes.axis_max - axes.press_mark;
}

}  // namespace

int packet_pressure(PenTablet& tablet, const PenPacket& packet) {
    if (packet.cursor != tablet.last_cursor) calibrate_cursor(tablet, packet.cursor);
    const int np = static_cast<int>(std::min<std::uint32_t>(packet.normal_pressure, 0x7fffffff));
    const bool pressed = (packet.buttons >> tablet.np_button) & 1u;
    // With press_mark 100 and axis_max 1100, a pressed reading of 600 gives mul_div(500, 255,
    // 1000) = 128. A zero range makes mul_div return -1, which the clamp below turns into 0.
    const int value = pressed ? mul_div(np - tablet.press_mark, 255, tablet.press_range)
                              : mul_div(np - tablet.axis_min, 255, tablet.axis_range);
    return std::clamp(value, 0, 255);
}

int mul_div(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t abs_p = p < 0 ? -p : p;
    const std::int64_t abs_c = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // Rounds half away from zero on the magnitudes: mul_div(1, 255, 2) gives 128 and mul_div(-1,
    // 255, 2) gives -128.
    const std::int64_t magnitude = (abs_p + abs_c / 2) / abs_c;
    const std::int64_t q = ((p < 0) != (c < 0)) ? -magnitude : magnitude;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(q);
}

}  // namespace tav
