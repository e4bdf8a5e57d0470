#pragma once

#include "FileWatcher.h"
#include "map/MapGrid.h"
#include "platform/Document.h"
#include "text/Text.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <string>

// One open map. It owns the grid for its whole life; its views only read it. A map is never
// written: saving only says so, and as nothing sets the modified flag, nothing ever asks to save.
// The map is read again on Reload(), and, with a watcher, when its file changes on disk
// (rewritten in place, replaced by a rename, made again, also in a folder made again or behind a
// link), once the changes have settled.
class CVellumDoc : public QObject, public CDocument
{
    Q_OBJECT

public:
    // Changes closer together than this are read once, after the last.
    static constexpr int kSettleMilliseconds = 200;

    // The watcher, when given, must outlive the document.
    explicit CVellumDoc(CFileWatcher* watcher = nullptr);
    ~CVellumDoc() override;

    // The same grid for the document's whole life: a reload swaps a new map into it, never
    // replaces the object, so a view's reference stays valid.
    CMapGrid& GetGrid() { return m_grid; }

    // Once the file could be opened, the document always opens: a file that is no map shows
    // "No map loaded", a map cut short shows the cells read. A read error of the file layer
    // passes through, and so does std::bad_alloc for cells that cannot be had (OpenFile reports
    // either and the document is discarded). The file is followed from then on.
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

    void OnWatched(CFileWatcher::Change change);
    // Sets message to the status bar's text either way.
    bool ReadFresh(CText& message);

    CMapGrid m_grid;
    std::string m_path; // empty: no file, nothing to reload
    CFileWatcher* m_watcher;
    int m_followId = 0; // of m_path with m_watcher; 0 when not followed
    QTimer m_settle;
    FileStamp m_stamp; // of the version last read or tried
};
