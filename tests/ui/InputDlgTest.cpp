/*
 * Runs the input dialog, and the general dialog that is built from a binary template, as real
 * modal windows and checks what they show and return. A test first sets up the dialog, then puts a
 * ModalScript in scope and only then calls DoModal, which does not return until the script's
 * lambda has ended the dialog. The lambda finds controls by object name, "dlgitem-" plus the
 * control id, and often copies what it sees into locals that are compared after DoModal. Expected
 * pixels come from a separate calculation with font metrics, so that the dialog code is not
 * checked against itself.
 */
#include "ui/InputDlg.h"

#include "support/ModalDriver.h"
#include "support/SetColorDialog.h"
#include "util/DlgTemplateReader.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An item without WS_VISIBLE is still created but stays hidden, so templates that need a usable
// control start from both bits.
constexpr std::uint32_t kVisible = WS_CHILD | WS_VISIBLE;

// Looks through all descendants for both the name and the type T, so a control of another class
// counts as missing too. The check is an EXPECT because gtest's fatal assertions cannot be used in
// a function that returns a value; a caller therefore gets null after the failure is recorded.
template <class T = QWidget> T* Item(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Without the button this only records a failure and clicks nothing, so it does not end the dialog
// in that case.
void Click(QWidget* dialog, const char* button)
{
    if (auto found = Item<QPushButton>(dialog, button)) {
        QTest::mouseClick(found, Qt::LeftButton);
    }
}

// Sends the keys straight to the named edit whatever has the focus, unlike TypeIntoFocus, and
// clears the edit first so that the result does not depend on a selection.
void Retype(QWidget* dialog, const char* edit, const QString& text)
{
    if (auto found = Item<QLineEdit>(dialog, edit)) {
        found->clear();
        // Key events carry their text, so that Latin-1 letters can be typed too.
        for (QChar c : text) {
            // Qt's key codes for letters are those of the capitals, hence toUpper: 'f' is sent as
            // key 0x46 with the text "f", and the edit inserts the text, not the key.
            QTest::sendKeyEvent(QTest::Click, found, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
}

// Several tests rely on these starting values: "0" and "" are what must come back after a cancel.
// Style 0 has neither a popup nor a system menu bit.
void SetUpSetColor(CInputDlg& dialog)
{
    dialog.SetDialog("Set Color", 0, 0, 2);
    dialog.SetField(0, "Index (hex)", "0");
    dialog.SetField(1, "Color (hex)", "");
}

// Shows the dialog, cancels it and returns the template it was shown from.
DialogDescription ShownTemplate(CInputDlg& dialog)
{
    // The script has to exist before DoModal is called, since nothing after that call runs until
    // the dialog has ended.
    ModalScript answer{Ending([](QWidget* shown) { Click(shown, "dlgitem-2"); })};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    DialogDescription read;
    // The template is read after the dialog has closed, so the bytes must outlive the window and
    // stay with the CInputDlg object.
    EXPECT_TRUE(
        ReadDialogTemplate(dialog.GetDialogTemplate(), dialog.GetDialogTemplateSize(), read));
    return read;
}

// Dialog units to pixels for the dialog font, computed independently of the dialog manager.
struct Units
{
    // The width and the height of one average character in pixels; a horizontal dialog unit is a
    // quarter of x, a vertical one an eighth of y.
    double x, y;

    explicit Units(const QFont& font)
    {
        const QFontMetrics metrics(font);
        // The average is taken over the 52 letters and rounded to a whole pixel: an advance of 338
        // gives 6.5 and so 7. Dividing by 52.0 and not 52 keeps the fraction for the rounding.
        x = std::round(metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstu"
                                                 "vwxyz") /
                       52.0);
        y = metrics.height();
    }
    // Position and size are each rounded on their own, halves away from zero. With x = 6 and y =
    // 13, a position of (5, 5) units becomes 7.5 and 8.125, so (8, 8) pixels.
    QRect Rect(int ux, int uy, int ucx, int ucy) const
    {
        return QRect(std::lround(ux * x / 4), std::lround(uy * y / 8), std::lround(ucx * x / 4),
                     std::lround(ucy * y / 8));
    }
};

const Units& DialogUnits()
{
    // Built on the first call and not at program start, because QFont and its metrics need the
    // application object to exist.
    static const Units units(QFont("MS Sans Serif", 8));
    return units;
}

// A template holding only the given items, a dialog of 100 x 50 units.
struct TemplateItem
{
    std::uint32_t classNumber, style;
    int id;
    const char* text = "t";
};

// Every item gets the same rectangle, so the controls lie on top of each other; tests using this
// must find them by id and not by place. The x and y given are the dialog's own position in dialog
// units.
std::vector<std::uint8_t> MakeTemplate(const std::vector<TemplateItem>& items, int x = 0, int y = 0)
{
    CDlgTemplate builder;
    builder.SetHeader("T", WS_POPUP | WS_CAPTION, 0, x, y, 100, 50);
    builder.SetFont(8, "MS Sans Serif");
    for (const TemplateItem& item : items) {
        builder.AddItem(item.text, item.classNumber, item.style, 0, 5, 5, 30, 10, item.id);
    }
    // The bytes are copied into a vector because the builder they are read from ends with this
    // function.
    const std::uint8_t* data = builder.GetTemplate();
    return std::vector<std::uint8_t>(data, data + builder.GetTemplateSize());
}

} // namespace

TEST(InputDlg, SetColorTemplateLayout)
{
    CInputDlg dialog;
    SetUpSetColor(dialog);
    const DialogDescription read = ShownTemplate(dialog);
    EXPECT_EQ(dialog.GetDialogTemplateSize(), kSetColorTemplateSize);
    // SetUpSetColor passes style 0, so DS_SETFONT is the bit the dialog adds by itself for the
    // font it names.
    EXPECT_EQ(read.style, DS_SETFONT);
    EXPECT_EQ(read.caption, "Set Color");
    EXPECT_EQ(read.fontFace, "MS Sans Serif");
    EXPECT_EQ(read.fontPointSize, 8);
    EXPECT_EQ(QRect(read.x, read.y, read.cx, read.cy),
              QRect(0, 0, kSetColorWidth, kSetColorHeight));
    // Fatal on a mismatch, since the loop uses one index for both the items read and the expected
    // table.
    ASSERT_EQ(read.items.size(), std::size(kSetColorItems));
    for (std::size_t i = 0; i < read.items.size(); ++i) {
        const DialogItemDescription& item = read.items[i];
        const SetColorItem& row = kSetColorItems[i];
        SCOPED_TRACE(row.text);
        EXPECT_EQ(item.text, row.text);
        EXPECT_EQ(item.classNumber, row.classNumber);
        EXPECT_EQ(item.style, row.style);
        EXPECT_EQ(QRect(item.x, item.y, item.cx, item.cy), QRect(row.x, row.y, row.cx, row.cy));
        EXPECT_EQ(item.id, row.id);
    }
}

TEST(InputDlg, DefaultsAndFieldCounts)
{
    // The height is 18 units plus 25 for each field, and there are two buttons plus a label and an
    // edit for each field: three fields give 18 + 75 = 93 and 2 + 6 = 8 items.
    const struct
    {
        int count; // -1 keeps the constructor's single field
        int height;
        std::size_t items;
    } rows[] = {{-1, 43, 4}, {0, 18, 2}, {3, 93, 8}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        CInputDlg dialog;
        // The first row never calls SetDialog, so the same expectations below check the
        // constructor's style, extended style and caption.
        if (row.count >= 0) {
            dialog.SetDialog("Input Value", 0x90C80000, 1, row.count);
        }
        const DialogDescription read = ShownTemplate(dialog);
        EXPECT_EQ(read.style, 0x90C80000 | DS_SETFONT);
        EXPECT_EQ(read.extendedStyle, 1u);
        EXPECT_EQ(read.caption, "Input Value");
        EXPECT_EQ(read.cy, row.height);
        // The buttons are the last two items, which is why they are indexed from the end; the size
        // must be right before that is done. With no fields they are items 0 and 1.
        ASSERT_EQ(read.items.size(), row.items);
        // The buttons sit 15 units above the bottom edge.
        EXPECT_EQ(read.items[row.items - 2].y, row.height - 15);
        EXPECT_EQ(read.items[row.items - 1].y, row.height - 15);
    }
}

// Growing from the constructor's one field to two must leave the first label, "Value", in place
// and give the second an empty one. Labels and edits alternate, so the label of field n is item 2
// * n.
TEST(InputDlg, NewFieldsAreEmptyAndKeptOnesKeepTheirText)
{
    CInputDlg dialog;
    dialog.SetDialog("Two", 0, 0, 2);
    EXPECT_EQ(dialog.GetFieldValue(0), "");
    EXPECT_EQ(dialog.GetFieldValue(1), "");
    const DialogDescription read = ShownTemplate(dialog);
    ASSERT_EQ(read.items.size(), 6u);
    EXPECT_EQ(read.items[0].text, "Value");
    EXPECT_EQ(read.items[2].text, "");
}

TEST(InputDlg, IndexOutsideTheFieldsIsIgnored)
{
    // One dialog gets the stray calls and its twin does not; equal templates then show that no
    // label or text slipped in anywhere. With two fields, 2 is the first index too high and -1 the
    // first too low.
    CInputDlg plain, touched;
    SetUpSetColor(plain);
    SetUpSetColor(touched);
    touched.SetField(2, "Extra", "x");
    touched.SetField(-1, "Extra", "x");
    EXPECT_EQ(touched.GetFieldValue(2), "");
    EXPECT_EQ(touched.GetFieldValue(-1), "");
    EXPECT_EQ(touched.GetFieldValue(0), "0");

    ShownTemplate(plain);
    ShownTemplate(touched);
    // The sizes must match first, because this form of std::equal reads as many bytes from the
    // second range as the first one has.
    ASSERT_EQ(plain.GetDialogTemplateSize(), touched.GetDialogTemplateSize());
    EXPECT_TRUE(std::equal(plain.GetDialogTemplate(),
                           plain.GetDialogTemplate() + plain.GetDialogTemplateSize(),
                           touched.GetDialogTemplate()));
}

// OK, however given, copies the edited values; cancelling, however given, keeps the initial ones.
TEST(InputDlg, HowTheDialogEndsDecidesWhichValuesAreKept)
{
    // The typed texts differ from the initial "0" and "" in every row, so a value wrongly kept or
    // wrongly dropped shows up. The edit of field n has the id 100 + n, and ids 1 and 2 are OK and
    // Cancel.
    const struct
    {
        const char* name;
        std::function<void(QWidget*)> end;
        const char *typedIndex, *typedColour;
        int result;
        const char *index, *colour;
    } rows[] = {
        {"OK button", [](QWidget* d) { Click(d, "dlgitem-1"); }, "1F", "FF8000", IDOK, "1F",
         "FF8000"},
        {"Enter in an edit",
         [](QWidget* d) { QTest::keyClick(Item(d, "dlgitem-101"), Qt::Key_Return); }, "1F",
         "FF8000", IDOK, "1F", "FF8000"},
        {"Cancel button", [](QWidget* d) { Click(d, "dlgitem-2"); }, "7", "123456", IDCANCEL, "0",
         ""},
        {"Esc", [](QWidget* d) { QTest::keyClick(Item(d, "dlgitem-100"), Qt::Key_Escape); }, "7",
         "123456", IDCANCEL, "0", ""},
        {"closing the window", [](QWidget* d) { d->close(); }, "7", "123456", IDCANCEL, "0", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CInputDlg dialog;
        SetUpSetColor(dialog);
        // Capturing the row by reference is fine here, as the script runs inside the DoModal call
        // of the same pass through the loop.
        ModalScript answer{Ending([&row](QWidget* d) {
            Retype(d, "dlgitem-100", row.typedIndex);
            Retype(d, "dlgitem-101", row.typedColour);
            row.end(d);
        })};
        EXPECT_EQ(dialog.DoModal(), row.result);
        EXPECT_EQ(dialog.GetFieldValue(0), row.index);
        EXPECT_EQ(dialog.GetFieldValue(1), row.colour);
    }
}

// Typing goes where the keys go: to the widget with the focus.
void TypeIntoFocus(const char* keys)
{
    // The widget with the focus must not be null, so the test checks where the focus is before the
    // first keys are typed.
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

// The dialog manager selects the whole text of an edit that gets the focus at the start or from
// the keyboard, so that typing replaces it; a click puts the caret where it lands.
TEST(InputDlg, TypingReplacesTheTextOfAnEditThatGetsTheFocus)
{
    CInputDlg dialog;
    dialog.SetDialog("Set Color", 0, 0, 2);
    dialog.SetField(0, "Index (hex)", "0");
    dialog.SetField(1, "Color (hex)", "123456");
    QStringList seen;
    ModalScript answer{Ending([&seen](QWidget* d) {
        auto index = Item<QLineEdit>(d, "dlgitem-100");
        auto colour = Item<QLineEdit>(d, "dlgitem-101");
        if (!index || !colour) {
            // Ends the dialog when an edit is missing, so that DoModal returns; 0 is not IDOK, and
            // the assertion after it then stops the test.
            return static_cast<QDialog*>(d)->done(0);
        }
        // The first edit has the focus when the dialog starts.
        EXPECT_TRUE(QTest::qWaitFor([index] { return index->hasFocus(); }));
        TypeIntoFocus("a");
        seen << index->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(colour->hasFocus());
        TypeIntoFocus("ff0000");
        seen << colour->text();
        // Shift+Tab reaches Qt widgets as a key of its own, Key_Backtab, and not as Key_Tab with
        // Shift.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(index->hasFocus());
        TypeIntoFocus("b");
        seen << index->text();
        // A click keeps the text and types where it lands.
        QTest::mouseClick(colour, Qt::LeftButton, {}, QPoint(2, colour->height() / 2));
        // The click two pixels from the left edge puts the caret before the first character, so
        // "ff0000" becomes "1ff0000"; had the click selected the text, only "1" would be left.
        TypeIntoFocus("1");
        seen << colour->text();
        Click(d, "dlgitem-1");
    })};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen, (QStringList{"a", "ff0000", "b", "1ff0000"}));
    EXPECT_EQ(dialog.GetFieldValue(0), "b");
    EXPECT_EQ(dialog.GetFieldValue(1), "1ff0000");
}

TEST(InputDlg, TextsAreLatin1BothWays)
{
    CInputDlg dialog;
    dialog.SetDialog("Caf\xE9", 0, 0, 1);
    // The 't' ends the escape before it because it is no hex digit; a letter from a to f in its
    // place would be read as part of the escape.
    dialog.SetField(0, "Nom\xE9", "\xE9t\xE9");
    QString title, label, edit;
    ModalScript answer{Ending([&](QWidget* d) {
        title = d->windowTitle();
        if (auto found = Item<QLabel>(d, "dlgitem-65535-0")) {
            label = found->text();
        }
        if (auto found = Item<QLineEdit>(d, "dlgitem-100")) {
            edit = found->text();
        }
        // Both letters lie above ASCII, and U+00FF is the last code Latin-1 has. Each must come
        // back as a single byte, where UTF-8 would give two.
        Retype(d, "dlgitem-100", QStringLiteral("\u00E0\u00FF"));
        Click(d, "dlgitem-1");
    })};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(label, QStringLiteral("Nom\u00E9"));
    EXPECT_EQ(edit, QStringLiteral("\u00E9t\u00E9"));
    EXPECT_EQ(dialog.GetFieldValue(0), "\xE0\xFF");
}

// Geometry is copied while the dialog is up, since the widgets may not be used once DoModal has
// returned.
TEST(InputDlg, ControlsSitAtTheirDialogUnitRectangles)
{
    const Units& units = DialogUnits();
    CInputDlg dialog;
    SetUpSetColor(dialog);
    std::vector<QRect> placed;
    QSize size, minimum, maximum;
    bool framed = false;
    ModalScript answer{Ending([&](QWidget* d) {
        size = d->size();
        minimum = d->minimumSize();
        maximum = d->maximumSize();
        for (std::size_t i = 0; i < std::size(kSetColorItems); ++i) {
            const int id = kSetColorItems[i].id;
            // Static texts share the id 0xFFFF, so their names also carry the item's index in the
            // template: the two labels are "dlgitem-65535-0" and "dlgitem-65535-2".
            const std::string name = "dlgitem-" + std::to_string(id) +
                                     (id == 0xFFFF ? "-" + std::to_string(i) : std::string());
            const QWidget* control = Item(d, name.c_str());
            // A missing control adds an empty rectangle, which keeps the later ones at the index
            // of their row in the table.
            placed.push_back(control ? control->geometry() : QRect());
        }
        framed = Item<QLineEdit>(d, "dlgitem-101")->hasFrame();
        Click(d, "dlgitem-2");
    })};
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(placed.size(), std::size(kSetColorItems));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const SetColorItem& row = kSetColorItems[i];
        EXPECT_EQ(placed[i], units.Rect(row.x, row.y, row.cx, row.cy)) << row.text;
    }
    EXPECT_EQ(size, units.Rect(0, 0, kSetColorWidth, kSetColorHeight).size());
    // A minimum and a maximum equal to the size mean that the user cannot resize the dialog.
    EXPECT_EQ(minimum, size);
    EXPECT_EQ(maximum, size);
    EXPECT_TRUE(framed);
}

TEST(InputDlg, CloseBoxOnlyWithASystemMenu)
{
    // The rows separate the two bits: style 0 is no popup and so has a title even without
    // WS_CAPTION, but no close box without WS_SYSMENU, and a bare popup has neither.
    const struct
    {
        std::uint32_t style;
        bool title, closeBox;
    } rows[] = {
        {0x90C80000, true, true}, // the default: popup, caption, system menu
        {0, true, false},         // overlapped: always a caption
        {WS_POPUP, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.style);
        CInputDlg dialog;
        dialog.SetDialog("Flags", row.style, 0, 1);
        Qt::WindowFlags flags;
        ModalScript answer{Ending([&](QWidget* d) {
            flags = d->windowFlags();
            Click(d, "dlgitem-2");
        })};
        ASSERT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(flags.testFlag(Qt::WindowTitleHint), row.title);
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), row.closeBox);
    }
}

