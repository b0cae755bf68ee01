#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <optional>

// What stops a campaign: review issues found in the campaign itself, and send issues, which add
// three problems only the sending screens can see. Each has a stable identifier (the key of
// issue lists; two issues of the same case without payload share it) and a Swedish text looked up
// for the interface language.

namespace kestrelay {

class CampaignReviewIssue
{
public:
    // In declaration order; hashing and equality go by it.
    enum class Kind { missingSubject, missingMessage, missingSender, unresolvedPreferredSenders, missingRecipients };

    static CampaignReviewIssue missingSubject(const QUuid &variantID, const QString &variantName);
    static CampaignReviewIssue missingMessage(const QUuid &variantID, const QString &variantName);
    static CampaignReviewIssue missingSender();
    static CampaignReviewIssue unresolvedPreferredSenders(qint64 count);
    static CampaignReviewIssue missingRecipients();

    Kind kind() const { return m_kind; }
    // Payloads; empty or zero for the cases that have none.
    const QUuid &variantID() const { return m_variantID; }
    const QString &variantName() const { return m_variantName; }
    qint64 count() const { return m_count; }

    // "subject-<UUID>", "message-<UUID>", "sender", "preferred-senders", "recipients".
    QString id() const;
    // The variant cases name their variant only when `showingVariantName` is true; the other
    // cases ignore the flag.
    QString message(bool showingVariantName) const;

    bool operator==(const CampaignReviewIssue &other) const;

private:
    explicit CampaignReviewIssue(Kind kind)
        : m_kind(kind)
    {}

    Kind m_kind;
    QUuid m_variantID;
    QString m_variantName;
    qint64 m_count = 0;
};

size_t qHash(const CampaignReviewIssue &issue, size_t seed = 0);

class CampaignSendIssue
{
public:
    enum class Kind { review, unavailableSenders, missingSignatures, missingRequiredTests };

    static CampaignSendIssue review(const CampaignReviewIssue &issue);
    static CampaignSendIssue unavailableSenders();
    static CampaignSendIssue missingSignatures();
    static CampaignSendIssue missingRequiredTests();

    Kind kind() const { return m_kind; }
    // Present for `review` only.
    const std::optional<CampaignReviewIssue> &reviewIssue() const { return m_review; }

    // The review issue's identifier, or "available-senders", "signatures", "tests".
    QString id() const;
    QString message(bool showingVariantName) const;

    bool operator==(const CampaignSendIssue &other) const = default;

private:
    explicit CampaignSendIssue(Kind kind)
        : m_kind(kind)
    {}

    Kind m_kind;
    std::optional<CampaignReviewIssue> m_review;
};

size_t qHash(const CampaignSendIssue &issue, size_t seed = 0);

} // namespace kestrelay
