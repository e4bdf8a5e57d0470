#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

class QMainWindow;

// The main window's size, place and state and the places of its toolbar and docks, handed to be
// kept whenever they have changed and settled, so that the next start brings them back even after
// a program ended by a signal.
class CWindowLayout : public QObject
{
    Q_OBJECT

public:
    // Changes closer together than this are kept once, after the last.
    static constexpr int kSettleMilliseconds = 500;
    using Keep = std::function<void(const std::string& geometry, const std::string& state)>;

    CWindowLayout(QMainWindow& window, Keep keep);

    // Back as kept, but never larger than the screen it opens on, nor off it; with nothing kept
    // the size the window has is held to the screen alike.
    void Restore(const std::string& geometry, const std::string& state);
    // Hands the layout over now, if it changed since it was last handed over.
    void KeepNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Changed();
    // Not larger than the available area of the window's screen, frame included, and on it.
    void KeepOnScreen();
    // When KeepOnScreen runs again: once the window shows, and once more when the window manager
    // has framed it, if that comes later, so that the frame fits too.
    enum class Check
    {
        None,
        OnShow,
        OnFrame
    };
    bool HasFrame() const;
    // KeepOnScreen, which is no change of the user's, then waits for the next check.
    void CheckNow(Check next);

    QMainWindow& m_window;
    Keep m_keep;
    QTimer m_settle;
    bool m_restoring = false;
    Check m_check = Check::None;
};
