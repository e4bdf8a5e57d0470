#include "PngWriter.h"

#include "render/MemCanvas.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Zlib's fastest level: map surfaces are large and mostly flat, and a higher level costs many
// times the time for a few percent of size. Qt maps quality q to level (100 - q) * 9 / 91.
constexpr int kFastestCompressionQuality = 85;

} // namespace

bool WritePng(const CMemCanvas& surface, const std::string& path, std::string& why)
{
    // The surface's layout is Qt's RGB32, so the image only borrows its pixels.
    const QImage image(reinterpret_cast<const uchar*>(surface.GetPixels()), surface.GetWidth(),
                       surface.GetHeight(),
                       static_cast<qsizetype>(surface.GetStride()) * sizeof(std::uint32_t),
                       QImage::Format_RGB32);
    if (image.isNull()) {
        why = "the picture is too large for an image";
        return false;
    }
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString().toStdString();
        return false;
    }
    QImageWriter writer(&file, "png");
    writer.setQuality(kFastestCompressionQuality);
    if (!writer.write(image)) {
        why = writer.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        why = file.errorString().toStdString();
        return false;
    }
    return true;
}
