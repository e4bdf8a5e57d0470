#pragma once

#include <QIcon>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

class QDialog;
class QWidget;

// Results of a modal dialog, and the ids of its OK and Cancel buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A text as a dialog template holds it: one 8-bit unit per character, each the character's code
// (Latin-1, which the languages of Western Europe fit in).
std::string DialogText(const QString& text);

// A modal dialog made from an in-memory dialog template, with the dialog manager's part done
// here: DoModal reads the template bytes and realises them as Qt widgets laid out in dialog
// units. Each control is named "dlgitem-<id>" ("dlgitem-65535-<item index>" for id 0xFFFF) and
// the window "dialog", so that tests can find them.
class CDialog
{
public:
    CDialog() = default;
    virtual ~CDialog() = default;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Keeps the pointer, not the bytes: they must stay valid through DoModal. A null parent means
    // the application's active window when DoModal runs, if any. False for a null template.
    bool InitModalIndirect(const std::uint8_t* dialogTemplate, std::size_t size,
                           QWidget* parent = nullptr);
    // Shows the dialog and returns the result given to EndDialog, or -1 when there is no template
    // or it cannot be read.
    virtual int DoModal();
    // The picture an icon control (a static of style SS_ICON) shows: a template names its icon
    // but cannot carry it.
    void SetIcon(const QIcon& icon) { m_icon = icon; }
    // Ends a running DoModal with this result.
    void EndDialog(int result);

    // A control of the running dialog (null otherwise, and for id 0xFFFF) and its text.
    QWidget* GetDlgItem(int id) const;
    std::string GetDlgItemText(int id) const;

    const std::uint8_t* GetDialogTemplate() const { return m_template; }
    std::size_t GetDialogTemplateSize() const { return m_templateSize; }

protected:
    // Moves data between members and controls: false after the controls are made, true before
    // OK ends the dialog. The base class exchanges nothing.
    virtual void DoDataExchange(bool /*saveAndValidate*/) {}
    virtual void OnOK();
    virtual void OnCancel();

private:
    // The button ids, Esc and closing the window all arrive here, as commands do.
    void OnCommand(int id);

    const std::uint8_t* m_template = nullptr;
    QIcon m_icon;
    std::size_t m_templateSize = 0;
    QWidget* m_parent = nullptr;
    QDialog* m_window = nullptr; // only while DoModal runs
};
