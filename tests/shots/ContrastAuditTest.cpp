/*
 * Puts small windows on screen and checks what contrastProblems reports about the text in them,
 * then checks that drawnTexts ties a text to its widget, colour and place. A ContrastCase fills a
 * window through its build function; the parameterised test shows that window, grabs it as an
 * image and hands both to the audit. The cases that must fail name their text "measured", so the
 * report can be tied to that widget. Expected ratios are computed with
 * ReadableColours::contrastRatio, and left out where only the failure matters.
 */
#include "ContrastAudit.h"

#include "views/components/ButtonStyles.h"
#include "views/components/ReadableColours.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace kestrelay;
using namespace kestrelay::shots;
using namespace Qt::StringLiterals;

namespace {

// The usual pair in these cases: midGrey on lightWindow comes to about 3.28:1, under the 4.5:1
// asked of normal text but above the 3:1 asked of large text. The same pair can therefore fail at
// 13 pixels and pass at 26.
const QColor lightWindow(0xF0, 0xF0, 0xF0);
const QColor midGrey(0x84, 0x84, 0x84);

// A widget that paints its own background and text, as the step bar and the table delegates do.
class PaintedText : public QWidget
{
public:
    // The fill is a QBrush so that a case can pass a plain colour or a gradient.
    PaintedText(QString text, QBrush fill, QColor colour, int pixelSize, QWidget *parent)
        : QWidget(parent)
        , m_text(std::move(text))
        , m_fill(std::move(fill))
        , m_colour(std::move(colour))
        , m_pixelSize(pixelSize)
    {
        // The height of 40 matches the span of lightAccentGradient, so the gradient runs exactly
        // once from top to bottom.
        setFixedSize(200, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_fill);
        QFont font = painter.font();
        // Set in pixels, so the height does not follow the desktop's font size. At 96 dpi, 13
        // pixels are 9.75 pt and 26 pixels are 19.5 pt, on either side of the 18 pt limit for
        // large text.
        font.setPixelSize(m_pixelSize);
        painter.setFont(font);
        painter.setPen(m_colour);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QBrush m_fill;
    QColor m_colour;
    int m_pixelSize;
};

QLinearGradient lightAccentGradient()
{
    // What the style painted under the primary buttons' white text.
    QLinearGradient gradient(0, 0, 0, 40);
    // White on this top colour gives about 2.4:1 and on the bottom colour about 2.9:1, so both
    // ends stay under 4.5:1.
    gradient.setColorAt(0, QColor(0x61, 0xAF, 0xE0));
    gradient.setColorAt(1, QColor(0x58, 0x9E, 0xCA));
    return gradient;
}

// Adds a label to the window's layout, which must be set already, since layout() is null without
// one. The window may also be a container inside the real one, as in two of the cases. The parent
// owns the label; the pointer returned lets a case disable it or change its palette.
QLabel *label(QWidget &window, const QString &text, const QColor &colour)
{
    auto *label = new QLabel(text, &window);
    label->setObjectName(u"measured"_s);
    QPalette palette = label->palette();
    // Without a colour group, setColor covers active, inactive and disabled alike, so a label
    // disabled afterwards keeps this colour in its palette.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    window.layout()->addWidget(label);
    return label;
}

struct ContrastCase
{
    const char *name;
    // Fills the window (light grey, black text); the text measured is named "measured".
    std::function<void(QWidget &window)> build;
    // When true, the audit must report nothing for the whole window, and ratio is not read.
    bool passes;
    // The ratio the text must be measured at, when it fails; 0 when any failing ratio will do.
    double ratio = 0;
};

// GoogleTest finds this overload through the namespace of ContrastCase, so it has to stay in the
// same one; without it the parameter would be printed as raw bytes.
void PrintTo(const ContrastCase &contrast, std::ostream *out)
{
    *out << contrast.name;
}

class ContrastAuditTest : public ::testing::TestWithParam<ContrastCase>
{};

TEST_P(ContrastAuditTest, MeasuresEachTextAgainstWhatIsPaintedUnderIt)
{
    const ContrastCase &contrast = GetParam();
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, lightWindow);
    palette.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // Has to be in place before build runs, as the cases add their widgets through w.layout().
    window.setLayout(new QVBoxLayout);
    contrast.build(window);
    window.resize(320, 200);
    window.show();

