#pragma once

class QLabel;
class QString;

// A sunken status-bar pane whose size does not follow its text: as wide as the widest text it is
// given to show, and as high blank as with text (a blank label's height is the font's, a label's
// with text its line's, and some fonts make them differ), so that neither the bar nor the windows
// above it move as the text comes and goes. Sized for the application's font at the time.
QLabel* NewStatusPane(const QString& name, const QString& widest);
// Gives a pane of its own kind the same size.
void SizeStatusPane(QLabel& pane, const QString& widest);
