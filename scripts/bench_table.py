#!/usr/bin/env python3
"""Prints the markdown table of scripts/bench.sh from the JSON files the benchmark programs wrote.

Every figure is min / median / max over the repetitions of one run; ratios and goals use the
medians. A figure whose program was built without its peer library says so instead of a number.
"""
import json
import statistics
import sys
from pathlib import Path

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
US, MS = 1e6, 1e3


def load(folder):
    """The repetitions of every benchmark, by "program:benchmark name"."""
    runs = {}
    for path in Path(folder).glob("*.json"):
        for b in json.loads(path.read_text())["benchmarks"]:
            if b.get("run_type") == "iteration" and not b.get("error_occurred"):
                runs.setdefault(f"{path.stem}:{b['run_name']}", []).append(b)
    return runs


class Figure:
    """The repetitions of one benchmark: real time per iteration, or one counter, times scale."""

    def __init__(self, runs, name, counter=None, scale=1.0, unit="", digits=None):
        self.values = []
        self.digits = digits  # decimals to show; None: three significant digits
        for b in runs.get(name, []):
            v = b[counter] if counter else b["real_time"] * UNIT_SECONDS[b["time_unit"]]
            self.values.append(v * scale)
        self.unit = unit

    def __bool__(self):
        return bool(self.values)

    def median(self):
        return statistics.median(self.values)

    def text(self, label="", missing="not run"):
        if not self.values:
            return f"{label}not measured ({missing})"
        shown = [self.num(v) for v in (min(self.values), self.median(), max(self.values))]
        return f"{label}{' / '.join(shown)} {self.unit}".strip()

    def num(self, v):
        if self.digits is not None:
            return f"{v:.{self.digits}f}"
        return f"{v:.3g}" if abs(v) < 1000 else f"{v:.0f}"


def ratio(a, b):
    return f"{a.median() / b.median():.2f}" if a and b else "—"


def verdict(goal, ok, detail=""):
    return f"{goal}: {'met' if ok else 'not met'}{detail}"


def cores_busy(runs, name):
    """The cores a run kept busy (process CPU time / real time), when its program counted them."""
    if not any("cores_busy" in b for b in runs.get(name, [])):
        return ""
    return f" (cores busy: {Figure(runs, name, counter='cores_busy').median():.2g})"


def threads(t):
    return "1 thread" if t == 1 else f"{t} threads"


