// Loads arbitrary bytes as INI text and checks the store against a line-by-line model of the
// documented rules, then checks that saving is stable: what one Save writes loads back into a
// store that saves the very same bytes, every line ending in "\r\n".

#include "FuzzSupport.h"

#include "util/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

CScratchFile& InputFile()
{
    static CScratchFile file("ini-in");
    return file;
}

CScratchFile& FirstSave()
{
    static CScratchFile file("ini-save1");
    return file;
}

CScratchFile& SecondSave()
{
    static CScratchFile file("ini-save2");
    return file;
}

bool EveryLineEndsInCrLf(const std::string& text)
{
    if (!text.empty() && text.back() != '\n') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

std::string Upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The model's expectation of what Save writes for these entries.
std::string ModelSave(const std::vector<fuzzref::IniEntry>& entries)
{
    std::string out;
    std::string previous;
    for (const fuzzref::IniEntry& entry : entries) {
        const std::size_t slash = entry.key.find('/');
        if (slash == std::string::npos) {
            out += entry.key + "=" + entry.value + "\r\n";
            continue;
        }
        const std::string section = entry.key.substr(0, slash);
        // Loaded keys are already folded, so plain comparison is the case-insensitive one.
        if (section != previous) {
            out += "[" + section + "]\r\n";
            previous = section;
        }
        out += entry.key.substr(slash + 1) + "=" + entry.value + "\r\n";
    }
    return out;
}

// Save cuts each key at its first "/" into a "[section]" header and a "name=value" line, but Load
// makes keys that pair cannot give back: a section holding "]" or outer white space (from a header
// or a bare name holding "/"), a name part holding "=" or outer white space or starting with ";"
// or "[", and a name holding "/" saved before any header. Their saved file reads back as other
// keys or loses them. The store promises a faithful round trip only for keys it could have made
// itself (a palette is saved from a fresh store, never from a loaded one), so the stability check
// covers exactly those stores.
bool SavesFaithfully(const std::vector<fuzzref::IniEntry>& entries)
{
    std::string previous;
    bool anyHeader = false;
    for (const fuzzref::IniEntry& entry : entries) {
        const std::size_t slash = entry.key.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string section = entry.key.substr(0, slash);
        const std::string name = entry.key.substr(slash + 1);
        if (section != previous) {
            if (section.find(']') != std::string::npos || fuzzref::IniTrim(section) != section) {
                return false;
            }
            previous = section;
            anyHeader = true;
        } else if (!anyHeader && name.find('/') != std::string::npos) {
            return false;
        }
        if (fuzzref::IniTrim(name) != name || name.find('=') != std::string::npos ||
            (!name.empty() && (name[0] == ';' || name[0] == '['))) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Created before the first input so that every input reuses the same three paths.
    InputFile();
    FirstSave();
    SecondSave();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputFile().Overwrite(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<fuzzref::IniEntry> model = fuzzref::ParseIni(text);

    CIniFile store;
    FUZZ_CHECK(store.Load(InputFile().Path()));

    // Every key a line produced finds the value of its first line, whatever case it is asked in.
    std::unordered_set<std::string> seen;
    for (const fuzzref::IniEntry& entry : model) {
        if (!seen.insert(entry.key).second || seen.size() > 512) {
            continue;
        }
        const std::string expected = fuzzref::IniFirstValue(model, entry.key);
        FUZZ_CHECK(store.Lookup(entry.key) == expected);
        FUZZ_CHECK(store.Lookup(Upper(entry.key)) == expected);
        if (entry.key.find('/') != std::string::npos) {
            FUZZ_CHECK(store.GetValue(CIniFile::GetKeySection(entry.key),
                                      CIniFile::GetKeyName(entry.key)) == expected);
        }
    }

    FUZZ_CHECK(store.Save(FirstSave().Path()));
    const std::string first = FirstSave().ReadAll();
    FUZZ_CHECK(first == ModelSave(model));
    FUZZ_CHECK(EveryLineEndsInCrLf(first));

    CIniFile reloaded;
    FUZZ_CHECK(reloaded.Load(FirstSave().Path()));
    FUZZ_CHECK(reloaded.Save(SecondSave().Path()));
    const std::string second = SecondSave().ReadAll();
    FUZZ_CHECK(EveryLineEndsInCrLf(second));
    if (!SavesFaithfully(model)) {
        return 0;
    }
    FUZZ_CHECK(second == first);
    return 0;
}
