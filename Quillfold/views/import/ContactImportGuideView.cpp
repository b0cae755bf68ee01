/*
 * Lays out the help dialog on contact files and wires its two buttons. The constructor stacks a
 * header, a scrolling middle and a footer, with a divider between each, and only the middle grows
 * with the window. makeBlocks fills the middle from top to bottom, mostly through guideBlock,
 * which pairs a title row with a wrapped text. The dialog reads no contact data: its texts are
 * fixed literals looked up through uiText, and the only outside action is the download callback
 * handed to the constructor.
 */
#include "views/import/ContactImportGuideView.h"

#include "contacts/ContactCsvTemplate.h"
#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/RoundedPanel.h"
#include "views/components/SymbolIcons.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// Plain text is forced because a QLabel otherwise guesses the format and could take markup-like
// characters for rich text. The dimmed colour is set as a palette role, not as a fixed colour, so
// it follows the label's palette.
QLabel *guideText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A block's title: its symbol beside it, in the headline font.
QWidget *guideTitle(const QString &symbol, const QString &title, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The symbol gets a colour value read from the parent's palette at this moment, unlike the
    // title beside it, which draws with its own palette.
    layout->addWidget(SymbolIcons::label(symbol, 16, parent->palette().color(QPalette::WindowText), row));
    auto *label = new QLabel(title, row);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::body(QFont::DemiBold));
    layout->addWidget(label, 1);
    return row;
}

// Title and text sit 6 apart, much closer than the 20 that makeBlocks leaves between blocks, so
// each text reads as belonging to its title.
QWidget *guideBlock(const QString &symbol, const QString &title, const QString &text, QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(guideTitle(symbol, title, block));
    layout->addWidget(guideText(text, block));
    return block;
}

} // namespace

ContactImportGuideView::ContactImportGuideView(std::function<void()> downloadTemplate, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"contact-import-guide"_s);
    // One string serves both as window title and as visible heading, so the two stay the same in
    // every language.
    const QString title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontaktfiler"));
    setWindowTitle(title);
    setMinimumSize(minimumGuideWidth, minimumGuideHeight);
    resize(idealGuideWidth, idealGuideHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(24, 22, 24, 18);
    headerLayout->setSpacing(12);
    const QColor accent = palette().color(QPalette::Highlight);
    auto *badge = new RoundedPanel(10, 0, 0, header);
    badge->setFill(withOpacity(accent, 0.12));
    badge->setFixedSize(38, 38);
    QLabel *symbol = SymbolIcons::label(u"tablecells"_s, 22, accent, badge);
    symbol->setAlignment(Qt::AlignCenter);
    badge->contentLayout()->addWidget(symbol, 0, Qt::AlignCenter);
    // Aligned to the top so that the badge stays level with the heading when the line under it
    // wraps and the header grows.
    headerLayout->addWidget(badge, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto *heading = new QLabel(title, header);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(AppFonts::title2(QFont::DemiBold));
    titles->addWidget(heading);
    titles->addWidget(
        guideText(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                           "Välj en fil först. I nästa steg väljer du vad varje kolumn innehåller.")),
                  header));
    headerLayout->addLayout(titles, 1);
    layout->addWidget(header);
    layout->addWidget(sunkenDivider(this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"contact-import-guide-content"_s);
    // The content takes the viewport's width, which makes its labels wrap to fit. Without this,
    // and with the horizontal bar turned off below, text wider than the viewport could not be
    // reached.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width independent of the content's height,
    // so the text does not wrap anew when scrolling becomes necessary.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // makeBlocks returns a widget without a parent; setWidget takes ownership of it.
    scroll->setWidget(makeBlocks());
    // The only stretch in the outer layout: extra height goes to the scrolling part, while header
    // and footer keep theirs.
    layout->addWidget(scroll, 1);
    layout->addWidget(sunkenDivider(this));

    auto *footer = new QWidget(this);
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->setContentsMargins(24, 14, 24, 14);
    footerLayout->setSpacing(10);
    QLabel *encodings =
        guideText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfiler: UTF-8, UTF-16, Windows-1252 och Latin-1")), footer);
    encodings->setFont(AppFonts::subheadline());
    // The stretch lets the encodings line take the spare width, which pushes both buttons to the
    // right edge.
    footerLayout->addWidget(encodings, 1);
    auto *download = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Hämta CSV-mall")), footer);
    download->setObjectName(u"contact-import-guide-download"_s);
    download->setIcon(SymbolIcons::icon(u"square.and.arrow.down"_s));
    // Push buttons in a QDialog are auto-default, so with the focus here Return would press this
    // one. Turned off, Return goes to the default button, while Space still presses this one.
    download->setAutoDefault(false);
    // The callback is moved into the connection and lives as long as the button does. An empty one
    // makes the click do nothing instead of throwing.
    connect(download, &QPushButton::clicked, this, [downloadTemplate = std::move(downloadTemplate)] {
        if (downloadTemplate)
            downloadTemplate();
    });
    footerLayout->addWidget(download);
    auto *done = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klart")), footer);
    done->setObjectName(u"contact-import-guide-done"_s);
    done->setDefault(true);
    ButtonStyles::makeProminent(*done);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    footerLayout->addWidget(done);
    layout->addWidget(footer);
}