def peer_rows(r):
    rows = []
    mypaint = "libmypaint 1.6 dab, fixed tiled surface, hardness 0.8, opaque: "
    for d in (3, 15, 63):
        ours = Figure(r, f"brush_bench:BM_NormalDab/{d}", scale=US, unit="µs")
        peer = Figure(r, f"brush_bench:BM_MyPaintDab/{d}", scale=US, unit="µs")
        need = 10 if d == 3 else 4
        goal = "—"
        if ours and peer:
            speed = peer.median() / ours.median()
            goal = verdict(f"{need}x libmypaint's dab rate", speed >= need, f" ({speed:.2f}x)")
        rows.append([f"normal-brush dab through `stamp_at`, diameter {d}", ours.text(),
                     peer.text(mypaint, "libmypaint-dev is not installed"), "— (compute-bound)",
                     ratio(ours, peer), "—", goal])

    stroke = Figure(r, "brush_bench:BM_Stroke1000/0/10", counter="s_per_event", scale=US,
                    unit="µs per event")
    rows.append(["size-63 stroke, a dab every pixel, 10 pixels per pointer event", stroke.text(), "—",
                 "—", "—", "—", verdict("under 150 µs", stroke.median() < 150) if stroke else "—"])

    for t in (1, 2):
        name = f"composite_bench:BM_%s/threads:{t}/manual_time"
        ours = Figure(r, name % "CompositeFullCanvas", scale=MS, unit="ms")
        peer = Figure(r, name % "PixmanOverChain", scale=MS, unit="ms")
        floor = Figure(r, name % "ReadEightLayersWriteOnce", scale=MS, unit="ms")
        goal = "—"
        if ours and floor:
            goal = verdict("at most 1.5x the floor", ours.median() <= 1.5 * floor.median())
            if peer:
                speed = peer.median() / ours.median()
                goal += "; " + verdict("2x pixman's speed", speed >= 2, f" ({speed:.2f}x)")
        rows.append([f"composite of 8 layers 6000 x 8400, mixed modes, base mask on, {threads(t)}",
                     ours.text() + cores_busy(r, name % "CompositeFullCanvas"),
                     peer.text("pixman OVER chain: ", "libpixman-1-dev is not installed") +
                     cores_busy(r, name % "PixmanOverChain"),
                     floor.text("read 8 layers once, write once: ") +
                     cores_busy(r, name % "ReadEightLayersWriteOnce"),
                     ratio(ours, peer), ratio(ours, floor), goal])

    one_thread = Figure(r, "filter_bench:BM_FilterRect/filter:0/threads:1/real_time")
    for t in (1, 2):
        name = f"filter_bench:BM_%s/filter:0/threads:{t}/real_time"
        ours = Figure(r, name % "FilterRect", scale=MS, unit="ms")
        opencv = Figure(r, name % "OpenCvFilter2D", scale=MS, unit="ms")
        plain = Figure(r, name % "PlainConvolution", scale=MS, unit="ms")
        floor = Figure(r, f"filter_bench:BM_Memcpy/threads:{t}/real_time", scale=MS, unit="ms")
        goals = []
        if ours and opencv:
            goals.append(verdict("faster than OpenCV", ours.median() < opencv.median()))
        if t == 2 and ours and one_thread:
            gain = one_thread.median() / (ours.median() / MS)
            goals.append(verdict("second thread 1.7x", gain >= 1.7, f" ({gain:.2f}x)"))
        peers = (opencv.text("OpenCV `filter2D`: ", "libopencv-dev is not installed") +
                 cores_busy(r, name % "OpenCvFilter2D") + "<br>" +
                 plain.text("plain 3 x 3 loop, 16-bit sums, constant divisor: "))
        rows.append([f"filter run, 3 x 3 blur over 4000 x 4000, {threads(t)}",
                     ours.text() + cores_busy(r, name % "FilterRect"), peers,
                     floor.text("`memcpy` of the bytes: "), f"{ratio(ours, opencv)} / {ratio(ours, plain)}",
                     ratio(ours, floor), "; ".join(goals) or "—"])

    name = "memory_bench:BM_WindowWithLayer/iterations:1"
    memory = Figure(r, name, counter="bytes_per_pixel", unit="bytes per pixel", digits=3)
    parts = []
    if all("composite" in b for b in r.get(name, [{}])):
        shares = {part: Figure(r, name, counter=part).median()
                  for part in ("picture", "layer", "undo", "composite")}
        shares["other"] = memory.median() - sum(shares.values())
        parts = [f"{part} {share:.3f}" for part, share in shares.items()]
    rows.append(["one window of 6000 x 8400 with its layer",
                 memory.text() + (f" ({', '.join(parts)})" if parts else ""), "—",
                 "11 bytes per pixel (picture 3 + layer 4 + undo 4)", "—",
                 f"{memory.median() / 11:.2f}" if memory else "—",
                 verdict("at most 11", memory.median() <= 11) if memory else "—"])
    return rows


