/*
 * Shows three lock states as status panes. An event filter on the whole application starts a
 * zero-interval timer when a key or activation event passes; once the event loop is free, the
 * timer runs Update, which asks the query once and sets the panes. Texts, names and states share
 * one index order: caps, num, scroll.
 */
#include "LockKeyPanes.h"

#include "StatusPane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStatusBar>

namespace {

// The texts name the panes for tests too, in English.
const char* const kPaneTexts[] = {QT_TRANSLATE_NOOP("CLockKeyPanes", "CAP"),
                                  QT_TRANSLATE_NOOP("CLockKeyPanes", "NUM"),
                                  QT_TRANSLATE_NOOP("CLockKeyPanes", "SCRL")};
const char* const kPaneNames[] = {QT_TRANSLATE_NOOP("CLockKeyPanes", "Caps Lock"),
                                  QT_TRANSLATE_NOOP("CLockKeyPanes", "Num Lock"),
                                  QT_TRANSLATE_NOOP("CLockKeyPanes", "Scroll Lock")};

QString Translate(const char* text)
{
    return QCoreApplication::translate("CLockKeyPanes", text);
}

} // namespace

CLockKeyPanes::CLockKeyPanes(QStatusBar* bar, Query query) : QObject(bar), m_query(std::move(query))
{
    for (int i = 0; i < 3; ++i) {
        // Sized for its text, so that the bar does not jump when a lock goes on or off.
        m_texts[i] = Translate(kPaneTexts[i]);
        m_panes[i] = new CStatusPane(kPaneTexts[i], Translate(kPaneNames[i]), m_texts[i]);
        bar->addPermanentWidget(m_panes[i]);
    }
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, [this] { Update(); });
    QCoreApplication::instance()->installEventFilter(this);
    Update();
}

bool CLockKeyPanes::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
    case QEvent::ApplicationActivate:
        // Starting a timer that is already pending restarts it, so five key events handled in a
        // row still end in one Update.
        m_pending.start();
        break;
    default:
        break;
    }
    // The base class returns false, so the event goes on to its receiver; the filter just watches.
    return QObject::eventFilter(watched, event);
}

void CLockKeyPanes::Update()
{
    const LockKeyState state = m_query();
    const bool on[] = {state.caps, state.num, state.scroll};
    for (int i = 0; i < 3; ++i) {
        m_panes[i]->SetText(state.known && on[i] ? m_texts[i] : QString());
    }
}
