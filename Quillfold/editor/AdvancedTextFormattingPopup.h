#pragma once

#include "richtext/MailTextStyle.h"

#include <QFrame>
#include <QUuid>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The "Textformatering" popup of an "Aa" button: family, size and text colour for the selection
// of one rich-text editor, or for the text typed next. It opens on the default style of what is
// edited (never on the style of the selection) and starts again from it on every opening.
// "Utskickets standard" puts the default back and sends nothing; "Använd" (also Return) sends the
// chosen style, normalised, on the editor bus to the editor and closes the popup; any other way
// of closing sends nothing.
//
// The choice itself is a plain value (Choice), so what the controls hold and what is sent is
// tested without widgets. GUI thread only.

namespace kestrelay {

class EditorBus;

class AdvancedTextFormattingPopup : public QFrame
{
    Q_OBJECT

public:
    static constexpr int popupWidth = 320;
    static constexpr int margin = 18;
    static constexpr int spacing = 14;
    static constexpr int minimumPointSize = 9;
    static constexpr int maximumPointSize = 24;

    // What the popup's controls hold.
    struct Choice
    {
        QString fontFamily;
        double pointSize = 12;
        QString textColorHex;

        static Choice from(const MailTextStyle &style);
        // The style the preview shows and "Använd" sends.
        MailTextStyle style() const;
    };

    AdvancedTextFormattingPopup(EditorBus &bus, const QUuid &editorID, const MailTextStyle &defaultStyle,
                                QWidget *parent = nullptr);

    const Choice &choice() const { return m_choice; }
    // Opens below `anchor`.
    void openAt(const QWidget *anchor);

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setChoice(const Choice &choice);
    void chooseColor();
    void apply();

    EditorBus &m_bus;
    const QUuid m_editorID;
    const MailTextStyle m_defaultStyle;
    Choice m_choice;
    QComboBox *m_family;
    QSpinBox *m_size;
    QPushButton *m_color;
    QLabel *m_preview;
    bool m_choosingColor = false;
};

} // namespace kestrelay
