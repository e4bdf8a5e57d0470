/*
 * Translates keys and values between the program's bytes and the text of a Qt INI file. Keys use
 * percent escapes; values use backslash escapes, quotes and typed forms that begin with "@".
 * Reading collects UTF-16 units first and converts to bytes at the end, because one escape yields
 * one unit and a character may need two. A value that is not UTF-8 is wrapped as a byte array,
 * whose units each stand for one byte, so it reads back unchanged.
 */
#include "SettingsText.h"

#include "HexText.h"

#include <cstddef>

namespace {

// Above 0x10FFFF, so it can never equal a decoded code point.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
constexpr char32_t kReplacement = 0xFFFD;
const char kUpperHexDigits[] = "0123456789ABCDEF";

const char* const kByteArrayStart = "@ByteArray(";
// The other typed values Qt writes: none of them names a file.
const char* const kTypedStarts[] = {"@Variant(", "@DateTime(", "@Rect(",
                                    "@Size(",    "@Point(",    "@Invalid("};

// The code point of the UTF-8 sequence at bytes[at], moving at past it; kNotUtf8, past one
// byte, where there is no whole and shortest sequence of a code point there.
char32_t NextCodePoint(const std::string& bytes, std::size_t& at)
{
    // The caller must ensure that at is inside bytes.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t extra = 0;
    char32_t point = 0, least = 0;
    if (lead < 0x80) {
        ++at;
        // The lead bytes 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 only
        // points past 0x10FFFF, so they fall through to the last branch. For E2 82 AC the lead
        // gives 2, and the two following bytes make it 0x82 and then 0x20AC.
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, point = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, point = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, point = lead & 0x07u, least = 0x10000;
    } else {
        ++at;
        return kNotUtf8;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if (at + i >= bytes.size() || (static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) {
            // Moves past the lead byte alone, so that a valid character right after a broken
            // sequence is still decoded.
            ++at;
            return kNotUtf8;
        }
        point = point << 6 | (static_cast<unsigned char>(bytes[at + i]) & 0x3Fu);
    }
    // least catches overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are not
    // characters in UTF-8 either.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return kNotUtf8;
    }
    at += extra + 1;
    return point;
}

bool IsUtf8(const std::string& bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        if (NextCodePoint(bytes, at) == kNotUtf8) {
            return false;
        }
    }
    return true;
}

// Does not check the point; callers must have replaced surrogates already.
void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Text as Qt holds it, in UTF-16 code units: what an escape gives is one unit, which need not be
// a whole character.
using Units = std::u16string;

void AppendUnits(Units& out, const std::string& utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t point = NextCodePoint(utf8, at);
        if (point == kNotUtf8) {
            // Each undecodable byte gives one replacement character, so damaged text still yields
            // a result.
            point = kReplacement;
        }
        // Splits the point into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (point >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(point);
        }
    }
}

std::string Utf8Of(const Units& units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t point = units[i];
        // Joins a high surrogate with the low one after it, even when two separate escapes wrote
        // them. One left alone has no UTF-8 form and is replaced below.
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = kReplacement;
        }
        AppendUtf8(out, point);
    }
    return out;
}

// The bytes of Latin-1 text; a unit beyond it gives "?", as in Qt.
std::string Latin1Of(const Units& units)
{
    std::string out;
    for (const char16_t unit : units) {
        out += unit <= 0xFF ? static_cast<char>(unit) : '?';
    }
    return out;
}

bool StartsWith(const Units& text, const char* start)
{
    for (std::size_t i = 0; start[i]; ++i) {
        if (i >= text.size() || text[i] != static_cast<char16_t>(start[i])) {
            return false;
        }
    }
    return true;
}

void AppendHexEscape(std::string& out, unsigned char byte)
{
    out += "\\x" + IntToHex(byte);
}

