#include "LockIndicators.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

LockKeyState QueryLockKeys()
{
    LockKeyState state;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    unsigned int indicators = 0;
    if (!display || XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != Success) {
        return state;
    }
    // The core keyboard's indicators: Caps Lock, Num Lock and Scroll Lock lights in that order.
    state.known = true;
    state.caps = indicators & 1;
    state.num = indicators & 2;
    state.scroll = indicators & 4;
    return state;
}
