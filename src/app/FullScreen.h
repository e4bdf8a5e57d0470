#pragma once

#include <QObject>

class QAction;
class QWidget;

// The main window over the whole screen and back to what it was, normal or maximized: by the
// command, and by Esc while it is over the whole screen.
class CFullScreen : public QObject
{
    Q_OBJECT

public:
    explicit CFullScreen(QWidget& window);

    bool IsOn() const;
    void Toggle();

signals:
    // The window went over the whole screen or came back, by the command or the window manager.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    QAction* m_leave; // Esc, only while the window is over the whole screen
};
