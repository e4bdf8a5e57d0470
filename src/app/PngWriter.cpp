#include "PngWriter.h"

#include "platform/File.h"
#include "render/MemCanvas.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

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
    const std::string name = CFileReplacement::DisplayName(path);
    if (image.isNull()) {
        why = name + " could not be written: the picture is too large for an image";
        return false;
    }
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace, &error)) {
        why = error.GetErrorMessage();
        return false;
    }
    // Encoded in memory, then written by the file layer, which decides how the file is replaced.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "png");
    writer.setQuality(kFastestCompressionQuality);
    if (!writer.write(image)) {
        why = name + " could not be written: " + writer.errorString().toStdString();
        return false;
    }
    file.Write(encoded.data().constData(), static_cast<std::size_t>(encoded.data().size()));
    file.Close();
    return true;
}
