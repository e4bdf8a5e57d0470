/*
 * Keeps a menu's recent-file entries in step with a list it only refers to. Each time the menu is
 * about to show, the old entries are dropped and new ones made from the list as it then stands; a
 * picked entry passes its path to the opener.
 */
#include "RecentFileMenu.h"

#include "CommandTable.h"
#include "MenuText.h"
#include "res/Resource.h"
#include "util/RecentFileList.h"

#include <QAction>
#include <QMenu>

#include <new>

CRecentFileMenu::CRecentFileMenu(QMenu* menu, const Command& placeholder,
                                 const CRecentFileList& files, Opener open)
    : QObject(menu), m_menu(menu),
      m_placeholder(menu->addAction(CommandText(placeholder.menuText))),
      m_statusPrompt(placeholder.statusPrompt), m_files(files), m_open(std::move(open))
{
    // Never enabled again here: it marks the entries' place and stands in for an empty list.
    m_placeholder->setEnabled(false);
    connect(menu, &QMenu::aboutToShow, this, [this] { Rebuild(); });
}

void CRecentFileMenu::Rebuild()
{
    for (QAction* entry : m_entries) {
        m_menu->removeAction(entry);
        // The menu still owns a removed action, so it must be deleted as well, or entries would
        // pile up with each showing.
        entry->deleteLater();
    }
    m_entries.clear();
    const std::vector<std::string>& files = m_files.GetFiles();
    m_placeholder->setVisible(files.empty());
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const QString text = NumberedEntry(
                static_cast<int>(i) + 1,
                QString::fromLocal8Bit(AbbreviatePath(files[i], kRecentFileMenuLength).c_str()));
            auto entry = new QAction(text, m_menu);
            entry->setStatusTip(CommandText(m_statusPrompt));
            // The path as it was when the menu showed, not the entry's place in the list.
            connect(entry, &QAction::triggered, this, [this, path = files[i]] { m_open(path); });
            // Inserting before the placeholder keeps the list's order, and the entries' place
            // among the menu's other commands.
            m_menu->insertAction(m_placeholder, entry);
            m_entries.append(entry);
        }
    } catch (const std::bad_alloc&) {
        // The menu opens all the same, with the entries that could be made.
    }
}
