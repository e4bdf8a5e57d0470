#pragma once

#include <string>
#include <vector>

// Marks the program's own words for the translation tools, which read the pair as a context and
// an English text; the code sees the two arguments.
#define VELLUM_TEXT(context, english) context, english

// Looks the program's words up in the reader's language: what a front end that translates gives
// a text to be read in.
class CTextTranslator
{
public:
    virtual std::string Translate(const char* context, const char* english) const = 0;
    virtual std::string FormatNumber(long long value) const = 0;

protected:
    ~CTextTranslator() = default;
};

// A text for people, kept as the program's words with places for what fills them, so that the
// front end can read it in the user's language: the core makes its messages so and never needs
// a translation of its own. The words name their places %1, %2 ... (up to %9), as Qt's do; what
// fills a place is a text itself: more words, a name shown as it is, or a number.
class CText
{
public:
    CText() = default;
    // Words marked with VELLUM_TEXT, and what fills their places in order.
    CText(const char* context, const char* english, std::vector<CText> parts = {});
    // A file's name, a value or anything else that is never translated.
    static CText Verbatim(std::string text);
    // A number, written as the reader's locale writes numbers; in English "25,000,000".
    static CText Number(long long value);

    bool IsEmpty() const;
    // In the program's own English, numbers grouped by commas.
    std::string English() const;
    // In the translator's language.
    std::string Read(const CTextTranslator& translator) const;

private:
    enum class Kind
    {
        Words,
        Verbatim,
        Number
    };

    Kind m_kind = Kind::Verbatim;
    const char* m_context = "";
    const char* m_english = "";
    std::string m_verbatim;
    long long m_number = 0;
    std::vector<CText> m_parts;
};

// The words with each %N replaced by the Nth part, in one pass so that a part's own "%1" stays as
// it is; a place without a part stays as it is too.
std::string FillPlaces(const std::string& words, const std::vector<std::string>& parts);
