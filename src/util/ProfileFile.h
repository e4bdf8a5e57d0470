#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CFileException;

// The settings file: sections of key=value entries in the INI form of Qt's QSettings
// (SettingsText.h), so that settings written by earlier versions of the program read back.
// Keys and section names are matched exactly, letter case included; entries that the program
// does not use are written back as they were read.
class CProfileFile
{
public:
    using Entries = std::vector<std::pair<std::string, std::string>>; // key, value bytes

    enum class LoadResult
    {
        Read,
        Missing,
        NotAFile, // a device or FIFO: it holds no settings, but takes them
        Failed,   // the reason is in error; the store is left as it was
    };

    // Replaces what the store holds with the file's settings. Only a regular file is read, so
    // that a FIFO or a device never makes the program wait or read without end.
    LoadResult Load(const std::string& path, CFileException& error);
    // Writes every section by the file layer's write rule, after making the missing folders of
    // the path (for the user alone, as settings folders are). False with the reason in error.
    bool Save(const std::string& path, CFileException& error) const;

    // The value of the key in the section ("" for keys outside any section), the last one where
    // the file holds the key twice, as Qt reads it; nothing when it is missing or no text.
    std::optional<std::string> GetValue(const std::string& section, const std::string& key) const;
    // Replaces the entries of the section with these; without any, the section goes.
    void SetSection(const std::string& section, const Entries& entries);

private:
    struct Section
    {
        std::string name;                                       // unescaped
        std::vector<std::pair<std::string, std::string>> lines; // key and value as written
    };

    std::vector<Section> m_sections;
};
