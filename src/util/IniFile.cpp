#include "IniFile.h"

#include "AsciiText.h"
#include "io/StdioFile.h"

#include <cstddef>

namespace {

void FoldInPlace(std::string& text)
{
    for (char& c : text) {
        c = FoldAsciiCase(c);
    }
}

std::string Folded(std::string text)
{
    FoldInPlace(text);
    return text;
}

} // namespace

bool CIniFile::Load(const std::string& path, const KeyFilter& keep)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead)) {
        return false;
    }
    // Each line is cut and folded where it lies, and its parts are moved into the store: a file
    // that is no INI text at all, one line of any length, costs the line and no copy of it.
    auto add = [&](std::string key, std::string value) {
        if (!keep || keep(key)) {
            m_keys.push_back(std::move(key));
            m_values.push_back(std::move(value));
        }
    };
    // Empty until the first header, so lines before it are stored under their bare names.
    std::string prefix;
    std::string line;
    while (file.ReadString(line)) {
        TrimInPlace(line);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line[0] == '[') {
            // Text after the "]" is ignored; without a "]" the whole rest names the section.
            const std::size_t close = line.find(']');
            if (close != std::string::npos) {
                line.resize(close);
            }
            line.erase(0, 1);
            TrimInPlace(line);
            FoldInPlace(line);
            line.push_back('/');
            prefix = std::move(line);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            FoldInPlace(line);
            add(std::move(line), std::string());
            continue;
        }
        std::string name = line.substr(0, equals);
        line.erase(0, equals + 1);
        TrimInPlace(line);
        TrimInPlace(name);
        FoldInPlace(name);
        add(prefix + name, std::move(line));
    }
    return true;
}

bool CIniFile::Save(const std::string& path, CFileException* error) const
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace, error)) {
        return false;
    }
    std::string previousSection;
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const std::string& key = m_keys[i];
        // A key without "/" (only Load makes one) would lose its name to the split: it is
        // written whole as the name, and no header is written or changed for it.
        if (key.find('/') == std::string::npos) {
            file.WriteString(key + "=" + m_values[i] + "\r\n");
            continue;
        }
        const std::string section = GetKeySection(key);
        if (!EqualIgnoringCase(section, previousSection)) {
            file.WriteString("[" + section + "]\r\n");
            previousSection = section;
        }
        file.WriteString(GetKeyName(key) + "=" + m_values[i] + "\r\n");
    }
    // Close rather than the destructor, so that an error flushing the last bytes is thrown.
    file.Close();
    return true;
}

std::string CIniFile::GetValue(const std::string& section, const std::string& name) const
{
    return Lookup(section + "/" + name);
}

std::string CIniFile::Lookup(const std::string& key) const
{
    const std::string folded = Folded(key);
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == folded) {
            return m_values[i];
        }
    }
    return std::string();
}

void CIniFile::SetValue(const std::string& section, const std::string& name,
                        const std::string& value)
{
    const std::string key = section + "/" + name;
    std::size_t insertAt = m_keys.size();
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (EqualIgnoringCase(m_keys[i], key)) {
            m_values[i] = value;
            return;
        }
        if (EqualIgnoringCase(GetKeySection(m_keys[i]), section)) {
            insertAt = i + 1;
        }
    }
    // Keeping a section's entries together lets Save write one header per section.
    m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(insertAt), key);
    m_values.insert(m_values.begin() + static_cast<std::ptrdiff_t>(insertAt), value);
}

std::string CIniFile::GetKeySection(const std::string& key)
{
    const std::size_t slash = key.find('/');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

std::string CIniFile::GetKeyName(const std::string& key)
{
    const std::size_t slash = key.find('/');
    return slash == std::string::npos ? std::string() : key.substr(slash + 1);
}