TEST(InputDlg, CentredOverTheActiveWindow)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    owner.activateWindow();
    // The dialog is given no owner and is expected to take the active window, so the owner must
    // really be active before DoModal.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    CInputDlg dialog;
    SetUpSetColor(dialog);
    QPoint centre;
    QWidget* parent = nullptr;
    ModalScript answer{Ending([&](QWidget* d) {
        centre = d->geometry().center();
        parent = d->parentWidget();
        Click(d, "dlgitem-2");
    })};
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(parent, &owner);
    // Centres are whole pixels, so halving an odd difference can move each axis by one: the
    // owner's own centre is (499, 399), not (500, 400).
    EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 2);
}

TEST(Dialog, OtherPositionsCountFromTheOwner)
{
    QWidget owner;
    owner.setGeometry(50, 60, 400, 300);
    owner.show();
    // A position other than (0, 0) is not centred but measured from the owner. With x = 6 and y =
    // 13 in Units, (10, 20) is 15 and 32.5 pixels, rounded to 33, which puts the dialog at (65,
    // 93).
    const std::vector<std::uint8_t> bytes = MakeTemplate({{kButtonClass, kVisible, IDOK}}, 10, 20);
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(bytes.data(), bytes.size(), &owner));
    QPoint topLeft;
    ModalScript answer{Ending([&](QWidget* d) {
        topLeft = d->geometry().topLeft();
        Click(d, "dlgitem-1");
    })};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(topLeft, owner.geometry().topLeft() + DialogUnits().Rect(10, 20, 0, 0).topLeft());
}

