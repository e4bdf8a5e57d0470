#include "platform/Dialog.h"

#include "util/DlgTemplate.h"
#include "util/DlgTemplateReader.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The font-relative scale of a dialog in pixels: a horizontal dialog unit is x / 4, a vertical
// one y / 8.
struct BaseUnits
{
    int x = 0;
    int y = 0;

    // Rounded to the nearest pixel, halves away from zero.
    int X(int units) const { return static_cast<int>(std::lround(units * x / 4.0)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * y / 8.0)); }
};

BaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters + 26) / 52, metrics.height()};
}

QString Widen(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// An overlapped window (not WS_POPUP) always has a title bar; only WS_SYSMENU gives a close box.
Qt::WindowFlags FlagsFor(std::uint32_t style)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION || !(style & WS_POPUP)) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return flags;
}

// What Enter means where no button has focus: the default push button, else OK.
int DefaultId(const DialogDescription& dialog)
{
    for (const DialogItemDescription& item : dialog.items) {
        if (item.classNumber == kButtonClass && (item.style & 0x0F) == BS_DEFPUSHBUTTON) {
            return item.id;
        }
    }
    return IDOK;
}

// Turns Esc, Enter and closing the window into the commands that the dialog's buttons send.
class ModalWindow : public QDialog
{
public:
    ModalWindow(QWidget* owner, Qt::WindowFlags flags, std::function<void(int)> command,
                int defaultId)
        : QDialog(owner, flags), m_command(std::move(command)), m_defaultId(defaultId)
    {
    }

    // Esc and the close box come here.
    void reject() override { m_command(IDCANCEL); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) {
            QDialog::keyPressEvent(event);
        } else if (auto button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            m_command(m_defaultId);
        }
    }

private:
    std::function<void(int)> m_command;
    int m_defaultId;
};

// An edit control that gets the focus from the keyboard, from the dialog's start or from the
// dialog's coming back to the front has its whole text selected, so that typing replaces it.
// A click places the caret instead.
class DialogEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
            selectAll();
        }
    }
};

QString ItemName(int id, std::size_t index)
{
    QString name = QStringLiteral("dlgitem-%1").arg(id);
    return id == 0xFFFF ? name + QStringLiteral("-%1").arg(index) : name;
}

// Null for a class this dialog manager does not know.
QWidget* CreateControl(const DialogItemDescription& item, QDialog& window,
                       const std::function<void(int)>& command, const QIcon& icon)
{
    const QString text = Widen(item.text);
    switch (item.classNumber) {
    case kButtonClass: {
        auto button = new QPushButton(text, &window);
        // A dialog's push buttons are default candidates in Qt unless told otherwise.
        button->setAutoDefault(false);
        button->setDefault((item.style & 0x0F) == BS_DEFPUSHBUTTON);
        const int id = item.id;
        QObject::connect(button, &QPushButton::clicked, [command, id] { command(id); });
        return button;
    }
    case kEditClass: {
        // A QLineEdit always scrolls, which is what ES_AUTOHSCROLL asks for.
        auto edit = new DialogEdit(text, &window);
        edit->setFrame((item.style & WS_BORDER) != 0);
        edit->setCursorPosition(0);
        return edit;
    }
    case kStaticClass: {
        if ((item.style & 0x1F) == SS_ICON) {
            // An icon control shows the dialog's icon at its top left, unscaled.
            auto picture = new QLabel(&window);
            picture->setPixmap(icon.pixmap(32, 32));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return picture;
        }
        auto label = new QLabel(text, &window);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    default:
        return nullptr;
    }
}

// An edit is named, for assistive technology, by the static text made just before it, as the
// dialog manager names it. An '&' in the text of a static without SS_NOPREFIX marks an access
// key, which then goes to the edit.
void NameByLabel(const DialogItemDescription& item, QWidget* control, QWidget& edit)
{
    auto label = qobject_cast<QLabel*>(control);
    if (!label || item.classNumber != kStaticClass || label->text().isEmpty()) {
        return;
    }
    if (item.style & SS_NOPREFIX) {
        edit.setAccessibleName(label->text());
    } else {
        label->setBuddy(&edit);
    }
}

// A template at (0, 0) is centred over its owner (or the screen); any other position counts from
// the owner's client origin. Either way it is kept on the screen.
void Place(QDialog& window, QWidget* owner, const DialogDescription& dialog, const BaseUnits& base)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect around = owner ? owner->geometry() : area;
    QRect rect(QPoint(), window.size());
    if (dialog.x == 0 && dialog.y == 0) {
        rect.moveCenter(around.center());
    } else {
        rect.moveTopLeft(around.topLeft() + QPoint(base.X(dialog.x), base.Y(dialog.y)));
    }
    if (!area.isEmpty()) {
        rect.moveLeft(
            std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
        rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
    }
    window.setGeometry(rect);
}

} // namespace

std::string DialogText(const QString& text)
{
    return text.toLatin1().toStdString();
}

bool CDialog::InitModalIndirect(const std::uint8_t* dialogTemplate, std::size_t size,
                                QWidget* parent)
{
    m_template = dialogTemplate;
    m_templateSize = size;
    m_parent = parent;
    return dialogTemplate != nullptr;
}

int CDialog::DoModal()
{
    DialogDescription dialog;
    if (m_window || !ReadDialogTemplate(m_template, m_templateSize, dialog)) {
        return -1;
    }
    QWidget* owner = m_parent ? m_parent->window() : QApplication::activeWindow();
    const std::function<void(int)> command = [this](int id) { OnCommand(id); };
    ModalWindow window(owner, FlagsFor(dialog.style), command, DefaultId(dialog));
    window.setObjectName(QStringLiteral("dialog"));
    window.setWindowTitle(Widen(dialog.caption));

    // Without DS_SETFONT the dialog uses the system font.
    QFont font = QApplication::font();
    if (dialog.hasFont) {
        font = QFont(Widen(dialog.fontFace));
        if (dialog.fontPointSize > 0) {
            font.setPointSize(dialog.fontPointSize);
        }
    }
    window.setFont(font);
    const BaseUnits base = BaseUnitsOf(font);

    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
        const DialogItemDescription& item = dialog.items[i];
        QWidget* control = CreateControl(item, window, command, m_icon);
        if (control) {
            control->setObjectName(ItemName(item.id, i));
            control->setGeometry(base.X(item.x), base.Y(item.y), base.X(item.cx), base.Y(item.cy));
            if (!(item.style & WS_VISIBLE)) {
                control->hide();
            }
            if (item.classNumber == kEditClass && i > 0) {
                NameByLabel(dialog.items[i - 1], previous, *control);
            }
        }
        previous = control;
    }
    window.setFixedSize(base.X(dialog.cx), base.Y(dialog.cy));
    Place(window, owner, dialog, base);

    m_window = &window;
    DoDataExchange(false);
    const int result = window.exec();
    m_window = nullptr;
    return result;
}

void CDialog::EndDialog(int result)
{
    if (m_window) {
        m_window->done(result);
    }
}

QWidget* CDialog::GetDlgItem(int id) const
{
    if (!m_window || id == 0xFFFF) {
        return nullptr;
    }
    return m_window->findChild<QWidget*>(ItemName(id, 0), Qt::FindDirectChildrenOnly);
}

std::string CDialog::GetDlgItemText(int id) const
{
    // Buttons, edits and labels all carry their text in the "text" property.
    const QWidget* control = GetDlgItem(id);
    return control ? DialogText(control->property("text").toString()) : std::string();
}

void CDialog::OnOK()
{
    DoDataExchange(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnCommand(int id)
{
    if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}
