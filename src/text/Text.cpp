/*
 * A text is a small tree that becomes a string only when it is read. Reading goes depth first: the
 * parts are read with the same translator, then the words are translated and the parts put into
 * the translation's places, so a translation may order its places differently. English takes the
 * same path with a translator that returns the words unchanged.
 */
#include "Text.h"

#include <utility>

namespace {

// English as the program writes it.
class CEnglish : public CTextTranslator
{
public:
    std::string Translate(const char*, const char* english) const override { return english; }
    // 25000000 as "25,000,000".
    std::string FormatNumber(long long value) const override
    {
        std::string digits = std::to_string(value);
        const int first = digits[0] == '-' ? 1 : 0;
        // Counts from the end, so commas already put in do not shift the next place: 1234567
        // becomes 1234,567 at 4 and 1,234,567 at 1. Stopping at the sign keeps -123456 from
        // becoming -,123,456.
        for (int at = static_cast<int>(digits.size()) - 3; at > first; at -= 3) {
            digits.insert(static_cast<std::size_t>(at), ",");
        }
        return digits;
    }
};

} // namespace

// Only the two pointers are kept, so what they point to must outlive the text and its copies, as
// string literals do.
CText::CText(const char* context, const char* english, std::vector<CText> parts)
    : m_kind(Kind::Words), m_context(context), m_english(english), m_parts(std::move(parts))
{
}

CText CText::Verbatim(std::string text)
{
    CText verbatim;
    verbatim.m_verbatim = std::move(text);
    return verbatim;
}

CText CText::Number(long long value)
{
    CText number;
    number.m_kind = Kind::Number;
    number.m_number = value;
    return number;
}

bool CText::IsEmpty() const
{
    return m_kind == Kind::Verbatim && m_verbatim.empty();
}

std::string CText::English() const
{
    return Read(CEnglish());
}

std::string CText::Read(const CTextTranslator& translator) const
{
    switch (m_kind) {
    case Kind::Verbatim:
        return m_verbatim;
    case Kind::Number:
        return translator.FormatNumber(m_number);
    case Kind::Words:
        break;
    }
    std::vector<std::string> parts;
    parts.reserve(m_parts.size());
    for (const CText& part : m_parts) {
        parts.push_back(part.Read(translator));
    }
    return FillPlaces(translator.Translate(m_context, m_english), parts);
}

std::string FillPlaces(const std::string& words, const std::vector<std::string>& parts)
{
    std::string out;
    out.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char next = i + 1 < words.size() ? words[i + 1] : '\0';
        // Below '1' this wraps to a huge value, which the digit test rejects. Only one digit
        // counts: "%12" is place 1 followed by a 2.
        const std::size_t place = static_cast<std::size_t>(next - '1');
        if (words[i] == '%' && next >= '1' && next <= '9' && place < parts.size()) {
            out += parts[place];
            ++i;
        } else {
            out += words[i];
        }
    }
    return out;
}
