/*
 * Builds the collapsible pacing editor and moves numbers between its text fields and the sending
 * settings. PacingRules supplies the rows, and one index ties a row in m_rows to its field in
 * m_fields, so the order and number of rows must stay the same for all settings. setContent()
 * fills m_rows and has to run before a field is edited or looked up. Edits leave through
 * committed(), and opening the panel is left to the owner in the same way.
 */
#include "views/send/PacingEditorCard.h"

#include "foundation/Localization.h"
#include "views/components/AppFonts.h"
#include "views/components/Divider.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *sectionHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppFonts::subheadline(QFont::DemiBold));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Fixed widths line the fields and units up in columns, whatever the length of each label or unit.
constexpr int fieldWidth = 64;
constexpr int unitWidth = 48;

} // namespace

PacingEditorCard::PacingEditorCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"send-pacing-content"_s);
    setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avancerade inställningar för pauser, gränser och nya försök")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(u"send-pacing-toggle"_s);
    m_toggle->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Tempo och gränser")));
    m_toggle->setFont(AppFonts::body(QFont::DemiBold));
    m_toggle->setCheckable(true);
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::RightArrow);
    connect(m_toggle, &QToolButton::toggled, this, &PacingEditorCard::expandedToggled);
    header->addWidget(m_toggle);
    header->addStretch(1);
    header->addSpacing(8);
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"send-pacing-summary"_s);
    m_summary->setFont(AppFonts::subheadline());
    m_summary->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(m_summary);
    layout->addLayout(header);

    m_panel = new QWidget(this);
    m_panel->setObjectName(u"send-pacing-panel"_s);
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(10);
    // The defaults serve to get the labels, units and order. The values shown come later, from
    // setContent().
    const QList<PacingRow> rows = PacingRules::rows(SendingSettings::newCampaignDefaults());
    for (int index = 0; index < rows.size(); ++index) {
        if (index == 0)
            panel->addWidget(sectionHeading(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Mellan mejl")), m_panel));
        // Index 4 is the fifth row, the limit per sender and run, where the second section begins.
        // A row added before it in PacingRules::rows() means this number must move too.
        if (index == 4) {
            panel->addSpacing(2);
            panel->addWidget(plainDivider(m_panel));
            panel->addSpacing(2);
            panel->addWidget(sectionHeading(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Gränser och nya försök")), m_panel));
        }
        auto *row = new QWidget(m_panel);
        // Found by field and not by position, so runLimitRow() still points at the right row if
        // the order changes.
        if (rows[index].field == PacingRow::Field::maximumPerRun) {
            row->setObjectName(u"send-run-limit"_s);
            m_runLimit = row;
        }
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(10);
        auto *label = new QLabel(rows[index].label, row);
        label->setFont(AppFonts::subheadline());
        rowLayout->addWidget(label);
        rowLayout->addStretch(1);
        rowLayout->addSpacing(8);
        auto *edit = new QLineEdit(row);
        edit->setFixedWidth(fieldWidth);
        edit->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Värde")));
        edit->setAlignment(Qt::AlignRight);
        edit->setFont(AppFonts::subheadline());
        edit->setAccessibleName(rows[index].label);
        // The index is captured by value and is the position the field gets in m_fields at the end
        // of this pass.
        connect(edit, &QLineEdit::editingFinished, this, [this, index] { commit(index); });
        rowLayout->addWidget(edit);
        auto *unit = new QLabel(rows[index].unit, row);
        unit->setFont(AppFonts::subheadline());
        unit->setForegroundRole(QPalette::PlaceholderText);
        unit->setFixedWidth(unitWidth);
        rowLayout->addWidget(unit);
        panel->addWidget(row);
        m_fields.append(edit);
    }
    layout->addWidget(m_panel);
}

// Searches the rows of the latest setContent(); before the first call there are none and the
// result is null.
QLineEdit *PacingEditorCard::field(PacingRow::Field field) const
{
    for (int index = 0; index < m_rows.size(); ++index) {
        if (m_rows[index].field == field)
            return m_fields[index];
    }
    return nullptr;
}

void PacingEditorCard::setContent(const SendingSettings &settings, bool expanded)
{
    m_rows = PacingRules::rows(settings);
    m_summary->setText(PacingRules::summary(settings));
    m_summary->setAccessibleName(PacingRules::accessibleSummary(settings));
    {
        // Keeps setChecked() from reporting the owner's own state back through expandedToggled().
        const QSignalBlocker quiet(m_toggle);
        m_toggle->setChecked(expanded);
    }
    m_toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_panel->setVisible(expanded);
    const QLocale locale;
    for (int index = 0; index < m_rows.size(); ++index) {
        QLineEdit *edit = m_fields[index];
        // Updated even while the user is typing, so the description gives the stored value with
        // its unit, such as "90 sek".
        edit->setAccessibleDescription(locale.toString(m_rows[index].shown) + u' ' + m_rows[index].unit);
        // Typing under way stays until it is committed.
        if (!edit->isModified())
            edit->setText(locale.toString(m_rows[index].shown));
    }
}

void PacingEditorCard::commit(int index)
{
    QLineEdit *edit = m_fields[index];
    // editingFinished also comes when a field merely loses focus; without an edit there is nothing
    // to commit.
    if (!edit->isModified())
        return;
    bool ok = false;
    const qint64 value = QLocale().toLongLong(edit->text().trimmed(), &ok);
    // From here the field counts as unedited, so a setContent() made in answer to committed() may
    // replace its text.
    edit->setModified(false);
    // Empty text, letters and decimals end here: the stored value is put back and no signal is
    // sent.
    if (!ok) {
        edit->setText(QLocale().toString(m_rows[index].shown));
        return;
    }
    // The model stores the clamped value; the field then shows what was stored.
    edit->setText(QLocale().toString(PacingRules::clampInto(value, m_rows[index].lowest, m_rows[index].highest)));
    // Sends the number as typed, not the clamped one. With a shortest pause of 5, typing 500 as
    // the longest pause shows 180 in the field and emits 500, and the receiver does its own
    // clamping.
    emit committed(m_rows[index].field, value);
}

} // namespace kestrelay