def floor_rows(r):
    """Figures with no peer library, each against the normal dab or the memory floor of its run."""
    rows = []
    normal = Figure(r, "kinds_bench:BM_KindDab/kind:0", scale=US, unit="µs")
    # Brush kind numbers as the engine counts them.
    kinds = [("smudge", 6), ("lens", 7), ("copy", 5), ('relief ("ぼこぼこ")', 8), ("filter test", 31)]
    for label, kind in kinds:
        ours = Figure(r, f"kinds_bench:BM_KindDab/kind:{kind}", scale=US, unit="µs")
        goal = "—"
        if ours and normal:
            goal = verdict("within 2x of the normal dab", ours.median() <= 2 * normal.median())
        rows.append([f"{label} dab through `stamp_at`, diameter 63", ours.text(), "—",
                     normal.text("the normal dab in the same run: "), "—", ratio(ours, normal), goal])

    same, layer, picture = "`memcpy` of the same bytes: ", "`memcpy` of the layer's bytes: ", \
        "`memcpy` of the picture's bytes: "
    autosave = "autosave's interface-thread pause for one changed 6000 x 8400 layer"
    for label, name, floor_label, floor_name in [
        ("fill a 4000 x 4000 window picture", "cdib_bench:BM_CdibFill", "`memset` of the same bytes: ",
         "cdib_bench:BM_MemsetSameBytes"),
        ("invert a 4000 x 4000 window picture", "cdib_bench:BM_CdibInvert", same,
         "cdib_bench:BM_MemcpySameBytes"),
        ("render a 4000 x 4000 layer into its window picture", "display_bench:BM_RenderLayer", layer,
         "display_bench:BM_MemcpyLayerBytes"),
        ("client area of a 4000 x 4000 picture at 1:1", "display_bench:BM_ClientOneToOne", layer,
         "display_bench:BM_MemcpyLayerBytes"),
        ("client area of a 4000 x 4000 picture at 1/4", "display_bench:BM_ClientReduce4", picture,
         "display_bench:BM_MemcpyPictureBytes"),
        ("client area of a 4000 x 4000 picture at x4", "display_bench:BM_ClientMagnify4", layer,
         "display_bench:BM_MemcpyLayerBytes"),
        (autosave, "recovery_bench:BM_AutosavePauseOneChangedLayer/real_time", same,
         "recovery_bench:BM_MemcpySameBytes/real_time"),
        ("load a layer list of eight 2000 x 2000 PNG layers in the program (windows, layers, composite)",
         "layer_list_bench:load_list/iterations:3/real_time", "decoding the same eight PNG files alone: ",
         "layer_list_bench:decode_only/real_time"),
        ("`tav0-batch composite` of eight 6000 x 8400 raw layers (1.6 GB of files) to BMP",
         "batch_bench:BM_BatchCompositeToBmp/iterations:1/manual_time",
         "the engine's composite of the same layers in memory: ", "batch_bench:BM_EngineComposite/manual_time"),
        ("`tav0-batch composite` of the same list to PNG (noise: the worst case for PNG)",
         "batch_bench:BM_BatchCompositeToPng/iterations:1/manual_time",
         "the engine's composite of the same layers in memory: ", "batch_bench:BM_EngineComposite/manual_time"),
        (autosave + ", the previous copy still held (a layer's first copy)",
         "recovery_bench:BM_AutosavePauseOneChangedLayerNewBuffer/real_time", same,
         "recovery_bench:BM_MemcpySameBytes/real_time"),
    ]:
        ours = Figure(r, name, scale=MS, unit="ms")
        floor = Figure(r, floor_name, scale=MS, unit="ms")
        rows.append([label, ours.text(), "—", floor.text(floor_label), "—", ratio(ours, floor), "—"])
    return rows


