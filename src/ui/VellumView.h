#pragma once

#include "platform/View.h"

class CMapWnd;
class CVellumDoc;
class CWorkerPool;

// One document window's view of a map: a 28-pixel header strip with the map's size, and below it
// the map window, which does all map drawing and scrolling. The view turns the commands that act
// on one map window into calls on it, asking the user first where needed.
class CVellumView : public CView
{
    Q_OBJECT

public:
    static constexpr int kHeaderHeight = 28;
    static constexpr int kMapWindowId = 100;

    CVellumView(CVellumDoc* document, QWidget* parent = nullptr);

    CVellumDoc* GetDocument() const;
    CMapWnd* GetMapWnd() const { return m_mapWnd; }

    void OnInitialUpdate() override;

    // The commands, by command id where there is a range of them.
    void OnViewMode(int id);
    void OnSetColor();
    void OnLoadColors();
    void OnSaveColors();
    void OnViewHelp();
    void OnViewMapFileFormat();
    // File > Export Picture...: the whole map surface as this window shows it, into a PNG file
    // chosen in a save dialog; every failure in a message box. The pool compresses the rows.
    void OnExportPicture(CWorkerPool& pool);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Load Colors and Save Colors: the file dialog, then the window; a file error is reported.
    void RunColorFileCommand(bool save);

    CMapWnd* m_mapWnd;
};
