#pragma once

#include <QString>

// A name shown in a menu as it is written: Qt takes "&" for the mark of an access key, so each one
// is doubled, and "R&D.map" shows as "R&D.map", not as "RD.map" with the D underlined.
QString MenuLiteral(const QString& name);

// The numbered entry of a menu's list (recent files, windows): "&1 name", the number its access
// key, the name as it is written.
QString NumberedEntry(int number, const QString& name);
