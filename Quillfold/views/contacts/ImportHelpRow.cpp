/*
 * Shows a line of import help with two link buttons, in a wide or a narrow form. The widgets are
 * made once; for each form a function sets which of them are visible and puts them in a new
 * layout. The stack picks the form from the widths registered with it, and the query methods read
 * the stack's choice instead of keeping a state of their own.
 */
#include "views/contacts/ImportHelpRow.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/FirstFitStack.h"
#include "views/components/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int helpSpacing = 7;
constexpr int helpMinimumGap = 8;

QString wideText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontaktfiler: Excel, CSV, TSV eller TXT"));
}

QString narrowText()
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Excel, CSV, TSV eller TXT"));
}

} // namespace

ImportHelpRow::ImportHelpRow(std::function<void()> showImportGuide, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"contact-import-help"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 20, 14);
    m_stack = new FirstFitStack(this);
    layout->addWidget(m_stack);

    const QColor secondary = palette().color(QPalette::PlaceholderText);
    m_icon = SymbolIcons::label(u"info.circle"_s, 14, secondary, m_stack);
    m_icon->setAccessibleName(QString());
    // One label per arrangement, each with its own text, so that neither's size changes.
    const auto textLabel = [this](const QString &text) {
        auto *label = new QLabel(text, m_stack);
        label->setObjectName(u"contact-import-help-text"_s);
        label->setFont(AppFonts::subheadline());
        label->setForegroundRole(QPalette::PlaceholderText);
        // Keeps the label at its text's width, so spare room goes to the stretch between text and
        // buttons.
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return label;
    };
    m_text = textLabel(wideText());
    m_shortText = textLabel(narrowText());
    // A fixed label, the application's name for the other program.
    m_numbers = new QPushButton(u"Numbers…"_s, m_stack);
    m_numbers->setObjectName(u"contact-import-numbers"_s);
    m_numbers->setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera från Numbers")));
    m_guide = new QPushButton(SymbolIcons::icon(u"questionmark.circle"_s),
                              uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importhjälp")), m_stack);
    m_guide->setObjectName(u"contact-import-guide"_s);
    m_guide->setAccessibleDescription(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visar filformat, importsteg och valfri CSV-mall")));
    for (QPushButton *link : {m_numbers, m_guide}) {
        ButtonStyles::makeLink(*link);
        link->setFont(AppFonts::subheadline());
        // Without this, Enter in a surrounding dialog could press the link.
        link->setAutoDefault(false);
        // Both links run the same callback. Each connection holds its own copy, and the callback
        // must not be empty, since calling an empty std::function throws.
        connect(link, &QPushButton::clicked, this, [showImportGuide] { showImportGuide(); });
    }

    const auto row = [this](bool wide) {
        // Both forms share these widgets, so each one sets all three visibilities and undoes what
        // the other left.
        m_icon->setVisible(wide);
        m_text->setVisible(wide);
        m_shortText->setVisible(!wide);
        auto *line = new QHBoxLayout;
        line->setSpacing(helpSpacing);
        if (wide)
            line->addWidget(m_icon, 0, Qt::AlignVCenter);
        line->addWidget(wide ? m_text : m_shortText);
        line->addSpacing(helpMinimumGap);
        line->addStretch(1);
        line->addWidget(m_numbers);
        line->addWidget(m_guide);
        return line;
    };
    m_stack->addArrangement({[this] {
                                 // Must cover what row(true) lays out. Beyond the four size hints
                                 // it reserves 8 + 4 * 7 = 36 pixels.
                                 return m_icon->sizeHint().width() + m_text->sizeHint().width() + helpMinimumGap
                                     + m_numbers->sizeHint().width() + m_guide->sizeHint().width() + 4 * helpSpacing;
                             },
                             [row] { return row(true); }});
    // Needs no width, so it is the fallback and has to be added after the wide form.
    m_stack->addArrangement({[] { return 0; }, [row] { return row(false); }});
}

bool ImportHelpRow::isWide() const
{
    // Index 0 is the wide form because it is added first in the constructor.
    return m_stack->currentArrangement() == 0;
}

QString ImportHelpRow::text() const
{
    return isWide() ? m_text->text() : m_shortText->text();
}

} // namespace kestrelay
