#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <string>

class CRecentFileList;
class QAction;
class QMenu;
struct Command;

// The recent files of one File menu, at the place of the placeholder command: an entry per file,
// numbered and with its path shortened ("&1 /maps/a.map"), made afresh each time the menu is
// about to show; the placeholder, grayed, shows alone while the list is empty. Picking an entry
// hands its path to the opener.
class CRecentFileMenu : public QObject
{
public:
    using Opener = std::function<void(const std::string& path)>;

    // Adds the placeholder to the end of the menu; the list and the menu outlive this object,
    // which belongs to the menu.
    CRecentFileMenu(QMenu* menu, const Command& placeholder, const CRecentFileList& files,
                    Opener open);

private:
    void Rebuild();

    QMenu* m_menu;
    QAction* m_placeholder;
    const char* m_statusPrompt;
    const CRecentFileList& m_files;
    Opener m_open;
    QList<QAction*> m_entries;
};
