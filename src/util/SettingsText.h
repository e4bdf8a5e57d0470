#pragma once

#include <optional>
#include <string>

// Keys and values of the settings file as Qt's QSettings writes them in its INI form, which
// earlier versions of the program used: a file they wrote reads back here, and one written here
// reads back there.
//
// A key is UTF-8 text that escapes every character but letters, digits, "_", "-" and "." as %XX
// up to U+00FF and %UXXXX beyond, and "/" as "\".
std::string EscapeSettingsKey(const std::string& key);
std::string UnescapeSettingsKey(const std::string& text);

// A value is UTF-8 text with control characters, quotes and backslashes escaped, in quotes where
// it holds ";", "," or "=" or begins or ends with a space. Bytes that are not UTF-8 (a file name
// may hold any) are written as "@ByteArray(...)" with every byte from 0x7F up escaped, so that
// they come back exactly.
std::string EscapeSettingsValue(const std::string& bytes);
// The bytes of a value as written above; nothing for a list ("a, b") or another typed value
// ("@Rect(...)").
std::optional<std::string> UnescapeSettingsValue(const std::string& text);
