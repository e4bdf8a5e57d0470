#pragma once

#include "platform/Dialog.h"
#include "util/DlgTemplate.h"

#include <QCoreApplication>

// The About box, dialog 100: the program's icon, name and version, and an OK button. It holds no
// state; each DoModal shows it afresh.
class CAboutDlg : public CDialog
{
    Q_DECLARE_TR_FUNCTIONS(CAboutDlg)

public:
    CAboutDlg();

    // Builds nothing new: hands the template made at construction to the dialog manager and runs
    // it. IDOK when closed with OK or Enter, IDCANCEL with Esc or the close box, -1 when the
    // template could not be built.
    int DoModal() override;

private:
    CDlgTemplate m_template;
};
