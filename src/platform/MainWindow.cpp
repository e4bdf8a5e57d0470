/*
 * Scans the application's top-level widgets for a QMainWindow, returning the first visible one or
 * else the first hidden one.
 */
#include "platform/MainWindow.h"

#include <QApplication>
#include <QMainWindow>

QWidget* AfxGetMainWnd()
{
    QWidget* hidden = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(widget)) {
            continue;
        }
        if (widget->isVisible()) {
            return widget;
        }
        hidden = hidden ? hidden : widget;
    }
    return hidden;
}