// The escaping of Qt's INI writer, byte by byte. Text is UTF-8 and passes its bytes from 0x7F up
// as they are; a byte array escapes them.
std::string Escaped(const std::string& text, bool isText)
{
    std::string out;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false; // a digit after "\x41" would be read as part of it
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Unquoted, a "," would turn the value into a list and a ";" would start a comment.
        if (c == ';' || c == ',' || c == '=') {
            needsQuotes = true;
        }
        // The flag stays set through the continue, so a whole run of hex digits is escaped: after
        // byte 0x01, both letters of "ab" are written as escapes. The first other character ends
        // the run.
        if (escapeNextIfDigit && HexDigitOrNone(c) >= 0) {
            AppendHexEscape(out, byte);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case '\0':
            out += "\\0";
            // The reader takes further octal digits after "\0", so a following "1" would change
            // the value.
            escapeNextIfDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            if (byte <= 0x1F || (byte >= 0x7F && !isText)) {
                AppendHexEscape(out, byte);
                escapeNextIfDigit = true;
            } else {
                out += c;
            }
        }
    }
    // The reader drops unquoted spaces at both ends.
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        out = '"' + out + '"';
    }
    return out;
}

// Units before limit are never removed, whatever they are.
void ChopTrailingSpaces(Units& text, std::size_t limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t')) {
        text.pop_back();
    }
}

// The text of a value as Qt's INI reader unescapes it; false for a list, which an unquoted ","
// makes.
bool Unescaped(const std::string& text, Units& out)
{
    // "\?" and "\'" are accepted when reading although Escaped never writes them.
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                       {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                       {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool inQuotes = false, quoted = false, isList = false;
    auto skipSpaces = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    skipSpaces();
    // Spaces that an escape wrote are kept, as are quoted ones.
    std::size_t chopLimit = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\\') {
            // A lone backslash at the end adds nothing, and the text before it stands.
            if (++i >= n) {
                return !isList;
            }
            const char e = text[i++];
            bool simple = false;
            for (const auto& escape : kEscapes) {
                if (e == escape[0]) {
                    out += static_cast<char16_t>(escape[1]);
                    simple = true;
                }
            }
            if (!simple && (e == 'x' || (e >= '0' && e <= '7'))) {
                const int base = e == 'x' ? 16 : 8;
                char16_t value = e == 'x' ? 0 : static_cast<char16_t>(e - '0');
                if (e == 'x' && (i >= n || HexDigitOrNone(text[i]) < 0)) {
                    if (i >= n) {
                        return !isList;
                    }
                    chopLimit = out.size(); // "\x" without a digit stands for nothing
                    continue;
                }
                // The number of digits is not limited and the value keeps its low 16 bits:
                // "\x1F600" gives 0xF600. Octal stops at 8 or 9, so "\101" is 0x41.
                for (; i < n && HexDigitOrNone(text[i]) >= 0 && HexDigitOrNone(text[i]) < base;
                     ++i) {
                    value = static_cast<char16_t>(value * base + HexDigitOrNone(text[i]));
                }
                out += value;
                if (i >= n) {
                    return !isList;
                }
            } else if (!simple && (e == '\n' || e == '\r')) {
                // A backslash before a line break joins the lines; a two-byte break is skipped
                // whole. Any other unknown escape is dropped together with its character.
                if (i < n && (text[i] == '\n' || text[i] == '\r') && text[i] != e) {
                    ++i;
                }
            }
            chopLimit = out.size();
        } else if (c == '"') {
            ++i;
            // Stays set after the closing quote, which turns off the final chopping; spaces after
            // that quote are skipped here instead.
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = out.size();
            }
        } else if (c == ',' && !inQuotes) {
            // The result is now certain to be false, but scanning goes on, so each early return
            // has to test isList too.
            isList = true;
            out.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            // Takes a run of plain text at once, so that AppendUnits sees multi-byte characters
            // whole. Starting at i + 1 lets a quoted "," pass as plain text and guarantees
            // progress.
            std::size_t end = i + 1;
            while (end < n && text[end] != '\\' && text[end] != '"' && text[end] != ',') {
                ++end;
            }
            AppendUnits(out, text.substr(i, end - i));
            i = end;
        }
    }
    if (!quoted) {
        ChopTrailingSpaces(out, chopLimit);
    }
    return !isList;
}

} // namespace

