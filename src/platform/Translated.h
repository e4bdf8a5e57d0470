#pragma once

#include "text/Text.h"

#include <QString>

#include <string>

// A text of the program in the user's language, through the translations installed at start-up,
// numbers as the user's locale writes them; English where there is no translation.
QString Translated(const CText& text);
// The same in UTF-8, for the message box and the command line.
std::string TranslatedUtf8(const CText& text);
