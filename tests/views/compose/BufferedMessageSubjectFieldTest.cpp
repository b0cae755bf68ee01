/*
 * Tests how typing in a subject field reaches the compose step: at once into the draft buffer, and
 * half a second after the last change as one hand-over for the variant. Return, leaving the field,
 * commit() and tearing the controller down hand over without waiting for the pause. Each test
 * types into a real field in a window and moves a virtual clock, so the recorded times are exact
 * and nothing sleeps. When the shown variant changes, the controller must go before its field, and
 * the buffer is what carries an unsaved draft over to the next showing.
 */
#include "views/compose/BufferedMessageSubjectField.h"

#include "editor/SubjectTextField.h"
#include "editor/SubjectTokenInsertionTarget.h"
#include "platform/Clock.h"
#include "views/compose/MessageSubjectDraftBuffer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// One call of the commit callback, with its time in seconds since the fixture was made.
struct Handover
{
    QUuid variantID;
    QString subject;
    double at;

    // Times are compared without tolerance, which works because the virtual clock moves only by
    // the amounts the tests give it.
    friend bool operator==(const Handover &, const Handover &) = default;
};

// GoogleTest finds this through the argument's namespace and uses it in failure messages. The
// variant's ID is left out, so two hand-overs that differ only there print alike.
void PrintTo(const Handover &h, std::ostream *os)
{
    *os << h.subject.toStdString() << " @" << h.at;
}

// The compose step's side: a window with a subject field per shown variant and another control,
// the buffer, and the hand-overs it receives with their times.
class BufferedMessageSubjectFieldTest : public ::testing::Test
{
public:
    BufferedMessageSubjectFieldTest()
    {
        layout->addWidget(other);
        window.show();
        // Focus changes take effect only in an active window, and several tests depend on the
        // field gaining or losing focus.
        QApplication::setActiveWindow(&window);
    }

    // Shows `variant` as the compose step does: the buffered draft if there is one, else the
    // stored subject.
    std::unique_ptr<BufferedMessageSubjectField> show(const QUuid &variant, const QString &stored)
    {
        // The layout's window becomes the field's parent and owns it, while the caller owns the
        // controller. That is why tests reset the controller first and then delete the field
        // themselves.
        auto *field = new SubjectTextField;
        layout->insertWidget(0, field);
        auto controller = std::make_unique<BufferedMessageSubjectField>(
            BufferedMessageSubjectField::Environment{clock, buffer, &target}, variant,
            buffer.value(variant).value_or(stored),
            [this](const QUuid &id, const QString &subject) {
                handovers.append({id, subject, clock.monotonicMilliseconds() / 1000.0 - start});
            },
            field);
        field->show();
        field->setFocus();
        return controller;
    }

    // Finds one field only, so the field of the earlier variant has to be deleted before another
    // is shown.
    static SubjectTextField *fieldOf(QWidget &window) { return window.findChild<SubjectTextField *>(); }

    VirtualClock clock;
    // Must stay below the clock, which it reads while the members are initialised.
    const double start = clock.monotonicMilliseconds() / 1000.0;
    MessageSubjectDraftBuffer buffer;
    QList<Handover> handovers;
    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);
    QLineEdit *other = new QLineEdit;
    SubjectTokenInsertionTarget target{[this] { return &window; }};
    const QUuid variantA = QUuid::createUuid();
    const QUuid variantB = QUuid::createUuid();
};

} // namespace

TEST_F(BufferedMessageSubjectFieldTest, ThreeLettersAreHandedOverOnceHalfASecondAfterTheLast)
{
    auto subject = show(variantA, QString());
    SubjectTextField *field = fieldOf(window);
    EXPECT_EQ(buffer.value(variantA), QString()) << "shown: the draft is buffered";
    for (QChar letter : u"Hej"_s) {
        QTest::keyClicks(field, QString(letter));
        clock.advance(0.1);
    }
    EXPECT_TRUE(handovers.isEmpty());
    EXPECT_EQ(buffer.value(variantA), u"Hej"_s);
    // The letters fall at 0, 0.1 and 0.2 s, and the loop leaves the clock at 0.3. Adding 0.399
    // gives 0.699, just short of 0.2 + 0.5; the last millisecond reaches 0.7.
    clock.advance(0.399);
    EXPECT_TRUE(handovers.isEmpty());
    clock.advance(0.001);
    EXPECT_EQ(handovers, (QList<Handover>{{variantA, u"Hej"_s, 0.7}}));
    clock.advance(5);
    EXPECT_EQ(handovers.size(), 1);
}

