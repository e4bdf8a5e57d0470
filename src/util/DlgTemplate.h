#pragma once

#include "io/ByteBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

// Window styles and control classes of the dialog template format.
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
constexpr std::uint32_t DS_SETFONT = 0x00000040;
constexpr std::uint32_t DS_MODALFRAME = 0x00000080;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x00000080;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x00000001;
constexpr std::uint32_t SS_ICON = 0x00000003;
constexpr std::uint32_t SS_NOPREFIX = 0x00000080;
constexpr std::uint32_t WS_GROUP = 0x00020000;

constexpr std::uint32_t kButtonClass = 0x0080;
constexpr std::uint32_t kEditClass = 0x0081;
constexpr std::uint32_t kStaticClass = 0x0082;

// The fixed header of a dialog template.
struct DLGTEMPLATE
{
    std::uint32_t style;
    std::uint32_t dwExtendedStyle;
    std::uint16_t cdit;
    std::int16_t x, y, cx, cy;
};

// The fixed header of one control: 18 bytes in the template.
struct DLGITEMTEMPLATE
{
    std::uint32_t style;
    std::uint32_t dwExtendedStyle;
    std::int16_t x, y, cx, cy;
    std::uint16_t id;
};

// Builds a dialog template in memory, in the published layout a dialog manager reads: the header,
// menu and class words, title, optional font, then each control aligned to 4 bytes with its
// class, text and creation-data size. Strings are widened byte by byte (0x80..0xFF become
// U+0080..U+00FF).
class CDlgTemplate
{
public:
    CDlgTemplate() = default;
    virtual ~CDlgTemplate() = default;

    // Sets the header and caption; the item count is kept.
    void SetHeader(const std::string& caption, std::uint32_t style, std::uint32_t extendedStyle,
                   int x, int y, int cx, int cy);
    void SetFont(int pointSize, const std::string& faceName);
    // Coordinates and id are stored as 16-bit values (id -1 becomes 0xFFFF).
    void AddItem(const std::string& text, std::uint32_t classNumber, std::uint32_t style,
                 std::uint32_t extendedStyle, int x, int y, int cx, int cy, int id);
    void SetPosition(int x, int y, int cx, int cy);

    // Builds the template and returns its first byte, valid until the next build or the
    // builder's end; null when its storage cannot be obtained.
    const std::uint8_t* GetTemplate();
    // The bytes of the last build.
    int GetTemplateSize() const { return m_output.GetSize(); }

    const DLGTEMPLATE& GetHeader() const { return m_header; }

private:
    // One pass over the layout: sizes only when out is null, otherwise writes too.
    std::size_t Lay(std::uint8_t* out) const;

    DLGTEMPLATE m_header{};
    std::string m_caption;
    std::string m_fontName;
    int m_fontSize = 0;
    std::vector<DLGITEMTEMPLATE> m_items;
    std::vector<std::string> m_texts;
    std::vector<std::uint32_t> m_classes;
    CByteBuffer m_output;
};
