#pragma once

#include "map/MapGrid.h"
#include "platform/Document.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>

// One open map. It owns the grid for its whole life; its views only read it. A map is never
// written: saving only says so, and as nothing sets the modified flag, nothing ever asks to save.
// The map is read again when its file changes on disk (rewritten in place, or replaced by a
// rename), once the changes have settled, and on Reload().
class CVellumDoc : public QObject, public CDocument
{
    Q_OBJECT

public:
    // Changes closer together than this are read once, after the last.
    static constexpr int kSettleMilliseconds = 200;

    CVellumDoc();
    ~CVellumDoc() override;

    // The same grid for the document's whole life: a reload swaps a new map into it, never
    // replaces the object, so a view's reference stays valid.
    CMapGrid& GetGrid() { return m_grid; }

    // Once the file could be opened, the document always opens: a file that is no map shows
    // "No map loaded", a map cut short shows the cells read. A read error of the file layer
    // passes through, and so does std::bad_alloc for cells that cannot be had (OpenFile reports
    // either and the document is discarded). The file is watched from then on.
    bool OnOpenDocument(const std::string& path) override;
    // Shows "Save NYI" and writes nothing, whatever the path.
    bool OnSaveDocument(const std::string& path) override;

    // Reads the map's file again now, into a fresh grid that is swapped in only when it holds a
    // complete map; anything else (the file gone, unreadable, not a map, cut short, not enough
    // memory) keeps the map shown.
    // Emits reloaded() either way, and gridChanged() first when the grid's contents changed.
    // A change pending from the watch is dropped, as this read covers it.
    bool Reload();

signals:
    // The grid holds a new map: every view must show it again, keeping its own mode, palette and
    // scroll position.
    void gridChanged();
    // The outcome of a reload, for the status bar: ok and "Reloaded a.map", or not ok and why,
    // saying that the map shown is the one read before.
    void reloaded(bool ok, const QString& message);

private:
    // What identifies one version of the file: a change of any of these is a new version.
    struct FileStamp
    {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, seconds = 0, nanoseconds = 0;

        bool operator==(const FileStamp& o) const;
    };
    static FileStamp StampOf(const std::string& path);

    // The watches are made on the name's own bytes, which need not be text in any encoding. A
    // watch follows the inode, so a file replaced by a rename, or removed and made again, needs
    // a new one; the folder's watch notices the file coming back.
    void Watch();
    void OnWatchEvents();
    void OnFileChanged();
    void OnFolderChanged();
    // Sets message to the status bar's text either way.
    bool ReadFresh(std::string& message);

    CMapGrid m_grid;
    std::string m_path; // empty: no file, nothing to reload
    int m_notify = -1;  // the inotify instance, made by the first watch; -1 without one
    int m_fileWatch = -1;
    int m_folderWatch = -1;
    std::unique_ptr<QSocketNotifier> m_notifier; // of m_notify
    QTimer m_settle;
    FileStamp m_stamp; // of the version last read or tried
};
