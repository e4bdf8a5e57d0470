#pragma once

#include <string>

// Text compared and trimmed byte by byte as the INI files take it: only ASCII letters have a case,
// and the blanks are space, tab, line feed, vertical tab, form feed and carriage return. Other
// bytes, those of UTF-8 sequences included, are left as they are.

// The letter in lower case when it is an ASCII capital; any other byte unchanged.
char FoldAsciiCase(char c);
// True when a and b differ at most in the case of ASCII letters.
bool EqualIgnoringCase(const std::string& a, const std::string& b);

// The text without the blanks at either end.
void TrimInPlace(std::string& text);
std::string Trimmed(std::string text);