TEST(Dialog, RealisesControlsByClassAndStyle)
{
    constexpr std::uint32_t kHidden = WS_CHILD;
    const std::vector<std::uint8_t> bytes =
        MakeTemplate({{kButtonClass, kVisible | BS_DEFPUSHBUTTON, 5},
                      {kButtonClass, kVisible, IDCANCEL},
                      {kStaticClass, kHidden, 6},
                      {kEditClass, kVisible, 7},
                      {0x0083, kVisible, 8}}); // a list box: not realised here
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(bytes.data(), bytes.size()));
    // Each flag starts as the opposite of what is expected, so a script that never ran fails the
    // test.
    bool isDefault = false, cancelDefault = true, hidden = false, framed = true, listBox = true;
    std::string editText;
    ModalScript answer{Ending([&](QWidget* d) {
        isDefault = Item<QPushButton>(d, "dlgitem-5")->isDefault();
        // Qt makes push buttons in a dialog autoDefault unless told otherwise, and such a button
        // would become the default one when it gets the focus.
        cancelDefault = Item<QPushButton>(d, "dlgitem-2")->autoDefault();
        // isHidden looks at the control itself, while isVisible would also depend on whether its
        // parents are shown.
        hidden = Item(d, "dlgitem-6")->isHidden();
        framed = Item<QLineEdit>(d, "dlgitem-7")->hasFrame();
        // Calls findChild and not Item, because Item would record a failure for the missing
        // control that is expected here.
        listBox = d->findChild<QWidget*>("dlgitem-8") != nullptr;
        editText = dialog.GetDlgItemText(7);
        EXPECT_EQ(d->objectName(), "dialog");
        Click(d, "dlgitem-2");
    })};
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(isDefault);
    EXPECT_FALSE(cancelDefault);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(framed);
    EXPECT_FALSE(listBox);
    EXPECT_EQ(editText, "t");
    EXPECT_EQ(dialog.GetDlgItemText(7), ""); // the controls are gone with the dialog
}

