#include "editor/AdvancedTextFormattingButton.h"

#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"
#include "foundation/Localization.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

AdvancedTextFormattingButton::AdvancedTextFormattingButton(EditorBus &bus, const QUuid &editorID,
                                                           const MailTextStyle &defaultStyle, QWidget *parent)
    : QToolButton(parent)
    , m_bus(bus)
    , m_editorID(editorID)
    , m_defaultStyle(defaultStyle)
{
    setText(u"Aa"_s);
    QFont medium = font();
    medium.setPointSize(12);
    medium.setWeight(QFont::Medium);
    setFont(medium);
    // Reached by Tab; a click leaves the focus in the editor it formats.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Typsnitt, storlek och textfärg")));
    setAccessibleName(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avancerad textformatering")));
    connect(this, &QToolButton::clicked, this, &AdvancedTextFormattingButton::toggle);
    connect(&bus, &EditorBus::advancedTextFormattingRequested, this, [this](const QUuid &id) {
        if (id == m_editorID)
            showPopup();
    });
}

void AdvancedTextFormattingButton::showPopup()
{
    if (m_popup)
        return;
    // Every opening starts again from the default style.
    m_popup = new AdvancedTextFormattingPopup(m_bus, m_editorID, m_defaultStyle, this);
    // A closed popup is only deleted later; it is gone for the button at once.
    connect(m_popup, &AdvancedTextFormattingPopup::closed, this, [this] { m_popup = nullptr; });
    m_popup->openAt(this);
}

void AdvancedTextFormattingButton::toggle()
{
    if (m_popup) {
        m_popup->close();
        return;
    }
    showPopup();
}

} // namespace kestrelay
