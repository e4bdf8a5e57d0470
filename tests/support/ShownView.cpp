/*
 * Builds a view, gives it its initial update before it is sized and shown, waits until it is
 * exposed and handles the events still pending.
 */
#include "support/ShownView.h"

#include "ui/VellumView.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

std::unique_ptr<CVellumView> ShowView(CVellumDoc& doc, QSize size)
{
    auto view = std::make_unique<CVellumView>(&doc);
    view->OnInitialUpdate();
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get())) {
        ADD_FAILURE() << "the view was never shown";
        return nullptr;
    }
    QApplication::processEvents();
    return view;
}
