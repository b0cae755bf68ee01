/*
 * Exercises the small shared widgets and the accessibility settings that one of them follows. Most
 * tests build a widget, then read its child labels, buttons, geometry or text through object names
 * and public getters; the card's contrast test grabs the painted pixels instead. Settings live in
 * an in-memory store, so values are shared only between objects given the same store. Tests that
 * measure sizes show the widget first, because its layout has to run before the geometry means
 * anything.
 */
#include "foundation/SettingsStore.h"
#include "views/components/AccessibilityPreferences.h"
#include "views/components/AppCard.h"
#include "views/components/ElidedLabel.h"
#include "views/components/EmptyStateView.h"
#include "views/components/FirstUseHint.h"
#include "views/components/OutsideTextLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace Qt::StringLiterals;

namespace {

// One pairing of title and action for a single button slot, and whether a button should come of
// it.
struct ActionCase
{
    const char *name;
    EmptyStateView::Action action;
    bool shown;
};

} // namespace

TEST(EmptyStateViewTest, ShowsAButtonOnlyForATitleWithItsAction)
{
    const auto run = [] {};
    const ActionCase cases[] = {
        {"title and action", {u"Nytt utskick"_s, run}, true},
        {"title without action", {u"Nytt utskick"_s, {}}, false},
        {"action without title", {std::nullopt, run}, false},
        {"neither", {}, false},
    };
    for (const char16_t *slot : {u"primary", u"secondary", u"tertiary"}) {
        for (const ActionCase &c : cases) {
            SCOPED_TRACE(QString::fromUtf16(slot).toStdString() + ": " + c.name);
            // The slot names are compared as text through string views, not as pointers. The
            // conditional below yields the chosen member itself, so the assignment fills that one
            // slot and leaves the other two empty.
            EmptyStateView::Content content{u"paperplane"_s, u"Inga utskick"_s, u"Skapa ett utskick."_s, {}, {}, {}};
            (slot == std::u16string_view(u"primary")         ? content.primary
                 : slot == std::u16string_view(u"secondary") ? content.secondary
                                                             : content.tertiary) = c.action;
            const EmptyStateView view(content);
            // Counting every button, besides looking one up by name, also catches a button that
            // turns up in a slot left empty.
            EXPECT_EQ(view.findChildren<QPushButton *>().size(), c.shown ? 1 : 0);
            auto *button = view.findChild<QPushButton *>(u"empty-state-"_s + QString::fromUtf16(slot));
            EXPECT_EQ(button != nullptr, c.shown);
            EXPECT_EQ(view.findChild<QLabel *>(u"empty-state-title"_s)->text(), u"Inga utskick"_s);
            EXPECT_EQ(view.findChild<QLabel *>(u"empty-state-message"_s)->text(), u"Skapa ett utskick."_s);
        }
    }
}

TEST(EmptyStateViewTest, EachButtonRunsItsOwnActionOnce)
{
    // Declared before the view, whose actions hold a reference to it.
    QStringList runs;
    const EmptyStateView view({u"paperplane"_s,
                               u"Inga utskick"_s,
                               u"Skapa ett utskick."_s,
                               {u"Nytt utskick"_s, [&runs] { runs.append(u"primary"_s); }},
                               {u"Importera"_s, [&runs] { runs.append(u"secondary"_s); }},
                               {u"Läs mer"_s, [&runs] { runs.append(u"tertiary"_s); }}});
    // The click order differs from the order of the slots, so a button wired to its neighbour's
    // action would change the recorded list.
    for (const QString &slot : {u"tertiary"_s, u"primary"_s, u"secondary"_s})
        QTest::mouseClick(view.findChild<QPushButton *>(u"empty-state-"_s + slot), Qt::LeftButton);
    EXPECT_EQ(runs, (QStringList{u"tertiary"_s, u"primary"_s, u"secondary"_s}));
    EXPECT_EQ(view.findChild<QPushButton *>(u"empty-state-primary"_s)->text(), u"Nytt utskick"_s);
}

