#pragma once

#include <functional>
#include <string>
#include <vector>

class CFileException;

// An in-memory store of INI text: "[section]" headers and "name=value" lines. Each entry is a
// full key "section/name" and its value, kept in the order read or inserted and never sorted;
// with duplicate keys the first one wins. Keys read by Load are lower case, keys given to
// SetValue keep the caller's case, values always keep theirs.
//
// Case folding and case-insensitive comparison touch ASCII letters only: the text is UTF-8, and
// folding bytes of 0x80 and above would corrupt its multi-byte characters.
class CIniFile
{
public:
    CIniFile() = default;
    virtual ~CIniFile() = default;

    // Which entries Load keeps, by their full key; all of them without one.
    using KeyFilter = std::function<bool(const std::string& key)>;

    // Appends the entries of the file to those already held. False, with the store unchanged,
    // when the file cannot be opened. A read error after that propagates as CFileException.
    // A reader that wants a few keys of a file that may hold anything passes keep, so that the
    // rest never takes memory.
    bool Load(const std::string& path, const KeyFilter& keep = KeyFilter());
    // Writes every entry, with "\r\n" line ends, by the file layer's write rule. False when the
    // file cannot be created, with the reason in error when given. A write error propagates as
    // CFileException.
    bool Save(const std::string& path, CFileException* error = nullptr) const;

    // The value of the key section + "/" + name, or an empty string when there is none.
    std::string GetValue(const std::string& section, const std::string& name) const;
    // The value of the first entry whose key equals the lower-cased full key.
    std::string Lookup(const std::string& key) const;
    // Replaces the value of the entry with this key (ignoring case); otherwise inserts a new
    // entry after the last one of the section, or appends it when the section is new.
    void SetValue(const std::string& section, const std::string& name, const std::string& value);

    // The text before the first "/" of a full key, or an empty string without one.
    static std::string GetKeySection(const std::string& key);
    // The text after the first "/" of a full key, or an empty string without one.
    static std::string GetKeyName(const std::string& key);

private:
    // Parallel lists: m_values[i] belongs to m_keys[i].
    std::vector<std::string> m_values;
    std::vector<std::string> m_keys;
};
