/*
 * Lays out the About box as a dialog template in the constructor, then loads and runs that same
 * template on each DoModal.
 */
#include "AboutDlg.h"

#include "Artwork.h"

#include <QIcon>

namespace {

// Shared by the icon and both texts, as no code here looks them up by id.
constexpr int kIdStatic = -1;

// DS_SETFONT declares that the template carries a font, so it must stay paired with the
// constructor's SetFont call.
constexpr std::uint32_t kDialogStyle =
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr std::uint32_t kIconStyle = WS_CHILD | WS_VISIBLE | SS_ICON;
constexpr std::uint32_t kTextStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX;
constexpr std::uint32_t kOkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON;
static_assert(kDialogStyle == 0x80C800C0 && kIconStyle == 0x50000003 && kTextStyle == 0x50020080 &&
              kOkStyle == 0x50030001);

} // namespace

CAboutDlg::CAboutDlg()
{
    m_template.SetHeader(DialogText(tr("About Lumenfold")), kDialogStyle, 0, 0, 0, 235, 74);
    m_template.SetFont(8, "MS Sans Serif");
    // The icon's text would name its resource; the picture is handed over in DoModal.
    m_template.AddItem("", kStaticClass, kIconStyle, 0, 11, 17, 21, 20, kIdStatic);
    m_template.AddItem(DialogText(tr("Lumenfold Tool")), kStaticClass, kTextStyle, 0, 39, 10, 119,
                       8, kIdStatic);
    m_template.AddItem(DialogText(tr("Version 0.1")), kStaticClass, kTextStyle, 0, 39, 19, 36, 8,
                       kIdStatic);
    // Ends at 178 + 50 = 228, leaving 7 units to the box's right edge at 235, equal to its top
    // margin.
    m_template.AddItem(DialogText(tr("OK")), kButtonClass, kOkStyle, 0, 178, 7, 50, 14, IDOK);
}

int CAboutDlg::DoModal()
{
    const std::uint8_t* bytes = m_template.GetTemplate();
    if (!InitModalIndirect(bytes, static_cast<std::size_t>(m_template.GetTemplateSize()))) {
        return -1;
    }
    SetIcon(ProgramIcon());
    return CDialog::DoModal();
}
