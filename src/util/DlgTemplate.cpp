/*
 * Collects a dialog's header, font and controls, then turns them into one block of bytes. The
 * setters only store values; GetTemplate runs Lay twice, first without a target to learn the size,
 * then into a buffer of that size. Both passes run the same code over the same members, which
 * keeps size and contents in step, so nothing may change between them.
 */
#include "DlgTemplate.h"

#include <cstring>

namespace {

// Writes little-endian fields at increasing offsets; without a target it only counts.
class Layout
{
public:
    explicit Layout(std::uint8_t* out) : m_out(out) {}

    // Rounds the offset up to a multiple of to: for 4, 30 becomes 32 and 32 stays. The skipped
    // bytes are not written.
    void Align(std::size_t to) { m_at = (m_at + to - 1) / to * to; }
    void Put16(std::uint32_t value) { Put(value, 2); }
    void Put32(std::uint32_t value) { Put(value, 4); }
    void PutString(const std::string& text)
    {
        for (char c : text) {
            // The cast stops a signed char from spreading its sign: byte 0xE9 gives 0x00E9, not
            // 0xFFE9.
            Put16(static_cast<unsigned char>(c));
        }
        Put16(0);
    }
    std::size_t Size() const { return m_at; }

private:
    // Low byte first, whatever the host's order; bits above the field's width are dropped. The
    // offset advances even without a target, which is what makes the counting pass work.
    void Put(std::uint32_t value, int bytes)
    {
        if (m_out) {
            for (int i = 0; i < bytes; ++i) {
                m_out[m_at + i] = static_cast<std::uint8_t>(value >> (8 * i));
            }
        }
        m_at += bytes;
    }

    std::uint8_t* m_out;
    std::size_t m_at = 0;
};

} // namespace

void CDlgTemplate::SetHeader(const std::string& caption, std::uint32_t style,
                             std::uint32_t extendedStyle, int x, int y, int cx, int cy)
{
    m_caption = caption;
    m_header.style = style;
    m_header.dwExtendedStyle = extendedStyle;
    SetPosition(x, y, cx, cy);
}

void CDlgTemplate::SetFont(int pointSize, const std::string& faceName)
{
    m_fontSize = pointSize;
    m_fontName = faceName;
}

void CDlgTemplate::AddItem(const std::string& text, std::uint32_t classNumber, std::uint32_t style,
                           std::uint32_t extendedStyle, int x, int y, int cx, int cy, int id)
{
    DLGITEMTEMPLATE item;
    item.style = style;
    item.dwExtendedStyle = extendedStyle;
    item.x = static_cast<std::int16_t>(x);
    item.y = static_cast<std::int16_t>(y);
    item.cx = static_cast<std::int16_t>(cx);
    item.cy = static_cast<std::int16_t>(cy);
    item.id = static_cast<std::uint16_t>(id);
    // The three lists share one index, and cdit must grow with them: Lay walks m_items, but a
    // reader goes by the count.
    m_items.push_back(item);
    m_texts.push_back(text);
    m_classes.push_back(classNumber);
    ++m_header.cdit;
}

void CDlgTemplate::SetPosition(int x, int y, int cx, int cy)
{
    m_header.x = static_cast<std::int16_t>(x);
    m_header.y = static_cast<std::int16_t>(y);
    m_header.cx = static_cast<std::int16_t>(cx);
    m_header.cy = static_cast<std::int16_t>(cy);
}

std::size_t CDlgTemplate::Lay(std::uint8_t* out) const
{
    Layout layout(out);
    layout.Put32(m_header.style);
    layout.Put32(m_header.dwExtendedStyle);
    layout.Put16(m_header.cdit);
    layout.Put16(static_cast<std::uint16_t>(m_header.x));
    layout.Put16(static_cast<std::uint16_t>(m_header.y));
    layout.Put16(static_cast<std::uint16_t>(m_header.cx));
    layout.Put16(static_cast<std::uint16_t>(m_header.cy));
    layout.Put16(0); // no menu
    layout.Put16(0); // the standard dialog class
    layout.PutString(m_caption);
    if (!m_fontName.empty()) {
        layout.Align(2);
        layout.Put16(static_cast<std::uint32_t>(m_fontSize));
        layout.PutString(m_fontName);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const DLGITEMTEMPLATE& item = m_items[i];
        // Text lengths vary, so a control may end at offset 30; the next one then starts at 32.
        layout.Align(4);
        layout.Put32(item.style);
        layout.Put32(item.dwExtendedStyle);
        layout.Put16(static_cast<std::uint16_t>(item.x));
        layout.Put16(static_cast<std::uint16_t>(item.y));
        layout.Put16(static_cast<std::uint16_t>(item.cx));
        layout.Put16(static_cast<std::uint16_t>(item.cy));
        layout.Put16(item.id);
        layout.Align(2);
        if (m_classes[i] & 0x8000) {
            // A class with bit 15 set is named; only the progress bar has a name here.
            layout.PutString(m_classes[i] == 0x8001 ? "msctls_progress32" : "");
        } else {
            // 0xFFFF says that a class number follows instead of a name.
            layout.Put16(0xFFFF);
            layout.Put16(m_classes[i] & 0xFFFF);
        }
        layout.PutString(m_texts[i]);
        layout.Align(2);
        layout.Put16(0); // no creation data
    }
    return layout.Size();
}

const std::uint8_t* CDlgTemplate::GetTemplate()
{
    // Set on each build because SetHeader overwrites the style; the bit tells a reader that size
    // and face follow the caption.
    if (!m_fontName.empty()) {
        m_header.style |= DS_SETFONT;
    }
    const std::size_t size = Lay(nullptr);
    if (size > 0x7FFFFFFF || !m_output.SetSize(static_cast<int>(size))) {
        m_output.Free();
        return nullptr;
    }
    // Align steps over padding without writing it, so the buffer is zeroed first to give those
    // bytes a fixed value.
    std::memset(m_output.GetData(), 0, size);
    Lay(m_output.GetData());
    return m_output.GetData();
}