    // The picture is taken after show() and the resize, so it holds the widgets where the layout
    // put them.
    const QStringList problems = contrastProblems(u"case"_s, window, window.grab().toImage());
    if (contrast.passes) {
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        return;
    }
    // One problem and no more: a second would mean that something besides the measured text was
    // reported. The ASSERT also ends the test on an empty list, on which constFirst() must not be
    // called.
    ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems.constFirst().startsWith(u"case: measured \""_s)) << problems.constFirst().toStdString();
    if (contrast.ratio > 0) {
        // Compared as text with two decimals, so midGrey on lightWindow is looked for as "3.28:1".
        const QString ratio = QString::number(contrast.ratio, 'f', 2) + u":1"_s;
        EXPECT_TRUE(problems.constFirst().contains(ratio))
            << problems.constFirst().toStdString() << " not at " << ratio.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ContrastAuditTest,
    ::testing::Values(
        ContrastCase{"BlackLabelOnLightGreyPasses", [](QWidget &w) { label(w, u"Fortsätt"_s, Qt::black); }, true},
        // The step bar's labels as they were: 3.3:1.
        ContrastCase{"GreyLabelOnLightGreyFails", [](QWidget &w) { label(w, u"Granska"_s, midGrey); }, false,
                     ReadableColours::contrastRatio(midGrey, lightWindow)},
        // Not a label at all: text drawn in a paint event is found too.
        ContrastCase{"TextPaintedByTheWidgetItselfIsMeasured",
                     [](QWidget &w) {
                         w.layout()->addWidget(new PaintedText(u"Skriv"_s, lightWindow, midGrey, 13, &w));
                         // The layout was empty until the line above, so item 0 is the widget just
                         // added.
                         w.layout()->itemAt(0)->widget()->setObjectName(u"measured"_s);
                     },
                     false, ReadableColours::contrastRatio(midGrey, lightWindow)},
        // The label's own palette says light grey under it; a parent painted it dark.
        ContrastCase{"BackgroundIsWhatWasPaintedNotWhatThePaletteSays",
                     [](QWidget &w) {
                         // Black on this dark grey is about 1.59:1, while black on the light grey
                         // of the label's palette would be about 18.4:1. An audit that went by the
                         // palette would let the text pass.
                         auto *dark = new QWidget(&w);
                         dark->setAutoFillBackground(true);
                         QPalette palette = dark->palette();
                         palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
                         dark->setPalette(palette);
                         dark->setLayout(new QVBoxLayout);
                         w.layout()->addWidget(dark);
                         QLabel *text = label(*dark, u"Mottagare"_s, Qt::black);
                         palette = text->palette();
                         // The label does not fill its own background, so this colour stays in the
                         // palette and is not painted.
                         palette.setColor(QPalette::Window, lightWindow);
                         text->setPalette(palette);
                     },
                     false, ReadableColours::contrastRatio(Qt::black, QColor(0x30, 0x30, 0x30))},
        // White on the light gradient the style drew under the primary buttons: the lightest row
        // counts, not the average.
        ContrastCase{"WhiteTextOnALightGradientFailsAtItsLightestRow",
                     [](QWidget &w) {
                         // No ratio is given for this case, so it stays 0 and any failing ratio is
                         // accepted.
                         w.layout()->addWidget(
                             new PaintedText(u"Importera fil"_s, lightAccentGradient(), Qt::white, 13, &w));
                         w.layout()->itemAt(0)->widget()->setObjectName(u"measured"_s);
                     },
                     false},
        // 18 pt or more needs 3:1 only.
        ContrastCase{"LargeTextNeedsThreeToOne",
                     [](QWidget &w) {
                         // Same colours as in the painted case that fails at 13 pixels; only the
                         // text size differs.
                         w.layout()->addWidget(new PaintedText(u"Utskick"_s, lightWindow, midGrey, 26, &w));
                         w.layout()->itemAt(0)->widget()->setObjectName(u"measured"_s);
                     },
                     true},
        ContrastCase{"DisabledTextIsExempt", [](QWidget &w) { label(w, u"Granska"_s, midGrey)->setEnabled(false); },
                     true},
        ContrastCase{"TextScrolledOutOfViewIsNotMeasured",
                     [](QWidget &w) {
                         auto *scroll = new QScrollArea(&w);
                         scroll->setFixedHeight(60);
                         // Made without a parent because setWidget() hands it to the scroll area,
                         // which then owns it.
                         auto *content = new QWidget;
                         content->setLayout(new QVBoxLayout);
                         label(*content, u"Synlig"_s, Qt::black);
                         // With 400 pixels between the labels, the grey one lies far below the
                         // 60-pixel view. It would fail if it were measured.
                         content->layout()->addItem(new QSpacerItem(10, 400));
                         label(*content, u"Dold"_s, midGrey);
                         // Called once the content is filled, since the scroll area sizes the
                         // content from its size hint here; labels added later would not be
                         // counted in.
                         scroll->setWidget(content);
                         w.layout()->addWidget(scroll);
                     },
                     true},
        // A button painted by the style with the prominent button's palette: the style's own
        // lighter gradient under white text.
        ContrastCase{"AccentButtonPaintedByTheStyleFails",
                     [](QWidget &w) {
                         auto *button = new QPushButton(u"Fortsätt"_s, &w);
                         button->setObjectName(u"measured"_s);
                         QPalette palette = button->palette();
                         palette.setColor(QPalette::Button,
                                          ReadableColours::fillUnder(QColor(0x00, 0x7A, 0xFF), Qt::white));
                         palette.setColor(QPalette::ButtonText, Qt::white);
                         button->setPalette(palette);
                         w.layout()->addWidget(button);
                     },
                     false},
        ContrastCase{"ProminentButtonPasses",
                     [](QWidget &w) {
                         auto *button = new QPushButton(u"Fortsätt"_s, &w);
                         button->setObjectName(u"measured"_s);
                         QPalette palette = button->palette();
                         // The same blue as in the case before, now as Highlight instead of
                         // Button, and the button then goes through makeProminent().
                         palette.setColor(QPalette::Highlight, QColor(0x00, 0x7A, 0xFF));
                         palette.setColor(QPalette::HighlightedText, Qt::white);
                         button->setPalette(palette);
                         ButtonStyles::makeProminent(*button);
                         w.layout()->addWidget(button);
                     },
                     true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DrawnTextsTest, NameTheWidgetThatDrewEachTextAndItsColour)
{
    QWidget window;
    window.setObjectName(u"window"_s);
    auto *layout = new QVBoxLayout(&window);
    auto *named = new QLabel(u"Ämne"_s, &window);
    named->setObjectName(u"compose-subject-label"_s);
    layout->addWidget(named);
    auto *unnamed = new QLabel(u"Bilagor"_s, &window);
    layout->addWidget(unnamed);
    window.show();

    const QList<DrawnText> texts = drawnTexts(window);
    // An ASSERT, because the indexed checks below need both entries.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0).where, u"compose-subject-label"_s);
    EXPECT_EQ(texts.at(0).text, u"Ämne"_s);
    EXPECT_EQ(texts.at(0).colour, named->palette().color(QPalette::WindowText));
    // The box is expected in the window's coordinates, the same as geometry(), with three pixels
    // of room to the left and right and none above or below.
    EXPECT_TRUE(named->geometry().adjusted(-3, 0, 3, 0).contains(texts.at(0).box)) << "drawn outside its label";
    // A widget without an object name is described by the named window above it and its own class.
    EXPECT_EQ(texts.at(1).where, u"window > QLabel"_s);
}

} // namespace