std::string EscapeSettingsKey(const std::string& key)
{
    std::string out;
    // Writes a fixed number of hex digits, highest first. The width matters, as the reader takes
    // exactly two digits after "%" and four after "%U".
    auto put = [&](unsigned unit, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
            out += kUpperHexDigits[unit >> shift & 0xF];
        }
    };
    for (std::size_t at = 0; at < key.size();) {
        char32_t point = NextCodePoint(key, at);
        if (point == kNotUtf8) {
            point = kReplacement;
        }
        // "/" and "\" trade places in the file, so a real backslash has to go out as "%5C". The
        // key "a b/c" becomes "a%20b\c".
        if (point == '/') {
            out += '\\';
        } else if ((point >= 'a' && point <= 'z') || (point >= 'A' && point <= 'Z') ||
                   (point >= '0' && point <= '9') || point == '_' || point == '-' || point == '.') {
            out += static_cast<char>(point);
        } else if (point <= 0xFF) {
            out += '%';
            put(point, 2);
        } else if (point <= 0xFFFF) {
            out += "%U";
            put(point, 4);
        } else {
            out += "%U";
            // A point above 0xFFFF does not fit four digits and is written as two surrogates,
            // which Utf8Of joins again.
            put(0xD800 + ((point - 0x10000) >> 10), 4);
            out += "%U";
            put(0xDC00 + ((point - 0x10000) & 0x3FF), 4);
        }
    }
    return out;
}

std::string UnescapeSettingsKey(const std::string& text)
{
    Units units;
    std::size_t plain = 0; // where the text not yet taken begins
    for (std::size_t i = 0; i < text.size();) {
        const bool wide = text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'U';
        const std::size_t first = i + (wide ? 2 : 1), digits = wide ? 4 : 2;
        unsigned value = 0;
        // A "%" without enough hex digits after it is no escape and stays as it is, as in "100%".
        // The length test comes first, so the loop cannot read past the end.
        bool escape = text[i] == '%' && first + digits <= text.size();
        for (std::size_t d = 0; escape && d < digits; ++d) {
            const int v = HexDigitOrNone(text[first + d]);
            escape = v >= 0;
            value = value * 16 + static_cast<unsigned>(v);
        }
        if (text[i] != '\\' && !escape) {
            ++i;
            continue;
        }
        // The plain text before the escape goes in first, to keep the order.
        AppendUnits(units, text.substr(plain, i - plain));
        units += text[i] == '\\' ? u'/' : static_cast<char16_t>(value);
        i = text[i] == '\\' ? i + 1 : first + digits;
        plain = i;
    }
    AppendUnits(units, text.substr(plain));
    return Utf8Of(units);
}

std::string EscapeSettingsValue(const std::string& bytes)
{
    // Text that is not UTF-8 would come back with replacement characters, so it is stored as
    // escaped bytes instead.
    if (!IsUtf8(bytes)) {
        return Escaped(kByteArrayStart + bytes + ")", false);
    }
    // A leading "@" would be read as the start of a typed value.
    return Escaped(!bytes.empty() && bytes[0] == '@' ? "@" + bytes : bytes, true);
}

std::optional<std::string> UnescapeSettingsValue(const std::string& text)
{
    Units units;
    if (!Unescaped(text, units)) {
        return std::nullopt;
    }
    if (!units.empty() && units[0] == u'@') {
        // A typed value needs both its prefix and the closing ")"; without the latter, the text is
        // taken as it stands.
        if (units.back() == u')') {
            if (StartsWith(units, kByteArrayStart)) {
                const std::size_t start = std::char_traits<char>::length(kByteArrayStart);
                // Drops the prefix and the ")": of the 14 units of "@ByteArray(ab)", 14 - 11 - 1 =
                // 2 remain.
                return Latin1Of(units.substr(start, units.size() - start - 1));
            }
            if (StartsWith(units, "@String(")) {
                return Utf8Of(units.substr(8, units.size() - 9));
            }
            for (const char* typed : kTypedStarts) {
                if (StartsWith(units, typed)) {
                    return std::nullopt;
                }
            }
        }
        // Undoes the "@" that EscapeSettingsValue puts before a leading one: "@@home" gives
        // "@home". A single "@" that starts no known type is kept.
        if (units.size() > 1 && units[1] == u'@') {
            units.erase(0, 1);
        }
    }
    return Utf8Of(units);
}
