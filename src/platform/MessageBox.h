#pragma once

#include <string>

// A plain OK message box with the exclamation icon, captioned with the program's name "Vellum",
// over the active window. Used for the document's "Save NYI" and for file errors.
void AfxMessageBox(const std::string& text);
