/*
 * Reads the text from left to right with one position that both number reads share and advance.
 * What stands there after the first number decides: the end gives a range of one value, '-' calls
 * for a second number, and anything else fails.
 */
#include "ValueRangeText.h"

#include "HexText.h"

#include <cctype>

namespace {

// The hexadecimal number at text[at], blanks around it skipped; at moves past it.
std::optional<std::uint32_t> ReadNumber(const std::string& text, std::size_t& at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    std::uint64_t value = 0;
    const std::size_t start = at;
    for (int digit; at < text.size() && (digit = HexDigitOrNone(text[at])) >= 0; ++at) {
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the 64-bit value cannot wrap however long the text is.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    if (at == start) {
        return std::nullopt;
    }
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<ValueRange> ParseValueRange(const std::string& text)
{
    std::size_t at = 0;
    const std::optional<std::uint32_t> first = ReadNumber(text, at);
    if (!first) {
        return std::nullopt;
    }
    if (at == text.size()) {
        return ValueRange{*first, *first};
    }
    if (text[at] != '-') {
        return std::nullopt;
    }
    ++at;
    const std::optional<std::uint32_t> last = ReadNumber(text, at);
    // Nothing may follow the second number: "a0-af x" fails, as does "af-a0", while "a0-a0"
    // passes.
    if (!last || at != text.size() || *last < *first) {
        return std::nullopt;
    }
    return ValueRange{*first, *last};
}
