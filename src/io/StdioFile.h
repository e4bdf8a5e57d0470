#pragma once

#include "File.h"

#include <string>

// A text file read and written line by line. Lines end in a line feed, and a carriage return
// before it belongs to the line end; lines may be of any length.
class CStdioFile : public CFile
{
public:
    // Reads the next line without its line end; false at the end of the file. A last line
    // without a line feed is still read.
    bool ReadString(std::string& line);

    // Writes the text as it stands; the caller supplies the line ends.
    void WriteString(const std::string& text) { Write(text.data(), text.size()); }
};