def effect_rows(r):
    """The drafter's box operations and copies, the tones, Glimwork, the colour curves and the
    geometry operations."""
    rows = []
    for size in (3, 31, 127):
        ours = Figure(r, f"box_bench:fog/{size}/real_time", scale=MS, unit="ms")
        peer = Figure(r, f"box_bench:opencv_box/{size}/real_time", scale=MS, unit="ms")
        goal = verdict("not slower than OpenCV", ours.median() <= peer.median()) if ours and peer else "—"
        rows.append([f"drafter FOG over 4000 x 4000, brush size {size}", ours.text(),
                     peer.text(f"OpenCV box filter of size {2 * size}: "), "—", ratio(ours, peer), "—", goal])
    same = "`memcpy` of the same bytes: "
    for label, name, floor_label, floor_name, goal_ratio in [
        ("drafter GRABOX over 4000 x 4000", "box_bench:grabox/real_time", "a plain fill of the same bytes: ",
         "box_bench:plain_fill/real_time", None),
        ("drafter transform copy onto 2000 x 2000", "drafter_copy_bench:BM_TransformCopy/0",
         "a plain scaled copy of the same size: ", "drafter_copy_bench:BM_ScaledCopy", None),
        ("tone display of a 4000 x 4000 window at 1:1 (mono)", "tone_bench:BM_ToneDisplay", same,
         "tone_bench:BM_MemcpyLayerBytes", 2.0),
        ("tone display of the same window (colour tone)", "tone_bench:BM_ToneDisplayColour", same,
         "tone_bench:BM_MemcpyLayerBytes", None),
        ("tone display of the same window (custom tone)", "tone_bench:BM_ToneDisplayCustom", same,
         "tone_bench:BM_MemcpyLayerBytes", None),
        ("tone conversion of the same window", "tone_bench:BM_ToneConversion", same,
         "tone_bench:BM_MemcpyLayerBytes", None),
        ("`curve_apply` over a 4000 x 4000 layer", "correction_bench:BM_CurveApplyRgb",
         "a plain byte-table lookup of the same bytes: ", "correction_bench:BM_ByteTableLookup", None),
        ('composite of 8 layers with "合成色補正" on for all', "correction_bench:BM_CompositeCorrection/correct:1",
         "the same composite with it off: ", "correction_bench:BM_CompositeCorrection/correct:0", 1.3),
        ("turn a 6000 x 8400 layer by 90 degrees", "geometry_bench:BM_TurnRight", same,
         "geometry_bench:BM_MemcpySameBytes", 3.0),
        ("wrap-around scroll of the same layer", "geometry_bench:BM_WrapScroll", same,
         "geometry_bench:BM_MemcpySameBytes", 1.5),
    ]:
        ours = Figure(r, name, scale=MS, unit="ms")
        floor = Figure(r, floor_name, scale=MS, unit="ms")
        goal = "—"
        if goal_ratio and ours and floor:
            goal = verdict(f"at most {goal_ratio}x", ours.median() <= goal_ratio * floor.median())
        rows.append([label, ours.text(), "—", floor.text(floor_label), "—", ratio(ours, floor), goal])
    for t in (0, 4):
        ours = Figure(r, f"fill_bench:connected_fill/{t}/real_time", scale=MS, unit="ms")
        peer = Figure(r, f"fill_bench:opencv_flood_fill/{t}/real_time", scale=MS, unit="ms")
        goal = verdict("at most 0.8x OpenCV", ours.median() <= 0.8 * peer.median()) if ours and peer else "—"
        rows.append([f"connected paint fill of a 4000 x 4000 maze, thresholds {t}", ours.text(),
                     peer.text("OpenCV floodFill, 4-connected, same tolerance: "), "—", ratio(ours, peer), "—",
                     goal])
    for label, name in [("Glimwork focus blur (kind 7, direction 3) over 2000 x 2000",
                         "glimwork_bench:BM_GlimBlurFocus/iterations:2"),
                        ("Glimwork swirl over 2000 x 2000", "glimwork_bench:BM_GlimSwirl/iterations:2")]:
        rows.append([label, Figure(r, name, scale=MS, unit="ms").text(), "—", "—", "—", "—", "—"])
    return rows


def main(folder):
    r = load(folder)
    print("| work | this program (min / median / max) | peer in the same process | floor | "
          "this ÷ peer (median) | this ÷ floor (median) | goal |")
    print("|---|---|---|---|---|---|---|")
    for row in peer_rows(r) + floor_rows(r) + effect_rows(r):
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main(sys.argv[1])
