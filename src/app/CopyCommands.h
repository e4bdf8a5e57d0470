#pragma once

#include <QCoreApplication>

#include <functional>
#include <string>

class CMapWnd;
class CWorkerPool;
class QString;
class QWidget;

// Edit > Copy puts the active window's whole picture on the clipboard, as the PNG file Export
// Picture writes and as an image; Copy Cell the text of the pointer pane, or of the cell cursor.
class CCopyCommands
{
    Q_DECLARE_TR_FUNCTIONS(CCopyCommands)

public:
    // The largest picture the clipboard is given: its image alone takes four bytes a pixel.
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    // activeMap gives the active document window's map window, or null; message boxes open over
    // dialogParent; mapName names the active window's map in them.
    CCopyCommands(QWidget* dialogParent, std::function<CMapWnd*()> activeMap,
                  std::function<std::string()> mapName, CWorkerPool& pool);

    void CopyPicture();
    // The text, or false when the pane names no cell.
    bool CopyCell(const QString& paneText);

private:
    QWidget* m_dialogParent;
    std::function<CMapWnd*()> m_activeMap;
    std::function<std::string()> m_mapName;
    CWorkerPool& m_pool;
};
