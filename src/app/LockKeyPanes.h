#pragma once

#include "LockIndicators.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class CStatusPane;
class QStatusBar;

// The Caps Lock, Num Lock and Scroll Lock panes at the end of a status bar. A pane shows its text
// ("CAP", "NUM", "SCRL" in English) while its lock is on, and is blank otherwise or while the state
// is unknown. A lock changes only with a key: one pressed or released in this program, or elsewhere
// while another program has the keyboard. So the panes ask again after each key event of the
// program and each time it or one of its windows becomes active, and at no other time.
class CLockKeyPanes : public QObject
{
public:
    using Query = std::function<LockKeyState()>;

    // The panes ask the query; they belong to the bar, and this object to the bar as well.
    CLockKeyPanes(QStatusBar* bar, Query query);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    Query m_query;
    CStatusPane* m_panes[3] = {};
    QString m_texts[3]; // each pane's, in the user's language
    // One question for a burst of events: a key event passes from the focus widget up to its
    // window, and activation reaches every widget of the window.
    QTimer m_pending;
};
