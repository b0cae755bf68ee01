/*
 * Drives two formatting buttons in a shown window with clicks, keys and bus calls, and checks what
 * the popup shows and which requests reach the bus. A popup starts from its button's default
 * style, its controls edit a choice, and applying that choice publishes a request with the
 * button's editor identifier and the style, then closes the popup. The fixture collects these
 * requests in a list that tests read right after acting. Controls exist only while a popup is
 * open, so a test opens one before looking them up.
 */
#include "editor/AdvancedTextFormattingButton.h"
#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// Georgia is among the families the popup lists and 14 lies within the stepper's 9 to 24, so the
// controls can show this style unchanged.
const MailTextStyle campaignStyle{u"Georgia"_s, 14, u"#336699"_s};

class AdvancedTextFormattingButtonTest : public ::testing::Test
{
public:
    AdvancedTextFormattingButtonTest()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(otherButton);
        window.show();
        // Keyboard focus belongs to the active window, so the fixture sets it rather than wait for
        // the window system.
        QApplication::setActiveWindow(&window);
        // Sender and receiver share a thread, so the lambda runs inside the emit and a test can
        // read the list without spinning the event loop.
        QObject::connect(&bus, &EditorBus::textFormatRequested, &bus,
                         [this](const MailTextFormatRequest &request) { sent.append(request); });
    }

    template<typename T>
    T *control(const char *name) const
    {
        // Gives null when no popup is open or no child has this name and type. Callers dereference
        // the result directly, so they must open the popup first.
        return button->popup() ? button->popup()->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    // Declared before the window, hence destroyed after it: the window deletes both buttons, which
    // were constructed with this bus, while the bus still exists.
    EditorBus bus;
    QList<MailTextFormatRequest> sent;
    const QUuid editorID = QUuid::createUuid();
    QWidget window;
    AdvancedTextFormattingButton *button = new AdvancedTextFormattingButton(bus, editorID, campaignStyle);
    AdvancedTextFormattingButton *otherButton =
        new AdvancedTextFormattingButton(bus, QUuid::createUuid(), MailTextStyle());
};

} // namespace

TEST_F(AdvancedTextFormattingButtonTest, IsTheAaButtonThatTabReachesAndAClickDoesNotFocus)
{
    EXPECT_EQ(button->text(), u"Aa"_s);
    EXPECT_EQ(button->toolTip(), u"Typsnitt, storlek och textfärg"_s);
    EXPECT_EQ(button->accessibleName(), u"Avancerad textformatering"_s);
    // TabFocus lacks the click bit, so clicking the button leaves the focus where it was.
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
}

TEST_F(AdvancedTextFormattingButtonTest, ThePopupShowsItsTextsInOrder)
{
    QTest::mouseClick(button, Qt::LeftButton);
    AdvancedTextFormattingPopup *popup = button->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->width(), AdvancedTextFormattingPopup::popupWidth);
    EXPECT_EQ(popup->layout()->contentsMargins(), QMargins(18, 18, 18, 18));
    EXPECT_EQ(popup->layout()->spacing(), 14);

    QStringList texts;
    // findChildren follows the order of the object tree, not screen positions, so this list pins
    // the order in which the labels were added.
    for (QLabel *label : popup->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_EQ(
        texts,
        (QStringList{u"Textformatering"_s, u"Typsnitt"_s, u"Storlek"_s, u"Textfärg"_s, u"Förhandsvisning av text"_s,
                     u"Används på markerad text, eller på texten du skriver härnäst."_s}));
    EXPECT_EQ(control<QSpinBox>("text-format-size")->text(), u"14 pt"_s);
    QStringList families;
    for (int i = 0; i < control<QComboBox>("text-format-family")->count(); ++i)
        families << control<QComboBox>("text-format-family")->itemText(i);
    EXPECT_EQ(families, (QStringList{u"Helvetica"_s, u"Arial"_s, u"Georgia"_s, u"Times New Roman"_s, u"Verdana"_s}));
    EXPECT_EQ(control<QPushButton>("text-format-default")->text(), u"Utskickets standard"_s);
    EXPECT_EQ(control<QPushButton>("text-format-apply")->text(), u"Använd"_s);
    EXPECT_TRUE(control<QPushButton>("text-format-apply")->isDefault());
}

TEST_F(AdvancedTextFormattingButtonTest, OpensOnTheDefaultStyleEveryTime)
{
    button->showPopup();
    control<QComboBox>("text-format-family")->setCurrentText(u"Verdana"_s);
    control<QSpinBox>("text-format-size")->setValue(20);
    button->popup()->close();
    // Runs deletions posted with deleteLater, which would otherwise wait for an event loop, so
    // that no remnant of the closed popup is left when the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    button->showPopup();
    const AdvancedTextFormattingPopup::Choice &choice = button->popup()->choice();
    EXPECT_EQ(choice.style(), campaignStyle);
    EXPECT_EQ(control<QComboBox>("text-format-family")->currentText(), u"Georgia"_s);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AdvancedTextFormattingButtonTest, Size24ThenReturnSendsItAndCloses)
{
    button->showPopup();
    QSpinBox *size = control<QSpinBox>("text-format-size");
    size->setFocus();
    size->selectAll();
    // The selection covers the number but not the suffix, so typing replaces 14 with 24. Family
    // and colour are untouched and must arrive as the default style has them.
    QTest::keyClicks(size, u"24"_s);
    QTest::keyClick(size, Qt::Key_Return);

    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].editorID, editorID);
    EXPECT_EQ(sent[0].style, (MailTextStyle{u"Georgia"_s, 24, u"#336699"_s}));
    EXPECT_EQ(button->popup(), nullptr) << "closed";
}

