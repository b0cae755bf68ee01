#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>

#include <memory>

// The campaign title as the user types it. The typed text reaches the campaign once typing has
// paused for 0.22 seconds, at once on Return and when the workspace goes away, and only when it
// differs from the stored title; it is written as typed (no trimming), so that the field never
// changes under the user's hands. It is one of its document's pending edits: the document's
// commit() writes it with the rest. A title changed elsewhere replaces the text only while the field
// does not have the focus. Widget-free: the workspace's title field feeds it. GUI thread only;
// the clock must outlive it.

namespace kestrelay {

class CampaignDocument;

class CampaignTitleDraft : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 commitDelayMilliseconds = 220;

    CampaignTitleDraft(CampaignDocument &document, Clock &clock, QObject *parent = nullptr);
    // Going away commits: the text typed last is never lost.
    ~CampaignTitleDraft() override;

    const QString &text() const { return m_text; }
    // The workspace is shown: the text becomes the stored title.
    void load();
    // A keystroke: the text changes and the commit waits for the next pause.
    void edit(const QString &text);
    // Writes the text now when it differs from the stored title; cancels the pending commit.
    void commit();
    bool hasPendingCommit() const { return m_pending != nullptr; }
    // The stored title changed, perhaps elsewhere: it replaces the text unless the field is being
    // typed in. Returns whether the text changed.
    bool storedTitleChanged(bool fieldHasFocus);

private:
    CampaignDocument &m_document;
    Clock &m_clock;
    QString m_text;
    // The stored title as last seen, to tell a change of the title from other changes.
    QString m_storedTitle;
    std::unique_ptr<ClockAlarm> m_pending;
};

} // namespace kestrelay
