#pragma once

#include <QObject>

class QToolBar;

// Keeps a toolbar's icon size at ToolbarIconSize for the screen it shows on, as it shows and
// whenever it moves to another screen.
class CToolbarIconSize : public QObject
{
public:
    explicit CToolbarIconSize(QToolBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    QToolBar& m_bar;
};
