#pragma once

#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QVariantAnimation;

// The signature strip under the compose step's message body ("signature-strip"): the closing of
// one active sender in the campaign language. A header area, tinted with the accent colour when
// the closing exists and orange when it is missing, holds the symbol, "Signatur för …" or
// "Signatur saknas för …" with the language, and the signature button; with two or more senders a
// second row holds the sender switcher ("Avsändare", at most 260 px) and the button instead. Under
// it, while the closing exists, its read-only preview, at least 80 px high and as high as its
// text; a change of that height eases out over 0.16 s unless the user asked for reduced motion.
// Without any active sender the strip is empty (isEmpty()) and shows nothing.
//
// It sits on the white message card, so it is drawn in the card's fixed light colours. The
// switcher's choice is kept here (trimmed and lower-cased); a sender that is no longer active
// falls back to the first. The button opens the closing editor through the presenter, and a
// saved closing clears the sender's test dates. Redraws on every change of the store or the mail
// service. Made for one campaign; GUI thread only; the services and the presenter must outlive
// it.

namespace kestrelay {

class AccessibilityPreferences;
class CampaignDocument;
class ComposeStepView;
class MailService;
class RichTextPreview;
class RoundedPanel;
class SenderSheetPresenter;

class SenderSignatureStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int switcherMaximumWidth = 260;
    static constexpr int areaPadding = 12;
    static constexpr int heightAnimationMilliseconds = 160;

    struct Inputs
    {
        // The campaign shown; it outlives the strip.
        CampaignDocument &document;
        MailService &mailService;
        // May be null: the button then opens nothing.
        SenderSheetPresenter *senderSheets = nullptr;
        // Reduced motion turns the preview's height animation off; may be null (motion allowed).
        const AccessibilityPreferences *accessibility = nullptr;
    };

    explicit SenderSignatureStrip(Inputs inputs, QWidget *parent = nullptr);

    // The strip as the compose step's message card shows it: the previewed sender is the step's
    // (the switcher sets it, and the step's changes reach the strip), and the sheets open through
    // the step's presenter.
    static SenderSignatureStrip *forComposeStep(ComposeStepView &screen, QWidget *parent = nullptr);

    const std::optional<QString> &previewSenderAddress() const { return m_previewSenderAddress; }
    // Kept trimmed and lower-cased; previewSenderChosen() reports the switcher's choices.
    void setPreviewSenderAddress(const std::optional<QString> &address);

    // The height the preview last reported and the strip kept.
    double measuredPreviewHeight() const { return m_measuredHeight; }
    // Takes a reported content height of the preview unless it is within a pixel of the kept one.
    void updatePreviewHeight(double height);
    // The preview's height once a running animation has ended.
    int previewTargetHeight() const { return m_targetHeight; }
    QVariantAnimation *previewHeightAnimation() const { return m_heightAnimation; }

    // No active sender: nothing to show.
    bool isEmpty() const { return m_shownAddress.isEmpty(); }
    RichTextPreview *preview() const { return m_preview; }

signals:
    void previewSenderChosen(const QString &address);

private:
    void refresh();
    void editClosing();

    Inputs m_inputs;
    std::optional<QString> m_previewSenderAddress;
    double m_measuredHeight;
    int m_targetHeight;
    QVariantAnimation *m_heightAnimation;
    RoundedPanel *m_header;
    QLabel *m_symbol;
    QLabel *m_title;
    QLabel *m_language;
    QPushButton *m_headerButton;
    QWidget *m_switcherRow;
    QComboBox *m_switcher;
    QPushButton *m_switcherButton;
    QWidget *m_previewArea;
    RichTextPreview *m_preview;
    QString m_shownAddress;
};

} // namespace kestrelay
