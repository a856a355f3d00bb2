#pragma once
#include <array>
#include <cstdint>

namespace tav {

// One sample of the pen, in the field order the tablet service delivers.
struct PenPacket {
    std::uint32_t cursor = 0;
    std::uint32_t buttons = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t normal_pressure = 0;
};
static_assert(sizeof(PenPacket) == 20);

// How the pressure source describes a cursor (pen tip, eraser end). The defaults describe a
// source that already reports 0..255 with bit 0 of the buttons meaning "pressed".
struct PenCursorAxes {
    int np_button = 0;
    int press_mark = 0;
    int axis_min = 0;
    int axis_max = 255;
};

// The pen of one image view. The app feeds it the samples of its tablet events; every mouse
// event then fetches what arrived since the previous one.
struct PenTablet {
    static constexpr int queue_size = 32;

    int context = 0;  // 0: no tablet seen, the mouse drives at full pressure
    std::array<PenPacket, queue_size> packets{};
    int queued = 0;    // samples waiting for the next fetch
    int fetched = -1;  // samples the latest fetch took; -1 without a context
    PenPacket last_fetched;
    std::uint32_t cursor = 0;
    std::uint32_t last_cursor = 0xffffffffu;
    std::uint8_t np_button = 255;
    int press_mark = 0, press_range = 255, axis_min = 0, axis_range = 255;
    PenCursorAxes source_axes;
};

void open_pen_tablet(PenTablet& tablet);
void close_pen_tablet(PenTablet& tablet);

// Queues one sample; a tablet event proves a tablet exists, so a closed record opens. When the
// queue is full the oldest sample gives way.
void receive_pen_packet(PenTablet& tablet, const PenPacket& packet);
// A sample on the 0..255 scale with the tip pressed, as the app gets it from a tablet event.
void receive_pen_sample(PenTablet& tablet, int pressure, std::uint32_t cursor = 0);

// Takes the queued samples for the current mouse event; returns their count, -1 when closed.
int fetch_pen_packets(PenTablet& tablet);

// Pressure 0..255 of one packet; a cursor not seen before is calibrated first.
int packet_pressure(PenTablet& tablet, const PenPacket& packet);

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or the
// result does not fit.
int mul_div(int a, int b, int c);

}  // namespace tav
