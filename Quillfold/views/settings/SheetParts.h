#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUuid>

class QBoxLayout;
class QFont;
class QLabel;
class QMessageBox;
class QVBoxLayout;
class QWidget;

#include <functional>

namespace kestrelay {
class EditorBus;
}

// The pieces the settings sheets are built from, so that they look alike: a header with a symbol
// in the accent colour beside a title and a subtitle, texts in the secondary colour, a label led
// by a symbol, and the window-modal alerts they ask questions in. Texts are shown as plain text,
// as given. GUI thread only. The lines between the parts are the shared plain dividers.

namespace kestrelay::SheetParts {

struct Header
{
    QWidget *widget = nullptr;
    QLabel *title = nullptr;
    QLabel *subtitle = nullptr;
};

// A row aligned at the top, `padding` on every side, spacing 14: the symbol in the title-2 size
// and the accent colour, then the title (title 2, semibold) over the wrapped subtitle (4 apart).
Header header(const QString &symbol, const QString &title, const QString &subtitle, int padding, QWidget *parent);

// A frameless scroll area filling `pane`, and in it the column the pane's parts go into, `margin`
// inside its edges and `spacing` apart; the caller ends it with a stretch.
QVBoxLayout *scrollingColumn(QWidget *pane, int margin, int spacing);

// The bold, italic and underline buttons ("<prefix>-bold", "-italic", "-underline") added to `row`;
// each toggles its trait in the editor `editorID` names at the click, so an editor made anew is
// the one reached.
void addTextTraitButtons(QBoxLayout *row, EditorBus &bus, std::function<QUuid()> editorID, const QString &prefix,
                         QWidget *parent);

// A wrapped label in the secondary colour, in `font`.
QLabel *secondaryText(const QString &text, const QFont &font, QWidget *parent);

// The symbol, then the text, both in the secondary colour and `font`; the text is `textLabel`.
QWidget *symbolLabel(const QString &symbol, const QString &text, const QFont &font, QWidget *parent,
                     QLabel **textLabel = nullptr);

// A window-modal alert over `parent`'s window with the title as its text and the message below;
// the caller adds the buttons and opens it. It deletes itself when it closes.
QMessageBox *alert(QWidget *parent, const QString &objectName, const QString &title, const QString &message);

// Points `slot` at the dialog until the dialog finishes, so that an owner asking for its open
// dialog never gets one that closed and waits to be deleted. The slot's owner outlives the dialog.
template<typename Dialog>
void keepWhileOpen(QPointer<Dialog> &slot, Dialog *dialog)
{
    slot = dialog;
    QObject::connect(dialog, &QDialog::finished, dialog, [&slot, dialog] {
        if (slot == dialog)
            slot.clear();
    });
}

} // namespace kestrelay::SheetParts
