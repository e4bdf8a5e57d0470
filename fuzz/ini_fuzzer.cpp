// Builds INI text from described lines (blank lines, comments, headers with and without their
// bracket, bare names and name=value pairs, with white space and letter case around them), and
// knows from each description what the store must hold: the oracle writes the text, it never
// parses it. Then saving is checked: Save writes each entry as the rules say, and what one Save
// writes loads back into a store that saves the very same bytes, every line ending in "\r\n".
#include "FuzzSupport.h"

#include "util/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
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

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr char kPadding[] = " \t\v\f\r"; // white space that stays inside its line

std::string Fold(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A description of the text and of the entries it must load as.
class CIniText
{
public:
    explicit CIniText(FuzzedDataProvider& input) : m_input(input) {}

    void AddLine()
    {
        std::string line;
        switch (m_input.ConsumeIntegralInRange(0, 5)) {
        case 0: // white space only
            line = Pad();
            break;
        case 1: // a comment, whatever follows the ";"
            line = Pad() + ";" + Text("");
            break;
        case 2: { // a header; text after the "]" is ignored, a missing "]" takes the rest
            const std::string section = Word("]", false);
            const bool closed = m_input.ConsumeBool();
            line = Pad() + "[" + Pad() + section + Pad() + (closed ? "]" + Text("") : "");
            m_prefix = Fold(section) + "/";
            break;
        }
        case 3: { // a bare name, stored without the section
            const std::string name = Word("=", true);
            if (name.empty()) {
                return;
            }
            line = Pad() + name;
            m_entries.push_back({Fold(name), std::string()});
            break;
        }
        default: { // name=value, split at the first "="
            const std::string name = Word("=", true);
            const std::string value = Word("", false);
            line = Pad() + name + Pad() + "=" + Pad() + value;
            m_entries.push_back({m_prefix + Fold(name), value});
            break;
        }
        }
        line += Pad(); // white space after a line's text, a carriage return among it, is dropped
        m_text += line + (m_input.ConsumeBool() ? "\n" : "\r\n");
    }

    // The text, with its last line end or without it.
    std::string Finish()
    {
        if (!m_text.empty() && m_input.ConsumeBool()) {
            m_text.pop_back();
            if (!m_text.empty() && m_text.back() == '\r') {
                m_text.pop_back();
            }
        }
        return m_text;
    }
    const std::vector<fuzzref::IniEntry>& Entries() const { return m_entries; }

private:
    // Up to three white-space characters, none of them a line feed.
    std::string Pad()
    {
        std::string pad;
        for (int n = m_input.ConsumeIntegralInRange(0, 3); n > 0; --n) {
            pad += kPadding[m_input.ConsumeIntegralInRange(0, 4)];
        }
        return pad;
    }

    // Any bytes but a line feed and the excluded ones, and in upper case half the time.
    std::string Text(const char* excluded)
    {
        std::string text = m_input.ConsumeRandomLengthString(24);
        const bool upper = m_input.ConsumeBool();
        for (char& c : text) {
            if (c == '\n' || (c != '\0' && std::strchr(excluded, c))) {
                c = 'x';
            } else if (upper && c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return text;
    }

    // Text without white space at its ends; as a name, not starting a header or a comment.
    std::string Word(const char* excluded, bool name)
    {
        std::string word = Text(excluded);
        const std::size_t first = word.find_first_not_of(kWhiteSpace, 0, 6);
        const std::size_t last = word.find_last_not_of(kWhiteSpace, std::string::npos, 6);
        word = first == std::string::npos ? std::string() : word.substr(first, last - first + 1);
        if (name && !word.empty() && (word[0] == '[' || word[0] == ';')) {
            word[0] = 'n';
        }
        return word;
    }

    FuzzedDataProvider& m_input;
    std::string m_text;
    std::string m_prefix; // empty until the first header
    std::vector<fuzzref::IniEntry> m_entries;
};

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
    FuzzedDataProvider input(data, size);
    CIniText described(input);
    for (int lines = 0; lines < 64 && input.remaining_bytes() > 0; ++lines) {
        described.AddLine();
    }
    const std::string text = described.Finish();
    const std::vector<fuzzref::IniEntry>& model = described.Entries();
    InputFile().Overwrite(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());

    // The palette target's reading of INI text agrees with the described entries.
    const std::vector<fuzzref::IniEntry> parsed = fuzzref::ParseIni(text);
    FUZZ_CHECK(parsed.size() == model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        FUZZ_CHECK(parsed[i].key == model[i].key && parsed[i].value == model[i].value);
    }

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
