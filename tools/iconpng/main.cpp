// Writes the program's globe icon for the desktop's icon theme: FOLDER/NxN/apps/vellum.png at
// every size the program draws it, on a transparent background.

#include "app/Artwork.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconpng FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int size : kGlobeIconSizes) {
        const QString apps = QString("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = apps + "/vellum.png";
        if (!QDir().mkpath(apps) ||
            !DrawGlobeIcon(size, false, GlobeBackground::Transparent).save(file)) {
            std::fprintf(stderr, "iconpng: could not write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