TEST_F(AdvancedTextFormattingButtonTest, TheSizeStopsAt9AndAt24)
{
    button->showPopup();
    QSpinBox *size = control<QSpinBox>("text-format-size");
    size->setValue(10);
    // The first step goes from 10 to 9 and the second must change nothing; the steps up from 23
    // test the other end the same way.
    size->stepDown();
    size->stepDown();
    EXPECT_EQ(size->value(), 9);
    size->setValue(23);
    size->stepUp();
    size->stepUp();
    EXPECT_EQ(size->value(), 24);
    EXPECT_EQ(button->popup()->choice().pointSize, 24);
}

TEST_F(AdvancedTextFormattingButtonTest, TheDefaultThenAClickOutsideSendsNothing)
{
    button->showPopup();
    control<QComboBox>("text-format-family")->setCurrentText(u"Arial"_s);
    QTest::mouseClick(control<QPushButton>("text-format-default"), Qt::LeftButton);
    // Arial was picked just before, so equality here shows that the button resets the choice
    // itself and not merely the controls.
    EXPECT_EQ(button->popup()->choice().style(), campaignStyle);
    EXPECT_TRUE(button->popup()->isVisible()) << "the popup stays open";

    // A click outside a popup closes it.
    QTest::mouseClick(button->popup(), Qt::LeftButton, {}, QPoint(-20, -20));
    // The click landed 20 pixels beyond the popup's top left corner. The pointer is null at once,
    // without any posted events being run.
    EXPECT_EQ(button->popup(), nullptr);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(AdvancedTextFormattingButtonTest, TheBusOpensOnlyTheMatchingButtonsPopup)
{
    bus.showAdvancedTextFormatting(editorID);
    ASSERT_NE(button->popup(), nullptr);
    EXPECT_EQ(otherButton->popup(), nullptr);
    button->popup()->close();

    // This identifier belongs to neither button, so the request must open nothing.
    bus.showAdvancedTextFormatting(QUuid::createUuid());
    EXPECT_EQ(button->popup(), nullptr);
    EXPECT_EQ(otherButton->popup(), nullptr);
}

TEST_F(AdvancedTextFormattingButtonTest, AColourFromTheDialogIsShownAndSent)
{
    button->showPopup();
    // A QPointer turns null if the popup is deleted, which lets the check after the dialog tell
    // survival from deletion without touching a dangling pointer.
    QPointer<AdvancedTextFormattingPopup> popup = button->popup();
    // The dialog is modal: the test answers it as soon as it is up.
    bool answered = false;
    // Set up before the click because the click returns only once the dialog has closed; the timer
    // fires from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answered = true;
        EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
        // Three different channel values make a swapped channel visible in the resulting #123456.
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    QTest::mouseClick(control<QPushButton>("text-format-color"), Qt::LeftButton);
    // A popup that had scheduled its own deletion while the dialog was up would be destroyed here,
    // and the survival check below would then fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(answered);
    ASSERT_NE(popup, nullptr) << "the popup outlives the dialog";
    EXPECT_TRUE(popup->isVisible()) << "and opens again after it";
    EXPECT_EQ(button->popup(), popup);
    EXPECT_EQ(popup->choice().textColorHex, u"#123456"_s);
    QTest::mouseClick(popup->findChild<QPushButton *>(u"text-format-apply"_s), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].style.textColorHex, u"#123456"_s);
}

TEST(AdvancedTextFormattingChoiceTest, SendsTheNormalisedStyle)
{
    struct Case
    {
        const char *name;
        AdvancedTextFormattingPopup::Choice choice;
        MailTextStyle sent;
    };
    // Normalising upper-cases the colour, #aabbcc becoming #AABBCC, but does not limit the size:
    // 36 passes through although the stepper ends at 24.
    const Case cases[] = {
        {"as chosen", {u"Verdana"_s, 16, u"#AABBCC"_s}, {u"Verdana"_s, 16, u"#AABBCC"_s}},
        {"a lower-case colour", {u"Arial"_s, 9, u"#aabbcc"_s}, {u"Arial"_s, 9, u"#AABBCC"_s}},
        {"a default style beyond the stepper is kept",
         {u"Georgia"_s, 36, u"#000000"_s},
         {u"Georgia"_s, 36, u"#000000"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.choice.style(), c.sent);
    }
}
