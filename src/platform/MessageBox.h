#pragma once

#include <QString>

#include <string>

// A plain OK message box with the exclamation icon, captioned with the program's name "Vellum",
// owned by the main window (centred on it, with its icon), or by the dialog open over it; before
// the main window shows, in the middle of the screen. Used for the document's "Save NYI" and for
// file errors.
void AfxMessageBox(const QString& text);
// The same for a text of the program's own bytes: UTF-8, with file names as they are.
void AfxMessageBox(const std::string& text);
