#pragma once

#include "platform/Dialog.h"
#include "util/DlgTemplate.h"

#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

// A modal dialog asking for a few text values: a caption, a column of labelled edit fields, OK
// and Cancel. It has no resource: DoModal lays the controls out in dialog units and builds the
// template in memory, so one object serves for one DoModal call.
class CInputDlg : public CDialog
{
    Q_DECLARE_TR_FUNCTIONS(CInputDlg)

public:
    // Captioned "Input Value", with one field labelled "Value", in the user's language.
    CInputDlg();
    ~CInputDlg() override = default;

    // Replaces caption, styles and field count; fields kept keep their texts, new ones are empty.
    void SetDialog(const std::string& caption, std::uint32_t style, std::uint32_t extendedStyle,
                   int count);
    // Ignored for an index outside the fields.
    void SetField(int index, const std::string& label, const std::string& value);
    // Empty for an index outside the fields.
    std::string GetFieldValue(int index) const;

    // IDOK after OK (the values then hold what the user left), IDCANCEL after cancelling, -1 when
    // the dialog cannot be made.
    int DoModal() override;

protected:
    void DoDataExchange(bool saveAndValidate) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The dialog's place and size in dialog units; cy is set by DoModal.
    struct Rect
    {
        int x = 0, y = 0, cx = 150, cy = 0;
    };

    CDlgTemplate m_template;
    std::string m_caption;
    std::uint32_t m_style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    std::uint32_t m_extendedStyle = WS_EX_DLGMODALFRAME;
    Rect m_rect;
    std::vector<std::string> m_values{""};
    std::vector<std::string> m_labels;
    int m_count = 1;
};
