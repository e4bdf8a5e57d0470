// Builds dialog templates from fuzz-chosen captions, styles, fonts and controls, checks the
// built size against the layout rules computed here, and reads every template back: the reader
// must return exactly what was built, and refuse every cut-short copy. The raw input is also
// read as a template, where only ASan has something to say.

#include "FuzzSupport.h"

#include "util/DlgTemplate.h"
#include "util/DlgTemplateReader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char kProgressClassName[] = "msctls_progress32";

struct ItemInput
{
    std::string text;
    std::uint32_t classNumber;
    std::uint32_t style, extendedStyle;
    int x, y, cx, cy, id;
};

// A template's strings end at their first zero unit, so a caller's text cannot hold a NUL.
std::string TextFrom(FuzzedDataProvider& in, std::size_t maxLength)
{
    std::string text = in.ConsumeRandomLengthString(maxLength);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

std::uint32_t ClassFrom(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return kButtonClass;
    case 1:
        return kEditClass;
    case 2:
        return kStaticClass;
    case 3:
        return 0x8001;
    case 4:
        return in.ConsumeIntegral<std::uint32_t>() | 0x8000; // named, but not the progress bar
    default:
        return in.ConsumeIntegral<std::uint32_t>();
    }
}

std::string ClassNameOf(std::uint32_t classNumber)
{
    if (!(classNumber & 0x8000)) {
        return std::string();
    }
    return classNumber == 0x8001 ? kProgressClassName : "";
}

std::size_t Align(std::size_t at, std::size_t to)
{
    return (at + to - 1) / to * to;
}

std::size_t StringBytes(const std::string& text)
{
    return 2 * (text.size() + 1);
}

// The layout rules: the header, menu, class and title; the font aligned to 2; each control
// aligned to 4, its fixed part, then class, text and creation-data size aligned to 2.
std::size_t ExpectedSize(const std::string& caption, const std::string* fontFace,
                         const std::vector<ItemInput>& items)
{
    std::size_t at = 18 + 2 + 2 + StringBytes(caption);
    if (fontFace) {
        at = Align(at, 2) + 2 + StringBytes(*fontFace);
    }
    for (const ItemInput& item : items) {
        at = Align(at, 4) + 18;
        at = Align(at, 2);
        at += (item.classNumber & 0x8000) ? StringBytes(ClassNameOf(item.classNumber)) : 4;
        at += StringBytes(item.text);
        at = Align(at, 2) + 2;
    }
    return at;
}

int As16(int value)
{
    return static_cast<std::int16_t>(value);
}

