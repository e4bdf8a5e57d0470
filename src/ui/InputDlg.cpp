/*
 * Builds a modal dialog of labelled text fields in memory and runs it. SetDialog fixes the number
 * of fields and SetField fills them, so SetDialog has to come first; DoModal then turns m_labels
 * and m_values into controls. OnOK copies the edited texts back to m_values, where GetFieldValue
 * finds them after the dialog has ended.
 */
#include "ui/InputDlg.h"

#include <algorithm>

namespace {

// The edit field of index i has the id kFirstEditId + i, both where DoModal creates it and where
// OnOK reads it.
constexpr int kFirstEditId = 100;
constexpr int kRowStep = 25;

} // namespace

CInputDlg::CInputDlg() : m_caption(DialogText(tr("Input Value"))), m_labels{DialogText(tr("Value"))}
{
}

void CInputDlg::SetDialog(const std::string& caption, std::uint32_t style,
                          std::uint32_t extendedStyle, int count)
{
    m_caption = caption;
    m_style = style;
    m_extendedStyle = extendedStyle;
    m_count = std::max(0, count);
    m_values.resize(m_count);
    m_labels.resize(m_count);
}

void CInputDlg::SetField(int index, const std::string& label, const std::string& value)
{
    if (index >= 0 && index < m_count) {
        m_labels[index] = label;
        m_values[index] = value;
    }
}

std::string CInputDlg::GetFieldValue(int index) const
{
    return index >= 0 && index < m_count ? m_values[index] : std::string();
}

int CInputDlg::DoModal()
{
    constexpr std::uint32_t kControl = WS_CHILD | WS_VISIBLE;
    const int w = m_rect.cx;
    m_template.SetHeader(m_caption, m_style, m_extendedStyle, m_rect.x, m_rect.y, m_rect.cx,
                         m_rect.cy);
    m_template.SetFont(8, "MS Sans Serif");
    int r = 3;
    // One field puts its label at 3 and its edit at 13, leaving r at 28 for the buttons and a
    // dialog height of 43.
    for (int i = 0; i < m_count; ++i, r += kRowStep) {
        m_template.AddItem(m_labels[i], kStaticClass, kControl, 0, 3, r, w - 6, 10, -1);
        m_template.AddItem(m_values[i], kEditClass, kControl | WS_BORDER | ES_AUTOHSCROLL, 0, 3,
                           r + 10, w - 6, 12, kFirstEditId + i);
    }
    m_template.AddItem(DialogText(tr("OK")), kButtonClass, kControl, 0, w - 84, r, 40, 12, IDOK);
    m_template.AddItem(DialogText(tr("Cancel")), kButtonClass, kControl, 0, w - 43, r, 40, 12,
                       IDCANCEL);
    // The height is known only after the rows are laid out, so it replaces the one given to
    // SetHeader.
    m_rect.cy = r + 15;
    m_template.SetPosition(m_rect.x, m_rect.y, m_rect.cx, m_rect.cy);

    const std::uint8_t* bytes = m_template.GetTemplate();
    if (!InitModalIndirect(bytes, static_cast<std::size_t>(m_template.GetTemplateSize()))) {
        return -1;
    }
    return CDialog::DoModal();
}

// The fields are read in OnOK, not exchanged with members as they change.
void CInputDlg::DoDataExchange(bool)
{
}

void CInputDlg::OnOK()
{
    // Cancelling skips this loop, so m_values then keeps the texts from before the dialog.
    for (int i = 0; i < m_count; ++i) {
        m_values[i] = GetDlgItemText(kFirstEditId + i);
    }
    CDialog::OnOK();
}

void CInputDlg::OnCancel()
{
    CDialog::OnCancel();
}
