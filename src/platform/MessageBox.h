#pragma once

#include "text/Text.h"

#include <QString>

// A plain OK message box with the exclamation icon, captioned with the program's name "Vellum",
// owned by the main window (centred on it, with its icon), or by the dialog open over it; before
// the main window shows, in the middle of the screen. Used for the document's "Save NYI" and for
// file errors.
void AfxMessageBox(const QString& text);
// The same for a text of the program, in the user's language.
void AfxMessageBox(const CText& text);
