#pragma once

#include "richtext/MailTextStyle.h"

#include <QPointer>
#include <QToolButton>
#include <QUuid>

// The "Aa" button beside a rich-text editor's toolbar: it opens the text-formatting popup for that
// editor, on a click or when the editor bus asks for this editor's popup (the Format menu's
// "Avancerad formatering…"). It takes no focus, so the editor keeps its selection while the popup
// is open. A click while the popup is open closes it. GUI thread only.

namespace kestrelay {

class AdvancedTextFormattingPopup;
class EditorBus;

class AdvancedTextFormattingButton : public QToolButton
{
    Q_OBJECT

public:
    AdvancedTextFormattingButton(EditorBus &bus, const QUuid &editorID, const MailTextStyle &defaultStyle,
                                 QWidget *parent = nullptr);

    const QUuid &editorID() const { return m_editorID; }
    void setDefaultStyle(const MailTextStyle &style) { m_defaultStyle = style; }
    const MailTextStyle &defaultStyle() const { return m_defaultStyle; }

    // The open popup, if any.
    AdvancedTextFormattingPopup *popup() const { return m_popup; }
    void showPopup();

private:
    void toggle();

    EditorBus &m_bus;
    const QUuid m_editorID;
    MailTextStyle m_defaultStyle;
    QPointer<AdvancedTextFormattingPopup> m_popup;
};

} // namespace kestrelay
