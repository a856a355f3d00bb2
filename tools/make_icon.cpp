// Draws the program's icon as PNG files of the given sizes: <folder>/<size>/tav0.png. The shapes
// are those of share/tav0.svg, on the same 256-unit grid.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cstdio>
#include <cstdlib>

namespace {

// Draws in the 256-unit grid, since the caller scales the painter. The dark rounded square goes
// first, then three sheets that each step 24 units right and up, drawn back to front with falling
// opacity, so the front sheets let the ones behind show through.
void draw_icon(QPainter& p) {
    p.setPen(Qt::NoPen);
    // The colour is taken by value, so setAlphaF changes only this copy.
    const auto sheet = [&p](qreal x, qreal y, qreal w, qreal h, qreal r, QColor c, qreal opacity) {
        c.setAlphaF(static_cast<float>(opacity));
        p.setBrush(c);
        p.drawRoundedRect(QRectF(x, y, w, h), r, r);
    };
    sheet(16, 16, 224, 224, 44, QColor("#27344f"), 1.0);
    sheet(40, 100, 132, 112, 12, QColor("#f5efe0"), 1.0);
    sheet(64, 76, 132, 112, 12, QColor("#5fa8d3"), 0.85);
    sheet(88, 52, 132, 112, 12, QColor("#f08a4b"), 0.8);
    p.setPen(QPen(QColor("#8b5a2b"), 16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(222, 34), QPointF(158, 132));
    // The wider flat-capped segment starts where the round-capped line ends, at (158, 132).
    p.setPen(QPen(QColor("#c8c8c8"), 20, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(158, 132), QPointF(146, 152));
    // The pen is cleared so the dark disc is drawn with no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#1d1d1d"));
    p.drawEllipse(QPointF(142, 160), 11, 11);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s folder size...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, which the 8 to 1024 range rejects; that exit
        // prints nothing, and sizes written earlier in the list stay on disk.
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // The transparent fill keeps the corners outside the rounded square clear.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // For size 64 the scale is 0.25, so the 224-unit background becomes 56 pixels.
        painter.scale(size / 256.0, size / 256.0);
        draw_icon(painter);
        painter.end();
        const QString dir = folder + "/" + QString::number(size);
        if (!QDir().mkpath(dir) || !image.save(dir + "/tav0.png", "PNG")) {
            std::fprintf(stderr, "cannot write %s/tav0.png\n", dir.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
