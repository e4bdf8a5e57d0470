/*
 * Turns template bytes into a DialogDescription by reading the fields strictly in stored order,
 * since each offset depends on the lengths before it. Reader keeps the offset and a failure flag
 * that is never reset; after a failure numbers read as 0 and strings as empty, so
 * ReadDialogTemplate needs few checks on the way and returns the flag at the end.
 */
#include "DlgTemplateReader.h"

#include "DlgTemplate.h"

namespace {

// Reads fields in order and stops for good at the first one that would pass the end.
class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }

    void Align(std::size_t to)
    {
        const std::size_t aligned = (m_at + to - 1) / to * to;
        if (aligned > m_size) {
            m_ok = false;
        }
        m_at = aligned;
    }

    std::uint32_t Get(int bytes)
    {
        // Comparing the room left, not m_at + bytes, avoids an overflowing sum; the test of m_at
        // before it keeps the unsigned subtraction from wrapping.
        if (!m_ok || m_at > m_size || m_size - m_at < static_cast<std::size_t>(bytes)) {
            m_ok = false;
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<std::uint32_t>(m_data[m_at + i]) << (8 * i);
        }
        m_at += bytes;
        return value;
    }
    std::uint16_t Get16() { return static_cast<std::uint16_t>(Get(2)); }
    // 0xFFFF comes back as -1, so negative coordinates survive.
    int GetSigned16() { return static_cast<std::int16_t>(Get16()); }

    std::string GetString()
    {
        std::string text;
        while (m_ok) {
            const std::uint16_t unit = Get16();
            if (!m_ok || unit == 0) {
                break;
            }
            text += unit <= 0xFF ? static_cast<char>(unit) : '?';
        }
        return text;
    }

    // A menu or class field: 0 for none, 0xFFFF and an ordinal, or a name.
    void GetOrdinalOrName(std::uint16_t& ordinal, std::string& name)
    {
        const std::uint16_t first = Get16();
        if (first == 0) {
            return;
        }
        if (first == 0xFFFF) {
            ordinal = Get16();
            return;
        }
        // The first unit is already consumed, so it goes back in front: "m", then
        // "sctls_progress32" from GetString.
        name = static_cast<char>(first <= 0xFF ? first : '?') + GetString();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    bool m_ok = true;
};

} // namespace

bool ReadDialogTemplate(const std::uint8_t* data, std::size_t size, DialogDescription& dialog)
{
    if (!data) {
        return false;
    }
    Reader in(data, size);
    // Clears what an earlier read left, items included, because absent fields are not assigned
    // below.
    dialog = DialogDescription();
    dialog.style = in.Get(4);
    dialog.extendedStyle = in.Get(4);
    const std::uint16_t count = in.Get16();
    dialog.x = in.GetSigned16();
    dialog.y = in.GetSigned16();
    dialog.cx = in.GetSigned16();
    dialog.cy = in.GetSigned16();
    std::uint16_t ordinal = 0;
    std::string name;
    in.GetOrdinalOrName(ordinal, name); // menu: a dialog here never has one
    in.GetOrdinalOrName(ordinal, name); // window class: the standard dialog
    dialog.caption = in.GetString();
    if (dialog.style & DS_SETFONT) {
        dialog.hasFont = true;
        dialog.fontPointSize = in.Get16();
        dialog.fontFace = in.GetString();
    }
    // A control cut short is still appended, with its unread fields 0 or empty; only the return
    // value tells the caller.
    for (std::uint16_t i = 0; i < count && in.ok(); ++i) {
        DialogItemDescription item;
        in.Align(4);
        item.style = in.Get(4);
        item.extendedStyle = in.Get(4);
        item.x = in.GetSigned16();
        item.y = in.GetSigned16();
        item.cx = in.GetSigned16();
        item.cy = in.GetSigned16();
        item.id = in.Get16();
        in.Align(2);
        in.GetOrdinalOrName(item.classNumber, item.className);
        std::uint16_t textOrdinal = 0;
        // Text given as an ordinal is dropped, so item.text stays empty then.
        in.GetOrdinalOrName(textOrdinal, item.text);
        in.Align(2);
        const std::uint16_t extra = in.Get16();
        // Creation data is stepped over byte by byte; after an odd length, the next control's
        // Align(4) restores the alignment.
        for (std::uint16_t k = 0; k < extra && in.ok(); ++k) {
            in.Get(1);
        }
        dialog.items.push_back(item);
    }
    return in.ok();
}