// Called once, from the constructor, after the dialog's palette can be read for the example box.
// The order of the statements is the order on screen, so moving a block means moving its call.
QWidget *ContactImportGuideView::makeBlocks()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 22);
    layout->setSpacing(20);
    // Takes untranslated literals: QT_TRANSLATE_NOOP only marks them for the translation tools and
    // returns them unchanged, and uiText does the lookup here. A text that isn't marked at the
    // call would not be collected for translation.
    const auto block = [&](const char16_t *symbol, const char *title, const char *text) {
        layout->addWidget(guideBlock(QString::fromUtf16(symbol), uiText(title), uiText(text), content));
    };
    // These texts describe the import in words, such as formats, name splitting and skipped rows.
    // Nothing here derives them from the importing code, so a change of behaviour there needs a
    // change of wording here.
    block(u"tablecells", QT_TRANSLATE_NOOP("Kestrelay", "Numbers"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "Använder du Numbers? Välj Arkiv → Exportera till → Excel eller CSV och "
                            "importera sedan den exporterade filen. Filer i formatet .numbers kan inte "
                            "importeras direkt."));
    block(u"doc.text", QT_TRANSLATE_NOOP("Kestrelay", "Filformat"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "Excel (.xlsx), CSV (.csv), TSV (.tsv) och textfiler (.txt) stöds. Kestrelay "
                            "läser det första bladet i en Excel-fil. Äldre Excel-filer (.xls) behöver "
                            "först sparas som .xlsx."));
    block(u"rectangle.topthird.inset.filled", QT_TRANSLATE_NOOP("Kestrelay", "Kolumnnamn är valfria"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "Kestrelay föreslår matchningen automatiskt när första raden innehåller "
                            "kolumnnamn. Filer utan kolumnnamn fungerar också."));
    block(u"envelope", QT_TRANSLATE_NOOP("Kestrelay", "E-post krävs"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "En kolumn måste innehålla mottagarnas e-postadresser. Namn, titel, företag, "
                            "kundnummer och avsändare är valfria."));
    block(u"number", QT_TRANSLATE_NOOP("Kestrelay", "Kundnummer och koder"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "Formatera kundnummer och andra koder som text i Excel om inledande nollor "
                            "ska bevaras exakt."));

    // The example: the template's two lines, which the user may select and copy.
    auto *example = new QWidget(content);
    // The example is assembled by hand because guideBlock only takes a single text, and this one
    // needs a panel and several notes. Its spacing of 9 keeps the notes with the box.
    auto *exampleLayout = new QVBoxLayout(example);
    exampleLayout->setContentsMargins(0, 0, 0, 0);
    exampleLayout->setSpacing(9);
    exampleLayout->addWidget(
        guideTitle(u"checkmark.circle"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Exempel")), example));
    auto *box = new RoundedPanel(9, 13, 0, example);
    box->setObjectName(u"contact-import-guide-example"_s);
    // The two factors multiply to 0.099, so the box is a faint tint of the text colour, in light
    // and dark palettes alike.
    box->setFill(withOpacity(palette().color(QPalette::WindowText), 0.18 * 0.55));
    // The second line comes from the template's own constant, so a changed example row shows up
    // here by itself; the column names are a literal of this code and have to be kept in step by
    // hand.
    auto *lines = new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Namn;Epost")) + u'\n'
                                 + QString::fromUtf16(contactCsvTemplateExampleRow),
                             box);
    lines->setObjectName(u"contact-import-guide-example-text"_s);
    lines->setTextFormat(Qt::PlainText);
    QFont monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Relies on the body font being sized in pixels. For a font sized in points pixelSize() is -1,
    // and the resulting -2 is not a size Qt accepts.
    monospace.setPixelSize(AppFonts::body().pixelSize() - 1);
    lines->setFont(monospace);
    // A QLabel's text can't be selected by default, so both flags are needed for copying the
    // lines.
    lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->contentLayout()->addWidget(lines);
    exampleLayout->addWidget(box);
    // Each note becomes its own label, so the spacing of the example's layout separates them
    // without blank lines in the translated texts.
    for (const char *note : {QT_TRANSLATE_NOOP("Kestrelay",
                                               "Vanliga kolumnnamn känns igen automatiskt. Du kan alltid "
                                               "ändra vad varje kolumn innehåller innan något importeras."),
                             QT_TRANSLATE_NOOP("Kestrelay",
                                               "Mallen innehåller bara namn och e-post. Lägg till de "
                                               "kolumner du behöver; alla andra fält är valfria."),
                             QT_TRANSLATE_NOOP("Kestrelay",
                                               "Exempelraden använder en skyddad exempeladress och måste "
                                               "ersättas med en riktig kontakt före import.")}) {
        QLabel *label = guideText(uiText(note), example);
        label->setFont(AppFonts::subheadline());
        exampleLayout->addWidget(label);
    }
    layout->addWidget(example);

    // The double braces are shown as they stand: the text goes through uiText alone, with no
    // values filled in.
    block(u"curlybraces", QT_TRANSLATE_NOOP("Kestrelay", "Namn och egna fält"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "Fullständigt namn kan användas för variablerna {{Förnamn}} och {{Efternamn}}. "
                            "Kestrelay använder då första ordet som förnamn och resten som efternamn; "
                            "separata namnkolumner ger exaktast resultat. Även kolumner som Kundnummer, "
                            "Ort eller Produkt kan användas som variabler."));
    // Added to the outer layout directly, in the smaller font and without a title, so it reads as
    // a remark on the block above it.
    QLabel *note =
        guideText(uiText(QT_TRANSLATE_NOOP("Kestrelay",
                                           "Namn med japanska, kinesiska eller koreanska tecken delas inte upp "
                                           "automatiskt. Importera separata kolumner för förnamn och efternamn om "
                                           "du vill använda dessa variabler.")),
                  content);
    note->setFont(AppFonts::subheadline());
    layout->addWidget(note);
    block(u"arrow.down.doc", QT_TRANSLATE_NOOP("Kestrelay", "Två sätt att importera"),
          QT_TRANSLATE_NOOP("Kestrelay",
                            "Dra kontaktfilen till kontaktdelen eller klicka på Importera. Ogiltiga "
                            "e-postadresser och dubbletter hoppas över."));
    // Because the scroll area stretches the content to the viewport, a tall window can leave
    // height over. The stretch takes it up, so the blocks stay together at the top.
    layout->addStretch(1);
    return content;
}

} // namespace kestrelay
