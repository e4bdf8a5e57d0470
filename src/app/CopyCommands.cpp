/*
 * Puts the active map's picture, or the text of one cell, on the clipboard. CopyPicture first
 * turns away maps without a picture or with too large a one, then renders the map once, encodes
 * that surface as PNG in memory and offers both forms together. The clipboard is touched last, so
 * a failure on the way leaves its old contents in place.
 */
#include "CopyCommands.h"

#include "io/File.h"
#include "io/FileException.h"
#include "io/MemoryFile.h"
#include "platform/MessageBox.h"
#include "render/ExportPicture.h"
#include "render/MemCanvas.h"
#include "render/PictureColors.h"
#include "render/PictureSource.h"
#include "render/PngWriter.h"
#include "ui/BusyCursor.h"
#include "ui/MapWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLocale>
#include <QMimeData>

#include <memory>
#include <new>

CCopyCommands::CCopyCommands(QWidget* dialogParent, std::function<CMapWnd*()> activeMap,
                             std::function<std::string()> mapName, CWorkerPool& pool)
    : m_dialogParent(dialogParent), m_activeMap(std::move(activeMap)),
      m_mapName(std::move(mapName)), m_pool(pool)
{
}

void CCopyCommands::CopyPicture()
{
    CMapWnd* map = m_activeMap();
    if (!map) {
        return;
    }
    const CMapRenderer& renderer = map->GetRenderer();
    const std::string name = m_mapName();
    const QString shownName = QString::fromLocal8Bit(name.c_str());
    if (!WhyNoPicture(renderer, name).IsEmpty()) {
        AfxMessageBox(tr("%1 shows no picture to copy.").arg(shownName));
        return;
    }
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    // Widened before multiplying, as 50000 x 50000 would overflow an int. The limit is 67,108,864
    // pixels: 8192 x 8192 just passes, and the message calls it 64 million.
    if (static_cast<long long>(size.width) * size.height > kMaxPixels) {
        AfxMessageBox(tr("The picture of %1 is %2 x %3 pixels, too large for the clipboard, "
                         "which takes at most %4 million. Export Picture writes it to a file.")
                          .arg(shownName, QString::number(size.width), QString::number(size.height),
                               QLocale().toString(kMaxPixels / (1024 * 1024))));
        return;
    }
    const BusyCursor busy;
    try {
        // Drawn once, for the image and for the PNG.
        CMemCanvas surface;
        renderer.RenderMap(surface);
        // A surface without pixels is treated as memory run out, so it ends in the same message as
        // a failed allocation.
        if (!surface.HasPixels()) {
            throw std::bad_alloc();
        }
        // The same writer and colours as Export Picture, so the bytes are those of its file.
        std::string png;
        CFile file;
        file.OpenBackend(std::make_unique<CMemoryFileBackend>(png), name, CFile::modeWrite);
        WritePng(CSurfacePicture(surface), GetPictureColors(renderer), m_pool, file);
        file.Close();
        // This QImage merely borrows the surface's pixels, and the surface dies with this block;
        // copy() gives the clipboard an image of its own. The stride counts pixels, so it is
        // multiplied up to bytes.
        const QImage image =
            QImage(reinterpret_cast<const uchar*>(surface.GetPixels()), surface.GetWidth(),
                   surface.GetHeight(), static_cast<qsizetype>(surface.GetStride()) * sizeof(Pixel),
                   QImage::Format_RGB32)
                .copy();
        if (image.isNull()) {
            throw std::bad_alloc();
        }
        auto data = new QMimeData;
        data->setData("image/png", QByteArray(png.data(), static_cast<qsizetype>(png.size())));
        data->setImageData(image);
        // The clipboard takes ownership of data here.
        QApplication::clipboard()->setMimeData(data);
        return;
    } catch (const CFileException&) {
        // The only write error of a file in memory: the memory ran out.
    } catch (const std::bad_alloc&) {
    }
    AfxMessageBox(tr("There is not enough memory to copy the picture of %1.").arg(shownName));
}

bool CCopyCommands::CopyCell(const QString& paneText)
{
    // An empty text leaves the clipboard as it was.
    if (paneText.isEmpty()) {
        return false;
    }
    QApplication::clipboard()->setText(paneText);
    return true;
}
