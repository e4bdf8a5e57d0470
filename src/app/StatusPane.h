#pragma once

#include <QLabel>

// A status-bar pane. Assistive technology reads its purpose as its name and what it shows as its
// description: a label given only a name would hide its text.
//
// Given the widest text it is to show, it is sunken and its size does not follow its text: as
// wide as that, and as high blank as with text (a blank label's height is the font's, a label's
// with text its line's, and some fonts make them differ), so that neither the bar nor the windows
// above it move as the text comes and goes. Sized for the application's font at the time.
class CStatusPane : public QLabel
{
    Q_OBJECT

public:
    CStatusPane(const QString& objectName, const QString& purpose, const QString& widest,
                QWidget* parent = nullptr);

public slots:
    // In place of QLabel's setText and clear, which the description would not follow.
    void SetText(const QString& text);
};
