#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "common/brush_settings.hpp"
#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "common/work_progress.hpp"
#include "effects/glim_table.hpp"

namespace tav {

// What the Glimwork dialog remembers between openings.
struct GlimChoices {
    int kind = 0;      // 0..11
    int run_mode = 0;  // 0..8
    std::array<double, 4> params{};
};

// A range with both corners inclusive, in image pixels.
struct GlimRange {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One use of the dialog: its choices, the images it works on and the preview's place.
struct GlimTool {
    GlimChoices choices;
    GlimTable::Entry fill{0, 0, 0, 255};  // "00BOXFILL"'s colour and the table editor's pen
    int amount = 255;
    int paper_density = 255;
    int size = 60;
    Point centre;
    std::optional<GlimRange> range;
    int magnification = 1;
    Point scroll;       // preview origin in preview pixels; negative centres a narrow picture
    int edit_mode = 3;  // 1 centre, 2 focus lines, 3 scroll, 4 concentric, 5 smooth, 6 two-point, 7 range
    GlimPlane plane = GlimPlane::rgb;
    bool range_reference = false;         // "範囲基準"
    bool centre_follows = false;          // "中心設定"
    bool square = false;                  // "正方形"
    bool screen_centre = false;           // "画面中心点"
    bool range_follows = false;           // "範囲付随"
    std::optional<int> first_ramp_entry;  // two-point smooth: the first click's entry

    RgbaBuffer layer;   // the layer as it was when the dialog opened
    RgbaBuffer before;  // what the effect reads
    RgbaBuffer result;  // what the effect writes and "OK" hands to the layer
    RgbaBuffer trial;   // 256 x 256: a trial run's pixels over the preview
};

// What the engine keeps for Glimwork between openings of the dialog.
struct GlimworkState {
    GlimChoices remembered;
    GlimTable table;
    bool table_ready = false;  // a table was read or made in this run of the program
};

// The preview's side in pixels.
inline constexpr int glim_preview_side = 256;

// Opens the tool on a copy of `layer`: the remembered choices, the pen and amounts from the
// brush settings, the centre at the picture's centre, and the magnification that fits the
// picture. Reads table file 0 from `data_path` into both copies; when that fails and no table
// exists yet, the tables start as ramps.
GlimTool glim_open(GlimworkState& state, const RgbaBuffer& layer, const BrushSettings& brush,
                   const std::string& data_path);
// Closes the dialog ("OK" or "ｷｬﾝｾﾙ"): keeps the choices and writes table file 0.
bool glim_close(GlimworkState& state, const GlimTool& tool, const std::string& data_path);

// The run over the range (whole: over the whole picture). A trial run steps by the magnification
// over the part shown in the preview and writes only `tool.trial`; a full run first copies the
// result into the before image (the plane in use) and writes the result image.
// `paper` is the 128 x 128 paper texture. The progress gets the part of the work done.
void glim_run(GlimTool& tool, const GlimTable& table, const std::uint8_t* paper, bool whole, bool trial,
              const WorkProgress& progress = {});
// "実行": a full run over the range, or the whole picture when no range is set.
void glim_execute(GlimTool& tool, const GlimTable& table, const std::uint8_t* paper,
                  const WorkProgress& progress = {});
// "UNDO": the result takes back the before image's plane in use.
void glim_undo(GlimTool& tool);
// "FIX": the before image takes the whole result.
void glim_fix(GlimTool& tool);

// The effect colour of one pixel for the kinds that give one per pixel (0..8, 10, 11): the
// value the run mode combines, or nothing when the pixel keeps its value.
std::optional<GlimTable::Entry> glim_effect_colour(const GlimTool& tool, const GlimTable& table, int x,
                                                   int y);
// Combines the effect colour with the before pixel by the run mode at (x, y) and writes it into
// `out` as the plane in use allows. `own_alpha` is the result image's alpha at the pixel, which
// weighs the fill colour of kind 0.
void glim_combine(const GlimTool& tool, const std::uint8_t* paper, int x, int y,
                  const GlimTable::Entry& effect, const std::uint8_t* before, int own_alpha,
                  std::uint8_t* out);

// Geometry the kinds share.
struct GlimRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};
// The reference rectangle the light kinds measure against.
GlimRect glim_reference_rect(const GlimTool& tool);
// Perimeter position in [0, 1024) of the ray from the centre through (x, y); negative or 1024
// and more when the hit lies off the rectangle's sides.
double glim_focus_position(GlimRect rect, double cx, double cy, double x, double y);
// The table colour at a perimeter position, interpolated in 32 steps; (0, 0, 0, 0) off the table.
GlimTable::Entry glim_focus_colour(const GlimTable& table, double t);
// The circle table's colour at a scaled distance d (`reversed`: read from the outer end inward).
GlimTable::Entry glim_circle_colour(const GlimTable& table, double d, bool reversed);
// The scaled distance of (x, y) from the centre the circle kinds use (before |param4|).
double glim_circle_distance(const GlimTool& tool, int x, int y);
// The falloff value 0..255 of intensity s at scaled distance d.
int glim_falloff(double s, double d);
// A wave offset: a positive one becomes (offset mod size) - size.
int glim_wave_offset(int offset, int size);

// --- The preview ---

// The 256 x 256 preview pixels of `source` (RGBA; the alpha plane shows as grey), every n-th
// pixel from the scroll origin. Points off the picture are dark grey.
RgbaBuffer glim_preview(const RgbaBuffer& source, int magnification, Point scroll, GlimPlane plane);
// The magnification that fits a picture at the start.
int glim_start_magnification(int width, int height);
// MAG1 (-1) and MAG2 (+1): keeps the preview centre, centres a narrow picture.
void glim_change_magnification(GlimTool& tool, int step);
// The image point under a dialog point of the preview.
Point glim_preview_point(const GlimTool& tool, int x, int y);
// Screen scroll: the picture follows the mouse.
void glim_scroll_by(GlimTool& tool, int dx, int dy);

// Presets P1..P5 (n = 1..5): the choices, then table file n, the range edit mode, "中心設定" and
// "正方形" on, the size 127. The caller then runs a trial part run.
void glim_apply_preset(GlimTool& tool, GlimTable& table, int n, const std::string& data_path);

}  // namespace tav