TEST_F(BufferedMessageSubjectFieldTest, ReturnHandsOverAtOnceAndTheDelayedOneNeverFires)
{
    auto subject = show(variantA, QString());
    QTest::keyClicks(fieldOf(window), u"Hej"_s);
    QTest::keyClick(fieldOf(window), Qt::Key_Return);
    EXPECT_EQ(handovers, (QList<Handover>{{variantA, u"Hej"_s, 0}}));
    EXPECT_FALSE(subject->hasPendingCommit());
    clock.advance(5);
    EXPECT_EQ(handovers.size(), 1);
}

TEST_F(BufferedMessageSubjectFieldTest, LeavingTheFieldHandsTheSameTextOver)
{
    auto subject = show(variantA, u"Hej"_s);
    QTest::keyClicks(fieldOf(window), u"!"_s);
    QTest::keyClick(fieldOf(window), Qt::Key_Tab);
    // Once for the end of editing, once more for the focus: the same text, the store ignores it.
    ASSERT_FALSE(handovers.isEmpty());
    for (const Handover &h : handovers)
        EXPECT_EQ(h, (Handover{variantA, u"Hej!"_s, 0}));
    EXPECT_FALSE(subject->isFocused());
    // Leaving may hand over more than once, so the number is taken here and only has to stay the
    // same once the pause is over.
    const qsizetype count = handovers.size();
    clock.advance(5);
    EXPECT_EQ(handovers.size(), count);
}

TEST_F(BufferedMessageSubjectFieldTest, SwitchingVariantsWithinThePauseKeepsEachDraftWithItsVariant)
{
    auto subject = show(variantB, u"B"_s);
    QTest::keyClicks(fieldOf(window), u"b"_s);
    clock.advance(0.2);

    // The compose step shows A: B's field goes away first.
    subject.reset();
    delete fieldOf(window);
    // Only 0.2 s of the pause had passed, yet the typed letter is not lost: the teardown hands it
    // over under B's own ID.
    EXPECT_EQ(handovers, (QList<Handover>{{variantB, u"Bb"_s, 0.2}}));
    subject = show(variantA, u"A"_s);
    EXPECT_EQ(fieldOf(window)->text(), u"A"_s);
    clock.advance(5);
    EXPECT_EQ(handovers.size(), 1) << "nothing of B's was handed over for A";

    // Back to B before the store has it: B's draft from the buffer.
    subject.reset();
    delete fieldOf(window);
    subject = show(variantB, u"B"_s);
    // The stored subject passed in is still "B", but show() prefers the buffered draft.
    EXPECT_EQ(fieldOf(window)->text(), u"Bb"_s);
}

TEST_F(BufferedMessageSubjectFieldTest, AnOutsideValueWaitsWhileTheFieldIsEdited)
{
    auto subject = show(variantA, u"Hej"_s);
    QTest::keyClicks(fieldOf(window), u" Anna"_s);
    ASSERT_TRUE(subject->isFocused());
    subject->setValue(u"Utkast"_s);
    EXPECT_EQ(fieldOf(window)->text(), u"Hej Anna"_s);
    EXPECT_EQ(subject->draft(), u"Hej Anna"_s);

    other->setFocus();
    // Leaving the field has just handed over "Hej Anna"; clearing it leaves only what the outside
    // value causes.
    handovers.clear();
    subject->setValue(u"Utkast"_s);
    EXPECT_EQ(fieldOf(window)->text(), u"Utkast"_s);
    EXPECT_EQ(buffer.value(variantA), u"Utkast"_s);
    clock.advance(0.5);
    // An accepted outside value goes through the same pause as typing.
    EXPECT_EQ(handovers, (QList<Handover>{{variantA, u"Utkast"_s, 0.5}}));
}

TEST_F(BufferedMessageSubjectFieldTest, ACommitHandsOverBeforeItReturnsAndEndsThePause)
{
    auto subject = show(variantA, QString());
    QTest::keyClicks(fieldOf(window), u"Hej"_s);
    subject->commit();
    EXPECT_EQ(handovers, (QList<Handover>{{variantA, u"Hej"_s, 0}}));
    clock.advance(5);
    EXPECT_EQ(handovers.size(), 1);
}

TEST_F(BufferedMessageSubjectFieldTest, AVariableInsertedInTheSubjectIsHandedOverLikeTyping)
{
    auto subject = show(variantA, u"Hej "_s);
    // Puts the cursor after the trailing space, where the token is to land, without selecting the
    // text it would otherwise replace.
    fieldOf(window)->end(false);
    ASSERT_TRUE(target.insertToken(u"{{Förnamn}}"_s));
    EXPECT_EQ(subject->draft(), u"Hej {{Förnamn}}"_s);
    EXPECT_TRUE(handovers.isEmpty());
    clock.advance(0.5);
    EXPECT_EQ(handovers, (QList<Handover>{{variantA, u"Hej {{Förnamn}}"_s, 0.5}}));
}
