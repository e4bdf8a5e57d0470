#pragma once

#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

// Modal dialogs run their own event loop, so a test answers them from inside it: the action runs
// on the first modal widget that appears (polled from the event loop), once. If none appears
// within the timeout, the test fails.
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Ends a modal window that a test did not expect, so that it cannot block the test.
void Dismiss(QWidget* modal);

// Answers the modal windows that come, in turn. Each step arms the next before it acts, because
// acting can open the next one at once. Whatever comes after the last step is recorded and
// dismissed, so that a window the code should not show fails the test instead of blocking it;
// with no steps at all, the script checks that no modal window appears.
class ModalScript
{
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript() : ModalScript(std::vector<Step>{}) {}
    explicit ModalScript(std::vector<Step> steps);
    // Lets a braced list of steps, or an empty one, pick this over copying a script.
    ModalScript(std::initializer_list<Step> steps) : ModalScript(std::vector<Step>(steps)) {}
    // Waits out WhenModal's own timeout, so that a window that never came fails this test.
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    bool AllAnswered() const { return m_done == m_steps.size(); }
    // Each unexpected window by its title, and a message box's text after a colon.
    const QStringList& Strays() const { return m_strays; }
    // The same on one line, for comparing with "".
    std::string StrayLine() const { return m_strays.join(" | ").toStdString(); }

private:
    void Arm(std::size_t step);

    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    QWidget* m_answering = nullptr; // a step may spin the event loop while its window is open

    QTimer m_stray;
    QStringList m_strays;
};

// What a message box showed.
struct ShownBox
{
    QString caption, text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

ShownBox Describe(QMessageBox* box);

// Records a message box and presses one of its buttons.
ModalScript::Step Press(std::vector<ShownBox>& boxes, QMessageBox::StandardButton button);
ModalScript::Step PressOk(std::vector<ShownBox>& boxes);
// Records only the text of a message box and presses OK.
ModalScript::Step PressOk(QString& text);
// Checks that a message box's text holds `text`, and presses the button.
ModalScript::Step PressSaying(const QString& text, QMessageBox::StandardButton button);

// Runs the action on a dialog that it must end; one it leaves open fails the test and is ended,
// so that a broken test cannot hang.
ModalScript::Step Ending(ModalScript::Step action);

// Answers a file dialog with the path, after `check` has looked at the dialog; an empty path
// cancels it instead.
ModalScript::Step ChooseFile(const std::string& path,
                             std::function<void(QFileDialog*)> check = nullptr);
// The same for the Save As dialog, which must ask for a file to save.
ModalScript::Step ChooseSaveName(const std::string& path);
