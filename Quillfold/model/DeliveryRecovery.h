#pragma once

#include "foundation/Error.h"
#include "model/AttachmentRecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Records behind resending failed or uncertain messages and confirming them by hand.

namespace kestrelay {

enum class RecipientStatus;

// The message exactly as it was rendered for one recipient, kept so that a resend repeats the
// same text from the same sender with the same attachments whatever was edited since. A campaign
// keeps them by the recipient's upper-case UUID text.
struct DeliveryMessageSnapshot
{
    QString senderAddress;
    QString subject;    // rendered
    QByteArray bodyRTF; // rendered body
    QString variantName;
    QList<AttachmentRecord> attachments;
    QStringList unresolvedTokens; // in the order the rendering reported them

    QJsonObject toJson() const;
    // All six keys required (the lists too, even when empty); throws json::DecodeError.
    static DeliveryMessageSnapshot fromJson(const QJsonObject &object);

    bool operator==(const DeliveryMessageSnapshot &other) const;
};

size_t qHash(const DeliveryMessageSnapshot &snapshot, size_t seed = 0);

// The filter of the recovery view's recipient table, in the order it offers them. Not stored.
enum class RecipientStatusFilter { all, uncertain, failed, sent };

inline constexpr std::array<RecipientStatusFilter, 4> allRecipientStatusFilters{
    RecipientStatusFilter::all, RecipientStatusFilter::uncertain, RecipientStatusFilter::failed,
    RecipientStatusFilter::sent};

QString rawValue(RecipientStatusFilter filter);
std::optional<RecipientStatusFilter> parseRecipientStatusFilter(QStringView rawValue);
QString title(RecipientStatusFilter filter);
// `all` accepts every status; the others exactly one (`sent` accepts `sentViaMail`).
bool accepts(RecipientStatusFilter filter, RecipientStatus status);

// The failures of preparing a resend. Screens show only the description.
class DeliveryRecoveryError : public Error
{
public:
    enum class Kind { unavailable, missingAttachment };

    explicit DeliveryRecoveryError(Kind kind);
    Kind kind() const { return m_kind; }
    QString description() const override;
    const char *what() const noexcept override;

    bool operator==(const DeliveryRecoveryError &other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
    QByteArray m_what;
};

// The answer of the mail client's readiness probe; `needsAttention` pauses a run.
enum class MailRecoveryReadiness { ready, needsAttention };

} // namespace kestrelay
