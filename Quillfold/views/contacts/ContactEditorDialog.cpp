/*
 * Builds the editor sheet and ties its text fields to a draft copy of the contact. Typing goes
 * from each field into the draft at once, and the draft, not the fields, is what saving hands out.
 * The constructor stacks header, form and footer; the form must exist before the email warning can
 * be shown or hidden, because it makes the warning row. The clock is read at each edit of an extra
 * field, so the draft is given the time of the change rather than of the save.
 */
#include "views/contacts/ContactEditorDialog.h"

#include "foundation/Localization.h"
#include "model/ContactFieldNames.h"
#include "platform/Clock.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/Divider.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/StatusTone.h"
#include "views/components/SymbolIcons.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLineEdit *editorField(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace

// The draft copies the contact out of m_inputs, so m_inputs must stay declared before m_draft:
// members are initialised in declaration order, not in the order of this list.
ContactEditorDialog::ContactEditorDialog(Inputs inputs, Clock &clock, QWidget *parent)
    : QDialog(parent)
    , m_inputs(std::move(inputs))
    , m_clock(clock)
    , m_draft(m_inputs.contact)
{
    setObjectName(u"contact-editor"_s);
    // Set before makeHeader(), which reads windowTitle() for its heading.
    setWindowTitle(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera kontakt")));
    setMinimumSize(minimumSheetSize);
    // A window's first size is otherwise what its wrapped texts need, near the minimum.
    resize(idealSheetSize);
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(makeForm(), 1);
    layout->addWidget(sunkenDivider(this));
    layout->addWidget(makeFooter());
    // Settles the first state of the warning, since a contact can arrive with a doubtful address
    // before anything is typed.
    showEmailWarning();
}

QWidget *ContactEditorDialog::makeHeader()
{
    auto *header = new QWidget(this);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(22, 22, 22, 22);
    layout->setSpacing(4);
    auto *title = new QLabel(windowTitle(), header);
    title->setFont(AppFonts::title2(QFont::DemiBold));
    layout->addWidget(title);
    auto *note = new QLabel(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Alla ändringar sparas samtidigt när du väljer Spara.")), header);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(note);
    return header;
}

QWidget *ContactEditorDialog::makeForm()
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(14);

    auto *basics = new QGroupBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Grunduppgifter")), content);
    auto *basicsForm = new QFormLayout(basics);
    const QString nameLabel = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Fullständigt namn"));
    m_name = editorField(u"contact-editor-name"_s, nameLabel, basics);
    m_name->setText(m_draft.contact().name);
    basicsForm->addRow(nameLabel, m_name);
    const QString emailLabel = uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-post"));
    m_email = editorField(u"contact-editor-email"_s, emailLabel, basics);
    m_email->setText(m_draft.contact().email);
    basicsForm->addRow(emailLabel, m_email);

    m_emailWarningRow = new QWidget(basics);
    auto *warningLayout = new QHBoxLayout(m_emailWarningRow);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    warningLayout->setSpacing(6);
    auto *symbol = new QLabel(m_emailWarningRow);
    symbol->setPixmap(SymbolIcons::icon(u"exclamationmark.circle.fill"_s).pixmap(14, 14));
    warningLayout->addWidget(symbol);
    m_emailWarning =
        new QLabel(uiText(QT_TRANSLATE_NOOP("Kestrelay", "E-postadressen verkar vara felaktig")), m_emailWarningRow);
    m_emailWarning->setObjectName(u"contact-editor-email-warning"_s);
    // A copy of the label's palette in which only the text colour is changed; the tone's colour is
    // worked out from that same palette.
    QPalette red = m_emailWarning->palette();
    red.setColor(QPalette::WindowText, statusToneColor(StatusTone::red, red));
    m_emailWarning->setPalette(red);
    warningLayout->addWidget(m_emailWarning, 1);
    basicsForm->addRow(QString(), m_emailWarningRow);
    layout->addWidget(basics);

    // textEdited reports typing but not setText(), so filling the fields above writes nothing back
    // to the draft.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { m_draft.setName(text); });
    connect(m_email, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.setEmail(text);
        showEmailWarning();
    });

    if (!m_inputs.fieldNames.isEmpty()) {
        auto *others = new QGroupBox(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Övriga uppgifter")), content);
        auto *othersForm = new QFormLayout(others);
        for (const QString &name : std::as_const(m_inputs.fieldNames)) {
            // A name offered twice with the same spelling gets one row; a second editor would
            // replace the first in m_fieldEditors, and the two could show different texts.
            if (m_fieldEditors.contains(name))
                continue;
            const QString label = localizedFieldDisplayName(name);
            // These editors share one object name; m_fieldEditors tells them apart by field name.
            auto *field = editorField(u"contact-editor-field"_s, label, others);
            // A form's text label would read a header that looks like markup as rich text.
            auto *title = new QLabel(shownFieldDisplayName(name), others);
            setPlainTextFormat(title);
            field->setText(m_draft.value(name));
            if (ContactEditorDraft::roleOf(name) == ContactEditorFieldRole::preferredSender)
                field->setPlaceholderText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Valfri avsändaradress")));
            // The lambda keeps its own copy of `name`, so it does not depend on the list being
            // looped over.
            connect(field, &QLineEdit::textEdited, this,
                    [this, name](const QString &text) { m_draft.setValue(name, text, m_clock.now()); });
            m_fieldEditors.insert(name, field);
            othersForm->addRow(title, field);
        }
        layout->addWidget(others);
    }
    // Takes up the spare height, so the groups stay at the top of a tall sheet.
    layout->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *ContactEditorDialog::makeFooter()
{
    auto *footer = new QWidget(this);
    auto *layout = new QHBoxLayout(footer);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->addStretch(1);
    m_cancelButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), footer);
    m_cancelButton->setObjectName(u"contact-editor-cancel"_s);
    // An auto-default button that has the focus would take over Return; with this off, Return
    // still means Spara while Avbryt is focused.
    m_cancelButton->setAutoDefault(false);
    layout->addWidget(m_cancelButton);
    m_saveButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Spara")), footer);
    m_saveButton->setObjectName(u"contact-editor-save"_s);
    m_saveButton->setDefault(true);
    ButtonStyles::makeProminent(*m_saveButton);
    layout->addWidget(m_saveButton);
    // QDialog already closes on Escape through reject().
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveButton, &QPushButton::clicked, this, &ContactEditorDialog::saveAndClose);
    return footer;
}

void ContactEditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the name each time the sheet is shown, after the base class has done its own
    // show handling.
    m_name->setFocus(Qt::OtherFocusReason);
}

void ContactEditorDialog::showEmailWarning()
{
    // Hides the whole row, so symbol and text come and go together.
    m_emailWarningRow->setVisible(m_draft.showsEmailWarning());
}

void ContactEditorDialog::saveAndClose()
{
    // Return held down repeats the default button: the contact is stored once.
    if (m_saved)
        return;
    // Set before `save` runs, so a second click arriving while it runs is turned away too; it is
    // not reset, so one dialog saves at most once.
    m_saved = true;
    if (m_inputs.save)
        m_inputs.save(m_draft.contact());
    accept();
}

} // namespace kestrelay
