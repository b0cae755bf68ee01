/*
 * Pictures the text editing widgets on their own: the editor, the preview, the subject field and
 * the formatting popup. Each is filled from the demo's draft campaign, which draftCampaign looks
 * up in the store. The editor and the preview are wrapped by darkPage, and the editor is also
 * formatted through the editor bus once its screen exists. The other three need no second step.
 */
#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "editor/AdvancedTextFormattingPopup.h"
#include "editor/EditorBus.h"
#include "editor/RichTextEditor.h"
#include "editor/RichTextPreview.h"
#include "editor/SubjectTextField.h"
#include "foundation/Localization.h"
#include "richtext/RichTextConversion.h"
#include "store/CampaignStore.h"

#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The editor and the preview stand on a dark desktop: their pages must stay white with black
// text all the same.
QPalette darkPalette()
{
    QPalette dark;
    // setColor without a colour group sets the active, inactive and disabled groups alike, so the
    // colours do not depend on whether the window has the focus. Roles not named here keep their
    // defaults.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(0x1e, 0x1e, 0x1e));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    return dark;
}

// Takes over `content`: adding it to the layout makes the page its parent, so callers pass a
// widget without a parent and do not delete it. The content also inherits the page's dark palette
// for the roles it does not set itself.
std::unique_ptr<QWidget> darkPage(QWidget *content)
{
    auto page = std::make_unique<QWidget>();
    page->setPalette(darkPalette());
    // A plain widget placed inside another paints no background of its own without this.
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(content);
    return page;
}

// The reference points into the store's list, so use it before anything changes the campaigns. The
// lookup relies on the demo store holding the draft.
const Campaign &draftCampaign(DemoWorld &demo)
{
    const QList<Campaign> &campaigns = demo.services().store().campaigns();
    const auto it = std::find_if(campaigns.cbegin(), campaigns.cend(),
                                 [&](const Campaign &c) { return c.id == demo.campaigns().draft; });
    return *it;
}

// The demo draft's first line made bold and its second paragraph bulleted through the bus, as the
// toolbar would.
void formatFirstLines(QWidget &screen, DemoWorld &demo)
{
    auto *editor = screen.findChild<RichTextEditor *>();
    editor->setFocus();
    QTextCursor cursor(editor->document());
    // A new cursor stands at position 0. Keeping the anchor there while moving to the end of the
    // block selects the first line's text without its paragraph break.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // The cursor is a copy, so the editor sees a new selection only when it is handed back, here
    // and again below.
    editor->setTextCursor(cursor);
    demo.services().editorBus().toggleTextTrait({editor->editorID(), MailTextTrait::Bold});
    // setPosition moves the anchor too, which drops the first line's selection before the list is
    // toggled. The block is found as the last one: in a draft of three paragraphs the third would
    // get the bullet.
    cursor.setPosition(editor->document()->lastBlock().position());
    editor->setTextCursor(cursor);
    demo.services().editorBus().toggleList();
    // Leaves the caret at the end with nothing selected, so no selection highlight covers the
    // text.
    editor->moveCursor(QTextCursor::End);
}

} // namespace

QList<Shot> editorShots()
{
    return {
        {u"rich-text-editor"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             const Campaign &campaign = draftCampaign(demo);
             AppServices &services = demo.services();
             auto *editor =
                 new RichTextEditor({services.clock(), services.editorBus(), &services.editorCommandContext()},
                                    {campaign.bodyRTF,
                                     {},
                                     campaign.id,
                                     campaign.textStyle.value_or(MailTextStyle()),
                                     uiText("Meddelandetext"),
                                     0.65});
             return darkPage(editor);
         },
         &formatFirstLines, QSize(640, 320)},
        {u"rich-text-preview"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             AttributedTextBuilder text;
             text.append(attributedStringFromRTF(draftCampaign(demo).bodyRTF));
             // The two line breaks set the closing off from the body. The body keeps the
             // formatting of its RTF, while the closing gets the default style.
             text.append(attributedTextFromPlainText(u"\n\n"_s + DemoSender::closing, MailTextStyle()));
             auto *preview = new RichTextPreview;
             preview->setValue(text.take());
             return darkPage(preview);
         },
         {},
         QSize(640, 320)},
        {u"subject-field"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             auto *field = new SubjectTextField;
             field->applyText(draftCampaign(demo).subjectTemplate);
             auto page = std::make_unique<QWidget>();
             auto *layout = new QVBoxLayout(page.get());
             layout->setContentsMargins(24, 24, 24, 24);
             // An empty field shows its placeholder.
             layout->addWidget(new SubjectTextField);
             // Added after the empty field, so the filled one stands below it although it was made
             // first.
             layout->addWidget(field);
             // Takes up the spare height and keeps both fields at the top. Of the 120 pixels asked
             // for, the margins use 48, which leaves 72 for the fields and the gap between them.
             layout->addStretch();
             return page;
         },
         {},
         QSize(640, 120)},
        {u"text-formatting-popup"_s,
         [](DemoWorld &demo) -> std::unique_ptr<QWidget> {
             // The popup alone is the picture; it opens on the campaign's style.
             const Campaign &campaign = draftCampaign(demo);
             return std::make_unique<AdvancedTextFormattingPopup>(demo.services().editorBus(), campaign.id,
                                                                  campaign.textStyle.value_or(MailTextStyle()));
         },
         {},
         QSize(AdvancedTextFormattingPopup::popupWidth, 340)},
    };
}

} // namespace kestrelay::shots
