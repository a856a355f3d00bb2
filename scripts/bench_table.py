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


def load(folder):
    runs = {}
    for path in Path(folder).glob("*.json"):
        for b in json.loads(path.read_text())["benchmarks"]:
            if b.get("run_type") == "iteration" and not b.get("error_occurred"):
                runs.setdefault(f"{path.stem}:{b['run_name']}", []).append(b)
    return runs


class Figure:
    """The repetitions of one benchmark: seconds of real time per iteration, or one counter."""

    def __init__(self, runs, name, counter=None, scale=1.0, unit=""):
        self.values = []
        for b in runs.get(name, []):
            v = b[counter] if counter else b["real_time"] * UNIT_SECONDS[b["time_unit"]]
            self.values.append(v * scale)
        self.unit = unit

    def __bool__(self):
        return bool(self.values)

    def median(self):
        return statistics.median(self.values)

    def text(self):
        lo, mid, hi = min(self.values), self.median(), max(self.values)
        return f"{num(lo)} / {num(mid)} / {num(hi)} {self.unit}".strip()


def num(v):
    return f"{v:.3g}" if abs(v) < 1000 else f"{v:.0f}"


def ratio(a, b):
    return f"{a.median() / b.median():.2f}" if a and b else "—"


def cell(label, figure, missing):
    if figure:
        return f"{label}{figure.text()}"
    return f"{label}not measured ({missing})"