void ReadRawBytes(const std::uint8_t* data, std::size_t size)
{
    DialogDescription dialog;
    if (!ReadDialogTemplate(data, size, dialog)) {
        return;
    }
    const unsigned count = size >= 10 ? data[8] | data[9] << 8 : 0;
    FUZZ_CHECK(size >= 24 && dialog.items.size() == count);
    FUZZ_CHECK(dialog.hasFont == ((dialog.style & DS_SETFONT) != 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadRawBytes(data, size);

    FuzzedDataProvider in(data, size);
    const std::string caption = TextFrom(in, 64);
    std::uint32_t style = in.ConsumeIntegral<std::uint32_t>();
    const std::uint32_t extendedStyle = in.ConsumeIntegral<std::uint32_t>();
    const int x = in.ConsumeIntegral<int>(), y = in.ConsumeIntegral<int>();
    const int cx = in.ConsumeIntegral<int>(), cy = in.ConsumeIntegral<int>();
    const bool setFont = in.ConsumeBool();
    const int fontSize = in.ConsumeIntegral<int>();
    const std::string fontFace = TextFrom(in, 32);
    const bool headerLast = in.ConsumeBool();

    std::vector<ItemInput> items(in.ConsumeIntegralInRange<std::size_t>(0, 20));
    for (ItemInput& item : items) {
        item.text = TextFrom(in, 40);
        item.classNumber = ClassFrom(in);
        item.style = in.ConsumeIntegral<std::uint32_t>();
        item.extendedStyle = in.ConsumeIntegral<std::uint32_t>();
        item.x = in.ConsumeIntegral<int>();
        item.y = in.ConsumeIntegral<int>();
        item.cx = in.ConsumeIntegral<int>();
        item.cy = in.ConsumeIntegral<int>();
        item.id = in.ConsumeIntegral<int>();
    }

    const bool hasFont = setFont && !fontFace.empty();
    if (!hasFont) {
        // DS_SETFONT promises a font block; a caller that sets it without a font asks for a
        // template no dialog manager can read, so the builder is only given coherent headers.
        style &= ~DS_SETFONT;
    }
    CDlgTemplate builder;
    if (!headerLast) {
        builder.SetHeader(caption, style, extendedStyle, x, y, cx, cy);
    }
    if (setFont) {
        builder.SetFont(fontSize, fontFace);
    }
    for (const ItemInput& item : items) {
        builder.AddItem(item.text, item.classNumber, item.style, item.extendedStyle, item.x, item.y,
                        item.cx, item.cy, item.id);
    }
    if (headerLast) {
        // The header may come after the controls; the control count must survive it.
        builder.SetHeader(caption, style, extendedStyle, x, y, cx, cy);
    }

    const std::uint8_t* built = builder.GetTemplate();
    FUZZ_CHECK(built != nullptr);
    const std::size_t builtSize = static_cast<std::size_t>(builder.GetTemplateSize());
    FUZZ_CHECK(builtSize == ExpectedSize(caption, hasFont ? &fontFace : nullptr, items));
    if (hasFont) {
        style |= DS_SETFONT;
    }
    FUZZ_CHECK(builder.GetHeader().style == style);
    FUZZ_CHECK(builder.GetHeader().cdit == items.size());

    // An exact-size copy, so that ASan sees any read past the end.
    const std::vector<std::uint8_t> bytes(built, built + builtSize);
    DialogDescription read;
    FUZZ_CHECK(ReadDialogTemplate(bytes.data(), bytes.size(), read));
    FUZZ_CHECK(read.style == style && read.extendedStyle == extendedStyle);
    FUZZ_CHECK(read.x == As16(x) && read.y == As16(y) && read.cx == As16(cx) &&
               read.cy == As16(cy));
    FUZZ_CHECK(read.caption == caption);
    FUZZ_CHECK(read.hasFont == hasFont);
    if (hasFont) {
        FUZZ_CHECK(read.fontPointSize == (fontSize & 0xFFFF));
        FUZZ_CHECK(read.fontFace == fontFace);
    }
    FUZZ_CHECK(read.items.size() == items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemInput& want = items[i];
        const DialogItemDescription& got = read.items[i];
        FUZZ_CHECK(got.style == want.style && got.extendedStyle == want.extendedStyle);
        FUZZ_CHECK(got.x == As16(want.x) && got.y == As16(want.y) && got.cx == As16(want.cx) &&
                   got.cy == As16(want.cy));
        FUZZ_CHECK(got.id == static_cast<std::uint16_t>(want.id));
        const bool named = (want.classNumber & 0x8000) != 0;
        FUZZ_CHECK(got.classNumber == (named ? 0 : (want.classNumber & 0xFFFF)));
        FUZZ_CHECK(got.className == ClassNameOf(want.classNumber));
        FUZZ_CHECK(got.text == want.text);
    }

    // The last field ends the template, so every shorter copy is incomplete.
    for (const std::size_t cut : {std::size_t{1}, std::size_t{2}, builtSize / 2, builtSize}) {
        const std::vector<std::uint8_t> prefix(bytes.begin(),
                                               bytes.end() - static_cast<std::ptrdiff_t>(cut));
        DialogDescription partial;
        FUZZ_CHECK(!ReadDialogTemplate(prefix.data(), prefix.size(), partial));
    }

    // A second build gives the same bytes: the font flag it adds is already there.
    const std::uint8_t* again = builder.GetTemplate();
    FUZZ_CHECK(again != nullptr &&
               static_cast<std::size_t>(builder.GetTemplateSize()) == builtSize);
    FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), again));

    return 0;
}
