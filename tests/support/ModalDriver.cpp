/*
 * Answers modal windows from inside their own event loops by polling for the active modal widget
 * on timers. WhenModal waits for one window; ModalScript chains such waits, one per step, and
 * after the last step starts a repeating timer that records and dismisses whatever else appears.
 * The functions below them build steps for message boxes and file dialogs. A step that meets the
 * wrong kind of window adds a test failure and dismisses it, so that the blocked caller can go on.
 */
#include "support/ModalDriver.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    auto timer = new QTimer(qApp);
    // Shared, because the callback is a const lambda and cannot change a counter captured by
    // value.
    auto waited = std::make_shared<int>(0);
    constexpr int kPollMs = 10;
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Stopped before the action runs: the action may spin a nested event loop, where a
            // timer still running would start it a second time.
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        *waited += kPollMs;
        if (*waited >= timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog appeared";
        }
    });
    timer->start(kPollMs);
}

void Dismiss(QWidget* modal)
{
    if (auto dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

ModalScript::ModalScript(std::vector<Step> steps) : m_steps(std::move(steps))
{
    QObject::connect(&m_stray, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // While the last step acts, its own window is still the active modal one, and m_answering
        // keeps it from being taken for a stray.
        if (modal && modal->isVisible() && modal != m_answering) {
            auto box = qobject_cast<QMessageBox*>(modal);
            m_strays << modal->windowTitle() + (box ? ": " + box->text() : QString());
            Dismiss(modal);
        }
    });
    Arm(0);
}

ModalScript::~ModalScript()
{
    (void)QTest::qWaitFor([this] { return m_done == m_steps.size(); }, 6000);
}

void ModalScript::Arm(std::size_t step)
{
    if (step == m_steps.size()) {
        m_stray.start(10);
        return;
    }
    WhenModal([this, step](QWidget* modal) {
        Arm(step + 1);
        m_answering = modal;
        m_steps[step](modal);
        m_answering = nullptr;
        // Counted when the action returns, not when it starts. If step 0 opens the window that
        // step 1 answers, step 1 finishes first and makes this 1; step 0 then makes it 2.
        ++m_done;
    });
}

ShownBox Describe(QMessageBox* box)
{
    return {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
}

namespace {

// Runs `answer` on a message box that has the button; anything else fails the test and is
// dismissed.
ModalScript::Step OnBox(QMessageBox::StandardButton button,
                        std::function<void(QMessageBox*)> answer)
{
    return [button, answer](QWidget* modal) {
        auto box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(button)) {
            ADD_FAILURE() << "expected a message box, got " << modal->windowTitle().toStdString();
            return Dismiss(modal);
        }
        // The box is read before the click, which can close it.
        answer(box);
        box->button(button)->click();
    };
}

} // namespace

ModalScript::Step Press(std::vector<ShownBox>& boxes, QMessageBox::StandardButton button)
{
    return OnBox(button, [&boxes](QMessageBox* box) { boxes.push_back(Describe(box)); });
}

ModalScript::Step PressOk(std::vector<ShownBox>& boxes)
{
    return Press(boxes, QMessageBox::Ok);
}

ModalScript::Step PressOk(QString& text)
{
    return OnBox(QMessageBox::Ok, [&text](QMessageBox* box) { text = box->text(); });
}

ModalScript::Step PressSaying(const QString& text, QMessageBox::StandardButton button)
{
    // Holds its own copy of the text, as the step runs after this function has returned.
    return OnBox(button, [text](QMessageBox* box) {
        EXPECT_TRUE(box->text().contains(text))
            << "box says " << box->text().toStdString() << ", expected " << text.toStdString();
    });
}

ModalScript::Step Ending(ModalScript::Step action)
{
    return [action](QWidget* modal) {
        action(modal);
        // Accepting or rejecting a dialog hides it at once, so visibility tells whether the action
        // ended it.
        if (modal->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            Dismiss(modal);
        }
    };
}

ModalScript::Step ChooseFile(const std::string& path, std::function<void(QFileDialog*)> check)
{
    return [path, check](QWidget* modal) {
        auto dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected a file dialog, got " << modal->windowTitle().toStdString();
            return Dismiss(modal);
        }
        if (check) {
            check(dialog);
        }
        if (path.empty()) {
            dialog->reject();
            return;
        }
        // selectFile leaves the name field alone while it has the focus, as if being typed in.
        if (auto name = dialog->findChild<QLineEdit*>("fileNameEdit")) {
            name->clearFocus();
        }
        dialog->selectFile(QString::fromStdString(path));
        // The call is virtual, so QFileDialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept(); // public as a QDialog only
    };
}

ModalScript::Step ChooseSaveName(const std::string& path)
{
    return ChooseFile(path, [](QFileDialog* dialog) {
        // Expectations that do not stop the test, so the dialog is answered even when they fail.
        EXPECT_EQ(dialog->windowTitle(), "Save As");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    });
}
