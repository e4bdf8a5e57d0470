/*
 * Folds, compares and trims text by fixed byte ranges, so the results don't depend on the locale.
 */
#include "AsciiText.h"

#include <cstddef>

namespace {

const char kWhiteSpace[] = " \t\n\v\f\r";

} // namespace

char FoldAsciiCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) {
            return false;
        }
    }
    return true;
}

void TrimInPlace(std::string& text)
{
    // Trimming the end first settles the all-blank case, so the search for the first kept
    // character below always finds one.
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    if (last == std::string::npos) {
        text.clear();
        return;
    }
    text.resize(last + 1);
    text.erase(0, text.find_first_not_of(kWhiteSpace));
}

std::string Trimmed(std::string text)
{
    TrimInPlace(text);
    return text;
}