// Assistive technology names an edit by the static text just before it; an '&' there is the
// access key that goes to the edit, except in a static of style SS_NOPREFIX.
TEST(Dialog, AnEditIsNamedByTheTextBeforeIt)
{
    // Covers an edit after a static with an access key, one after a static whose '&' is plain
    // text, and one after a button, which must give it no name.
    const std::vector<std::uint8_t> bytes =
        MakeTemplate({{kStaticClass, kVisible, 0xFFFF, "&Name"},
                      {kEditClass, kVisible, 10},
                      {kStaticClass, kVisible | SS_NOPREFIX, 0xFFFF, "Salt & pepper"},
                      {kEditClass, kVisible, 11},
                      {kButtonClass, kVisible, 12, "Button"},
                      {kEditClass, kVisible, 13},
                      {kButtonClass, kVisible, IDOK, "OK"}});
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(bytes.data(), bytes.size()));
    QStringList names;
    ModalScript answer{Ending([&](QWidget* d) {
        for (const char* edit : {"dlgitem-10", "dlgitem-11", "dlgitem-13"}) {
            names << QAccessible::queryAccessibleInterface(Item(d, edit))->text(QAccessible::Name);
        }
        EXPECT_EQ(Item<QLabel>(d, "dlgitem-65535-0")->buddy(), Item(d, "dlgitem-10"));
        EXPECT_EQ(Item<QLabel>(d, "dlgitem-65535-2")->buddy(), nullptr);
        // Alt+N goes to the edit its label names.
        QApplication::setActiveWindow(d);
        // Shortcuts work only in the active window, so Alt+N has to wait for the activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // The focus starts on another edit, so that finding it on the first one afterwards proves
        // that the key moved it.
        Item(d, "dlgitem-13")->setFocus();
        QTest::keyClick(d, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Item(d, "dlgitem-10"));
        Click(d, "dlgitem-1");
    })};
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(names, (QStringList{"Name", "Salt & pepper", ""}));
}