TEST(EmptyStateViewTest, ALongMessageWrapsWithinItsWidth)
{
    // Sixty repeats give 240 characters, and the window is made wide so that the label's own
    // maximum, not the window, limits the line.
    EmptyStateView view({u"paperplane"_s, u"Inga utskick"_s, u"ord "_s.repeated(60), {}, {}, {}});
    view.resize(1000, 700);
    view.show();
    const auto *message = view.findChild<QLabel *>(u"empty-state-message"_s);
    EXPECT_LE(message->width(), EmptyStateView::messageMaximumWidth);
    EXPECT_TRUE(message->wordWrap());
    // Masked because the alignment may hold a vertical flag beside the horizontal one.
    EXPECT_EQ(message->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST(AppCardTest, IsAsTallAsItsContentUnlessItFillsTheHeight)
{
    for (const bool fills : {false, true}) {
        SCOPED_TRACE(fills ? "fills" : "content height");
        // The page sits on the stack and owns the layout, the card and, through the card, the
        // label, so all of them go with it at the end of each round.
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *card = new AppCard(fills, nullptr, &page);
        auto *content = new QLabel(u"Ämnesrad"_s, card);
        content->setFixedHeight(30);
        card->contentLayout()->addWidget(content);
        layout->addWidget(card);
        page.resize(500, 600);
        page.show();
        // The page is 600 tall, so a filling card gets more than 500 even after the layout's
        // margins. Otherwise the card keeps to its content: the label's 30 plus one margin above
        // and one below.
        if (fills)
            EXPECT_GT(card->height(), 500);
        else
            EXPECT_EQ(card->height(), 30 + 2 * AppCard::contentMargin);
        EXPECT_EQ(content->geometry().topLeft(), QPoint(AppCard::contentMargin, AppCard::contentMargin));
    }
}

TEST(AppCardTest, IncreasedContrastDrawsAStrongerBorder)
{
    EXPECT_EQ(AppCard::border(false).width, 1.0);
    EXPECT_EQ(AppCard::border(false).opacity, 0.45);
    EXPECT_EQ(AppCard::border(true).width, 1.5);
    EXPECT_EQ(AppCard::border(true).opacity, 0.9);

    // The card keeps a plain pointer to the preferences, so they are declared first and destroyed
    // last.
    AccessibilityPreferences preferences(SettingsStore::inMemory());
    AppCard card(false, &preferences);
    QPalette palette = card.palette();
    // A black border on white surfaces lets the border's strength be read as lightness: the
    // stronger the border, the lower the value.
    palette.setColor(QPalette::Mid, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    card.setPalette(palette);
    card.resize(200, 100);
    // The middle of the left edge, where the border runs straight.
    const auto edge = [&card] { return card.grab().toImage().pixelColor(0, 50).lightness(); };
    const int normal = edge();
    preferences.setIncreasesContrast(true);
    // The same card is grabbed again without being told anything, so it has to pick up the new
    // preference itself. Black over white on a fully covered pixel gives about 140 at opacity 0.45
    // and about 26 at 0.9, so a gap of 40 leaves room for antialiasing.
    EXPECT_LT(edge(), normal - 40);
}

TEST(FirstUseHintTest, ShowsTheTitleOverTheMessageAsGiven)
{
    // The hint is made without a parent, so the unique_ptr has to delete it.
    std::unique_ptr<QWidget> hint(FirstUseHint::titleAndMessage(u"<b>Avsändare</b>"_s, u"Välj en adress."_s));
    const auto *title = hint->findChild<QLabel *>(u"hint-title"_s);
    const auto *message = hint->findChild<QLabel *>(u"hint-message"_s);
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->text(), u"<b>Avsändare</b>"_s);
    // QLabel's default format would detect the tags and show bold text; plain text keeps them as
    // typed characters.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), u"Välj en adress."_s);
    EXPECT_GT(title->font().weight(), message->font().weight());
}

// With two lines allowed, a text wraps at its words, only its second line is cut, and the label
// is as tall as the lines it shows; a cut text keeps its whole self in the tool tip.
TEST(ElidedLabelTest, TwoLinesWrapThenCutTheSecond)
{
    const QString text = u"2 kontakter · ändringar sparas i kontaktregistret"_s;
    // Two lines offer twice the share: 0.65 makes room for 1.3 times the text, which fits even
    // with a loose break, while 0.3 makes room for only 0.6 of it, so the end must be cut.
    const struct
    {
        const char *name;
        // The width as a share of the text's width on one line.
        double share;
        int lines;
        bool cut;
    } cases[] = {
        {"room for one line", 1.2, 1, false},
        {"two lines", 0.65, 2, false},
        {"not even two lines", 0.3, 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ElidedLabel label;
        label.setMaximumLineCount(2);
        label.setToolTipWhenCut(true);
        label.setFullText(text);
        const QFontMetrics metrics = label.fontMetrics();
        label.resize(int(metrics.horizontalAdvance(text) * c.share), 100);
        label.show();
        // The label marks its line breaks with newlines in the shown text, so splitting there
        // gives one entry per visible line.
        const QStringList lines = label.shownText().split(u'\n');
        EXPECT_EQ(lines.size(), c.lines);
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label.width()) << line.toStdString();
        EXPECT_EQ(label.isCut(), c.cut);
        EXPECT_EQ(lines.constLast().endsWith(u'…'), c.cut);
        // A break takes the place of the space between two words, so joining the lines with spaces
        // must give back the full text.
        if (!c.cut) {
            EXPECT_EQ(lines.join(u' '), text);
        }
        EXPECT_EQ(label.toolTip(), c.cut ? outsideTextToolTip(text) : QString());
        EXPECT_EQ(label.accessibleName(), text);
        EXPECT_EQ(label.fullText(), text);
        // The first line counts with the font's height and each further line adds one line
        // spacing, so two lines need height plus one spacing.
        EXPECT_EQ(label.sizeHint().height(), metrics.height() + (c.lines - 1) * metrics.lineSpacing());
    }
}

TEST(AccessibilityPreferencesTest, AreOffUntilSetAndTellEachChange)
{
    const std::shared_ptr<SettingsStore> settings = SettingsStore::inMemory();
    AccessibilityPreferences preferences(settings);
    QSignalSpy changes(&preferences, &AccessibilityPreferences::changed);
    EXPECT_FALSE(preferences.increasesContrast());
    EXPECT_FALSE(preferences.reducesMotion());

    // Already false, so setting it again must stay silent; only the two real changes below are
    // counted.
    preferences.setReducesMotion(false);
    EXPECT_EQ(changes.size(), 0);
    preferences.setIncreasesContrast(true);
    preferences.setReducesMotion(true);
    EXPECT_EQ(changes.size(), 2);

    // A second object on the same store sees the values only if the setters wrote them to the
    // store rather than keeping them in the first object.
    const AccessibilityPreferences reread(settings);
    EXPECT_TRUE(reread.increasesContrast());
    EXPECT_TRUE(reread.reducesMotion());
}
