#pragma once

#include <string>

class QWidget;

// The save dialog of Export Picture, offering the map's name with ".png" in the map's folder. A
// typed name without an extension gets ".png" only when nothing of that name is there, so that a
// device or a file named on purpose is written in place; whatever the final name, a file already
// there is replaced only when the user says so. Empty when cancelled. The name's own bytes,
// which need not be text in any encoding.
std::string AskPictureFile(QWidget* parent, const std::string& mapPath, const std::string& title);