TEST(Dialog, UnreadableTemplatesShowNothing)
{
    // Gives a template that begins correctly and then breaks off. Cutting at 100 bytes stays
    // inside the whole one, whose six item headers of 18 bytes alone take 108.
    const std::vector<std::uint8_t> setColorStart = [] {
        CInputDlg probe;
        SetUpSetColor(probe);
        ShownTemplate(probe);
        return std::vector<std::uint8_t>(probe.GetDialogTemplate(),
                                         probe.GetDialogTemplate() + 100);
    }();
    const std::vector<std::uint8_t> garbage(40, 0xFF);
    const struct
    {
        const char* name;
        const std::uint8_t* data;
        std::size_t size;
    } rows[] = {
        {"null", nullptr, kSetColorTemplateSize},
        {"truncated", setColorStart.data(), setColorStart.size()},
        {"garbage", garbage.data(), garbage.size()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ModalScript none; // gone with this scope, so it never answers a later test's dialog
        CDialog dialog;
        // Only a null pointer is refused at this point; truncated and garbage bytes are accepted,
        // and the failure shows in DoModal, as -1 and not a button's id. The null row has a real
        // size, so it is the pointer that is tested.
        EXPECT_EQ(dialog.InitModalIndirect(row.data, row.size), row.data != nullptr);
        EXPECT_EQ(dialog.DoModal(), -1);
        EXPECT_EQ(none.StrayLine(), "");
    }
}
