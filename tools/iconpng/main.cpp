// Writes the program's globe icon as a PNG, for the desktop entry of an installed program.

#include "app/Artwork.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: iconpng SIZE OUT.png\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[1]);
    return DrawGlobeIcon(size, false).save(argv[2]) ? 0 : 1;
}
