/*
 * Draws the program's cursors at run time. draw_cursor builds a vector path for a resource id on a
 * transparent 32 by 32 pixmap, outlines it so it shows on any background, and sets the hot spot.
 * program_cursor keeps each cursor it makes in a static hash, so each id is drawn only on its
 * first request.
 */
#include "image/cursors.hpp"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tav::app {

namespace {

constexpr int side = 32;

// Black strokes with a white halo, so the cursor shows on any picture.
void outlined(QPainter& p, const QPainterPath& path) {
    // The wide white stroke goes first and the thin black one over it, leaving a white rim on each
    // side of every line.
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath crosshair(QPointF c, double r) {
    // Four arms with a gap of 2 on each side of the centre: with c = (16, 16) and r = 13, the
    // horizontal arms run from x = 3 to 14 and from 18 to 29.
    QPainterPath path;
    path.moveTo(c.x() - r, c.y());
    path.lineTo(c.x() - 2, c.y());
    path.moveTo(c.x() + 2, c.y());
    path.lineTo(c.x() + r, c.y());
    path.moveTo(c.x(), c.y() - r);
    path.lineTo(c.x(), c.y() - 2);
    path.moveTo(c.x(), c.y() + 2);
    path.lineTo(c.x(), c.y() + r);
    return path;
}

QPainterPath pen_nib() {
    QPainterPath path;
    path.moveTo(1, 1);
    path.lineTo(6, 3);
    path.lineTo(22, 19);
    path.lineTo(19, 22);
    path.lineTo(3, 6);
    path.closeSubpath();
    return path;
}

QCursor draw_cursor(int id) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPoint hot(0, 0);
    QPainterPath path;
    switch (id) {
        case 140: {  // magnifier
            path.addEllipse(QRectF(2, 2, 16, 16));
            path.moveTo(16, 16);
            path.lineTo(28, 28);
            path.moveTo(6, 10);
            path.lineTo(14, 10);
            path.moveTo(10, 6);
            path.lineTo(10, 14);
            hot = {10, 10};
            break;
        }
        case 137: {  // scroll: four arrows
            const QPointF c(16, 16);
            path = crosshair(c, 13);
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                // Each arrow head is two strokes back from its arm's tip: for dx = 1, dy = 0 the
                // tip is (29, 16) and the strokes reach (25, 12) and (25, 20).
                const QPointF tip(c.x() + 13 * dx, c.y() + 13 * dy);
                path.moveTo(tip - QPointF(4 * dx + 4 * dy, 4 * dy + 4 * dx));
                path.lineTo(tip);
                path.lineTo(tip - QPointF(4 * dx - 4 * dy, 4 * dy - 4 * dx));
            }
            hot = {16, 16};
            break;
        }
        case 138: {  // drafter: crosshair with a ruler tick
            path = crosshair(QPointF(16, 16), 14);
            path.addRect(QRectF(19, 19, 8, 8));
            hot = {16, 16};
            break;
        }
        case 139: {  // paint: a bucket
            path.moveTo(8, 10);
            path.lineTo(20, 10);
            path.lineTo(18, 26);
            path.lineTo(10, 26);
            path.closeSubpath();
            path.moveTo(20, 12);
            path.cubicTo(26, 14, 27, 20, 25, 24);
            hot = {25, 24};
            break;
        }
        case 141:
        case 142:
        case 143: {  // the pen in use; a dot for the eyedropper, a box for the eraser
            path = pen_nib();
            if (id == 142) path.addEllipse(QRectF(18, 2, 8, 8));
            if (id == 143) path.addRect(QRectF(18, 2, 9, 7));
            // The hot spot is the nib's tip, the point where pen_nib starts its path.
            hot = {1, 1};
            break;
        }
        // Any id not listed above gets this cursor, not just 188.
        default: {  // 188 brush: a small crosshair
            path = crosshair(QPointF(16, 16), 9);
            hot = {16, 16};
            break;
        }
    }
    outlined(p, path);
    // The painter is ended before the pixmap is handed to QCursor.
    p.end();
    return QCursor(pixmap, hot.x(), hot.y());
}

}  // namespace

QCursor program_cursor(int resource_id) {
    // Static, so the hash lasts for the whole run and hands back the same cursor on each later
    // request.
    static QHash<int, QCursor> made;  // cursors are made once, on first use
    auto it = made.find(resource_id);
    if (it == made.end()) it = made.insert(resource_id, draw_cursor(resource_id));
    return *it;
}

}  // namespace tav::app
