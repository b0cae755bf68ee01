#pragma once

#include "model/MailSenderProfile.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// The strip under the message body that shows the closing one active sender adds in the campaign
// language: a header area, tinted in the accent colour when that sender has a closing in the
// language and in orange when not, and under it the closing itself, read-only. Which sender is
// shown: the one chosen for the preview when it is still active, else the first active sender;
// with no active sender the strip is empty.
//
// The strip is drawn on the white message card and keeps its light colours whatever the desktop's
// palette. GUI thread only; the mail service must outlive it.

namespace kestrelay {

class MailService;
class RichTextPreview;
struct Campaign;

class MessageSignatureStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int previewMinimumHeight = 80;

    explicit MessageSignatureStrip(MailService &mailService, QWidget *parent = nullptr);

    // The address the user picked for the preview; kept trimmed and lower-cased.
    void setPreviewSenderAddress(const std::optional<QString> &address);
    // Redraws for the campaign and its language (normalised).
    void update(const Campaign &campaign, const QString &languageCode);

    // The sender shown: the preview choice when it is an active sender, else the first active
    // sender, as the campaign spells it.
    static std::optional<QString> shownSenderAddress(const Campaign &campaign,
                                                     const std::optional<QString> &previewSenderAddress);

    const std::optional<QString> &shownAddress() const { return m_address; }
    bool hasClosing() const { return m_hasClosing; }
    // The header area's tint on the white card.
    QColor tint() const;
    RichTextPreview *preview() const { return m_preview; }

private:
    MailService &m_mailService;
    std::optional<QString> m_previewSenderAddress;
    std::optional<QString> m_address;
    bool m_hasClosing = false;
    QWidget *m_header;
    QLabel *m_headerTitle;
    QLabel *m_headerLanguage;
    QWidget *m_previewArea;
    RichTextPreview *m_preview;
};

} // namespace kestrelay
