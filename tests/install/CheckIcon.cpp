// Test tool: checks that a scalable icon is SVG that Qt can read and that, drawn at the
// size of a bitmap icon, it is that bitmap pixel for pixel (the desktop shows one or the
// other by size, so the two must be the same picture).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s icon.svg picture.xpm\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: not an SVG picture Qt can draw\n", argv[1]);
        return 1;
    }
    QImage picture;
    if (!picture.load(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    QImage drawn(picture.size(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (drawn.pixel(x, y) != picture.pixel(x, y) && ++differing == 1)
                std::fprintf(stderr, "first difference at (%d, %d): %08x drawn, %08x in the picture\n", x, y,
                             drawn.pixel(x, y), picture.pixel(x, y));
    if (differing > 0) {
        std::fprintf(stderr, "%s differs from %s in %d pixels\n", argv[1], argv[2], differing);
        return 1;
    }
    return 0;
}