def main(folder):
    r = load(folder)
    us, ms = 1e6, 1e3
    rows = []
    mypaint = "libmypaint-dev is not installed"
    for d in (3, 15, 63):
        ours = Figure(r, f"brush_bench:BM_NormalDab/{d}", scale=us, unit="µs")
        peer = Figure(r, f"brush_bench:BM_MyPaintDab/{d}", scale=us, unit="µs")
        need = 10 if d == 3 else 4
        goal = f"{need}x libmypaint's dab rate: "
        goal += (("met" if peer.median() / ours.median() >= need else "not met") +
                 f" ({peer.median() / ours.median():.2f}x)") if ours and peer else "—"
        rows.append([f"normal-brush dab through `stamp_at`, diameter {d}", ours.text() if ours else "—",
                     cell("libmypaint 1.6 dab, fixed tiled surface, hardness 0.8, opaque: ", peer, mypaint),
                     "— (compute-bound)", ratio(ours, peer), "—", goal])
    stroke = Figure(r, "brush_bench:BM_Stroke1000/0/10", counter="s_per_event", scale=us, unit="µs per event")
    rows.append(["size-63 stroke, a dab every pixel, 10 pixels per pointer event", stroke.text() if stroke else "—",
                 "—", "—", "—", "—",
                 ("under 150 µs: " + ("met" if stroke.median() < 150 else "not met")) if stroke else "—"])

    pixman = "libpixman-1-dev is not installed"
    for t in (1, 2):
        ours = Figure(r, f"composite_bench:BM_CompositeFullCanvas/threads:{t}/manual_time", scale=ms, unit="ms")
        peer = Figure(r, f"composite_bench:BM_PixmanOverChain/threads:{t}/manual_time", scale=ms, unit="ms")
        floor = Figure(r, f"composite_bench:BM_ReadEightLayersWriteOnce/threads:{t}/manual_time", scale=ms, unit="ms")
        goal = "—"
        if ours and floor:
            x = ours.median() / floor.median()
            goal = f"at most 1.5x the floor: {'met' if x <= 1.5 else 'not met'}"
            if peer:
                y = peer.median() / ours.median()
                goal += f"; 2x faster than pixman: {'met' if y >= 2 else 'not met'} ({y:.2f}x)"
        rows.append([f"composite of 8 layers 6000 x 8400, mixed modes, base mask on, {t} thread{'s' * (t > 1)}",
                     ours.text() if ours else "—", cell("pixman OVER chain: ", peer, pixman),
                     cell("read 8 layers once, write once: ", floor, "not run"), ratio(ours, peer), ratio(ours, floor),
                     goal])

    opencv = "libopencv-dev is not installed"
    ours_one = Figure(r, "filter_bench:BM_FilterRect/filter:0/threads:1/real_time", scale=ms)
    for t in (1, 2):
        ours = Figure(r, f"filter_bench:BM_FilterRect/filter:0/threads:{t}/real_time", scale=ms, unit="ms")
        peer = Figure(r, f"filter_bench:BM_OpenCvFilter2D/filter:0/threads:{t}/real_time", scale=ms, unit="ms")
        plain = Figure(r, f"filter_bench:BM_PlainConvolution/filter:0/threads:{t}/real_time", scale=ms, unit="ms")
        floor = Figure(r, f"filter_bench:BM_Memcpy/threads:{t}/real_time", scale=ms, unit="ms")
        goal = "—"
        if ours and peer:
            goal = f"faster than OpenCV: {'met' if ours.median() < peer.median() else 'not met'}"
        if t == 2 and ours and ours_one:
            gain = ours_one.median() / ours.median()
            goal += f"; second thread 1.7x: {'met' if gain >= 1.7 else 'not met'} ({gain:.2f}x)"
        rows.append([f"filter run, 3 x 3 blur over 4000 x 4000, {t} thread{'s' * (t > 1)}",
                     ours.text() if ours else "—",
                     cell("OpenCV `filter2D`: ", peer, opencv) + "<br>" +
                     cell("plain 3 x 3 loop, 16-bit sums, constant divisor: ", plain, "not run"),
                     cell("`memcpy` of the bytes: ", floor, "not run"),
                     f"{ratio(ours, peer)} / {ratio(ours, plain)}", ratio(ours, floor), goal])

    memory = Figure(r, "memory_bench:BM_WindowWithLayer/iterations:1", counter="bytes_per_pixel", unit="bytes per pixel")
    rows.append(["one window of 6000 x 8400 with its layer", memory.text() if memory else "—", "—",
                 "11 bytes per pixel (picture 3 + layer 4 + undo 4)", "—",
                 f"{memory.median() / 11:.2f}" if memory else "—",
                 ("at most 11: " + ("met" if memory.median() <= 11 else "not met")) if memory else "—"])

    # Figures with no peer library, each against the memory floor or the normal dab of its run.
    kinds = [("smudge", 6), ("lens", 7), ("copy", 5), ("relief (\"ぼこぼこ\")", 8), ("filter test", 31)]
    normal = Figure(r, "kinds_bench:BM_KindDab/kind:0", scale=us, unit="µs")
    for label, kind in kinds:
        ours = Figure(r, f"kinds_bench:BM_KindDab/kind:{kind}", scale=us, unit="µs")
        goal = "—"
        if ours and normal:
            goal = f"within 2x of the normal dab: {'met' if ours.median() <= 2 * normal.median() else 'not met'}"
        rows.append([f"{label} dab through `stamp_at`, diameter 63", ours.text() if ours else "—", "—",
                     cell("the normal dab in the same run: ", normal, "not run"), "—", ratio(ours, normal), goal])
    floors = [
        ("fill a 4000 x 4000 window picture", "cdib_bench:BM_CdibFill", "`memset` of the same bytes: ",
         "cdib_bench:BM_MemsetSameBytes"),
        ("invert a 4000 x 4000 window picture", "cdib_bench:BM_CdibInvert", "`memcpy` of the same bytes: ",
         "cdib_bench:BM_MemcpySameBytes"),
        ("render a 4000 x 4000 layer into its window picture", "display_bench:BM_RenderLayer", "`memcpy` of the layer's bytes: ",
         "display_bench:BM_MemcpyLayerBytes"),
        ("client area of a 4000 x 4000 picture at 1:1", "display_bench:BM_ClientOneToOne", "`memcpy` of the layer's bytes: ",
         "display_bench:BM_MemcpyLayerBytes"),
        ("client area of a 4000 x 4000 picture at 1/4", "display_bench:BM_ClientReduce4", "`memcpy` of the picture's bytes: ",
         "display_bench:BM_MemcpyPictureBytes"),
        ("client area of a 4000 x 4000 picture at x4", "display_bench:BM_ClientMagnify4", "`memcpy` of the layer's bytes: ",
         "display_bench:BM_MemcpyLayerBytes"),
        ("autosave's interface-thread pause for one changed 6000 x 8400 layer",
         "recovery_bench:BM_AutosavePauseOneChangedLayer/real_time", "`memcpy` of the same bytes: ",
         "recovery_bench:BM_MemcpySameBytes/real_time"),
    ]
    for label, name, floor_label, floor_name in floors:
        ours = Figure(r, name, scale=ms, unit="ms")
        floor = Figure(r, floor_name, scale=ms, unit="ms")
        rows.append([label, ours.text() if ours else "—", "—", cell(floor_label, floor, "not run"), "—",
                     ratio(ours, floor), "—"])

    print("| work | this program (min / median / max) | peer in the same process | floor | "
          "this ÷ peer (median) | this ÷ floor (median) | goal |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main(sys.argv[1])
