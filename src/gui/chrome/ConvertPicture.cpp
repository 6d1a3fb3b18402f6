// Build tool: converts a picture of the sources (XPM) to the PNG a desktop wants, at
// the size asked for (the icon theme keeps one picture per size).
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s input.xpm output.png [size]\n", argv[0]);
        return 2;
    }
    QImage picture;
    if (!picture.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    if (argc == 4) {
        int size = std::atoi(argv[3]);
        if (size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[3]);
            return 2;
        }
        picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
