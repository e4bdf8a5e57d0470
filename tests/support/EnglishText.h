#pragma once

#include "text/Text.h"

#include <ostream>
#include <string>

// Tests compare the program's texts with the English they read as, and print them so.
inline bool operator==(const CText& text, const std::string& english)
{
    return text.English() == english;
}

inline bool operator!=(const CText& text, const std::string& english)
{
    return !(text == english);
}

inline void PrintTo(const CText& text, std::ostream* out)
{
    *out << '"' << text.English() << '"';
}
