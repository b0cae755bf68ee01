/*
 * Works out what the sender section, the signature strip and a short summary should say, from one
 * campaign, a snapshot of the mail settings and the selection mode. The constructor takes these
 * and asks the campaign for its active senders once; the const methods then answer from that data,
 * so a change in the campaign or the mail settings needs a new model. Addresses from the campaign
 * are normalised before they are compared, while the spelling stored there is kept for display. An
 * address counts as known when the mail configuration has a profile for it.
 */
#include "views/compose/SenderSectionModel.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "foundation/OutsideText.h"
#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "mail/SenderClosingList.h"
#include "model/CampaignLanguage.h"
#include "model/CampaignSenderResolver.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kestrelay {

// Copies what the model needs, so that the model does not have to ask the service again. The
// language code is stored as given; callers pass the result of campaignLanguage().
SenderMailContext SenderMailContext::fromService(const MailService &service, const QString &languageCode)
{
    SenderMailContext context;
    context.configuration = service.configuration();
    context.closings = service.senderClosings();
    // Only aliases that the configuration also lists as profiles are collected. They are stored
    // normalised because cards() looks them up by normalised address.
    for (const MailSenderProfile &profile : context.configuration.senderProfiles) {
        if (service.isCustomSenderAlias(profile.address))
            context.customAliasAddresses.append(normalizedEmail(profile.address));
    }
    context.languageCode = languageCode;
    return context;
}

// Rounds up so that the last line is not cut: a measured 120.2 gives 121, unless the minimum is
// larger.
int SignaturePreviewHeight::frameHeight(double measured)
{
    return int(std::max(minimum, std::ceil(measured)));
}

// Takes a new height only if it differs by at least 1 in either direction. With 120 kept, 120.6 is
// ignored and 121 is taken, so small differences between measurements do not resize the frame
// again and again.
bool SignaturePreviewHeight::accepts(double kept, double reported)
{
    return std::abs(reported - kept) >= 1.0;
}

// The active senders are read from the member, as the parameter has been moved from by then.
// Members are initialised in the order the class declares them, so m_campaign has to stand before
// m_activeSenders there.
SenderSectionModel::SenderSectionModel(Campaign campaign, SenderMailContext mail, SenderSelectionMode mode)
    : m_campaign(std::move(campaign))
    , m_mail(std::move(mail))
    , m_mode(mode)
    , m_activeSenders(m_campaign.activeSenders())
{}

// The campaign's own language wins; without one, the default is chosen from the preferred
// languages. Both ways end in normalizedCode(), so closings are looked up with the same form of
// code.
QString SenderSectionModel::campaignLanguage(const Campaign &campaign)
{
    if (campaign.languageCode)
        return CampaignLanguage::normalizedCode(*campaign.languageCode);
    return CampaignLanguage::normalizedCode(CampaignLanguage::defaultCode(CampaignLanguage::preferredLanguages()));
}

bool SenderSectionModel::hasProfiles() const
{
    return !m_mail.configuration.senderProfiles.isEmpty();
}

// With fewer than two active senders there is nothing to share the recipients between.
bool SenderSectionModel::showsRebalance() const
{
    return m_activeSenders.size() >= 2;
}

QString SenderSectionModel::modeTitle(SenderSelectionMode mode)
{
    switch (mode) {
    case SenderSelectionMode::single:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "En avsändare"));
    case SenderSelectionMode::multiple:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Flera avsändare"));
    }
    // Reached only by a value outside the enum's names. Leaving out a default branch lets the
    // compiler warn when a mode is added but not handled.
    return QString();
}

QString SenderSectionModel::modeDescription(SenderSelectionMode mode)
{
    switch (mode) {
    case SenderSelectionMode::single:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "När du väljer en adress ersätter den alla tidigare val."));
    case SenderSelectionMode::multiple:
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Markerade adresser delar på mottagarna."));
    }
    return QString();
}

bool SenderSectionModel::showsMultipleSenderHint(bool dismissed) const
{
    return m_mode == SenderSelectionMode::multiple && !dismissed;
}

// Gives one card for each profile of the mail client, in the configuration's order. An active
// sender without a profile gets no card and shows up through warning() instead.
QList<SenderCardState> SenderSectionModel::cards() const
{
    const bool multiple = m_mode == SenderSelectionMode::multiple;
    // One pass over the recipients for every card.
    const QHash<QString, qint64> counts = CampaignSenderResolver(m_campaign).recipientCounts(m_campaign.recipients);
    QList<SenderCardState> cards;
    for (const MailSenderProfile &profile : m_mail.configuration.senderProfiles) {
        SenderCardState card;
        card.profile = profile;
        // The profile's address is compared lower-cased only: the mail client gives it clean.
        const QString key = profile.address.toLower();
        for (const CampaignSender &sender : m_activeSenders) {
            if (normalizedEmail(sender.address) == key) {
                card.selected = true;
                // Keeps the campaign's spelling of the address, which may differ from the
                // profile's. The first match ends the search.
                card.selectedAddress = sender.address;
                break;
            }
        }
        // The counts are keyed by normalised address. value() gives 0 for a missing key, so a
        // chosen sender without recipients shows 0.
        if (card.selected)
            card.recipientCount = counts.value(normalizedEmail(card.selectedAddress));
        card.hasClosing = hasClosing(profile.address);
        card.isCustomAlias = m_mail.customAliasAddresses.contains(normalizedEmail(profile.address));
        card.choiceAccessibleName = multiple
            ? uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Använd %@ som avsändare"), {profile.address})
            : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Använd endast %@ som avsändare"), {profile.address});
        card.choiceAccessibleValue = card.selected ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Vald"))
                                                   : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Inte vald"));
        card.namesHint = multiple
            ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Använd kryssrutan för att lägga till eller ta bort adressen"))
            : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Ersätter den nuvarande avsändaren"));
        card.recipientCountText = uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n mottagare"), card.recipientCount);
        card.signatureButtonTitle = card.hasClosing ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera signatur"))
                                                    : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skapa signatur"));
        cards.append(card);
    }
    return cards;
}

// The checks run from the most basic to the more specific, and the first that applies is the only
// text given. The result is empty in exactly the cases where isReady() is true, so a new condition
// belongs in both.
std::optional<QString> SenderSectionModel::warning() const
{
    if (m_activeSenders.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj minst en avsändare."));
    for (const CampaignSender &sender : m_activeSenders) {
        if (!isKnown(sender.address))
            return uiText(
                QT_TRANSLATE_NOOP("Kestrelay", "En tidigare avsändare saknas i Apple Mail. Uppdatera valet."));
    }
    return std::nullopt;
}

std::optional<LockedSendersCard> SenderSectionModel::lockedSendersCard() const
{
    // Counts recipients, not addresses: five recipients locked to the same sender give 5. With
    // none there is no card.
    const qint64 locked = m_campaign.preferredSenderRecipientCount();
    if (locked == 0)
        return std::nullopt;
    // Both lists hold normalised addresses, so one address missing from the mail client and
    // outside the plan is listed once.
    QStringList problems;
    for (const QString &address : m_campaign.preferredSenderAddresses()) {
        if (!m_mail.configuration.senderProfile(address))
            problems.append(address);
    }
    for (const QString &address : m_campaign.unavailablePreferredSenderAddresses()) {
        if (!problems.contains(address))
            problems.append(address);
    }
    // Sorted before the list is cut below, so the same problems always show the same addresses.
    sortByCodePoints(problems);

    LockedSendersCard card;
    card.hasProblem = !problems.isEmpty();
    if (!card.hasProblem) {
        card.title = uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n mottagare har låst avsändare"), locked);
        card.message = uiText(QT_TRANSLATE_NOOP(
            "Kestrelay", "Adresserna är sparade på mottagarna och skrivs inte över av balanseringen."));
        return card;
    }
    card.title = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera importerade avsändare"));
    card.message =
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "En låst avsändare måste finnas i Apple Mail innan du kan fortsätta."));
    card.shownAddresses = problems.mid(0, LockedSendersCard::shownAddressLimit);
    // Were the limit 3, five problems would show three addresses and "och 2 till…". At exactly the
    // limit no such line is added.
    if (problems.size() > LockedSendersCard::shownAddressLimit) {
        card.moreText = uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "och %lld till…"),
                                 {qint64(problems.size() - LockedSendersCard::shownAddressLimit)});
    }
    return card;
}

// A campaign that does not say whether a test is required is treated as one that requires it.
bool SenderSectionModel::showsTestMailNote() const
{
    return m_campaign.requiresTestEmailBeforeSending.value_or(true);
}

// An empty selection needs its own test, since the loop would pass it without finding an unknown
// address.
bool SenderSectionModel::isReady() const
{
    if (m_activeSenders.isEmpty())
        return false;
    for (const CampaignSender &sender : m_activeSenders) {
        if (!isKnown(sender.address))
            return false;
    }
    return true;
}

// No sender gives "Välj", an unknown one "Kontrollera Mail", a single one its address, and three
// "3 valda". The empty case has to come before isReady(), which is false for it too and would lead
// to the text about Mail.
QString SenderSectionModel::summaryText() const
{
    if (m_activeSenders.isEmpty())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Välj"));
    if (!isReady())
        return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontrollera Mail"));
    if (m_activeSenders.size() == 1)
        return m_activeSenders.constFirst().address;
    return uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "%lld valda"), {qint64(m_activeSenders.size())});
}

// Keeps the wanted sender while it is still active and otherwise falls back to the first active
// one, so a preview does not stay on a sender that was removed. The result is the campaign's
// spelling, not the text passed in.
std::optional<QString> SenderSectionModel::signaturePreviewSenderAddress(
    const std::optional<QString> &previewSenderAddress) const
{
    if (previewSenderAddress) {
        const QString wanted = previewSenderAddress->toLower();
        for (const CampaignSender &sender : m_activeSenders) {
            if (normalizedEmail(sender.address) == wanted)
                return sender.address;
        }
    }
    if (m_activeSenders.isEmpty())
        return std::nullopt;
    return m_activeSenders.constFirst().address;
}

// Gives nothing when no sender is active. The address chosen first decides the profile, title and
// closing, so they all concern the same sender.
std::optional<SignatureStripState> SenderSectionModel::signatureStrip(
    const std::optional<QString> &previewSenderAddress) const
{
    const std::optional<QString> address = signaturePreviewSenderAddress(previewSenderAddress);
    if (!address)
        return std::nullopt;
    SignatureStripState strip;
    strip.address = *address;
    strip.profile = closingProfile(*address);
    strip.hasClosing = hasClosing(*address);
    strip.title = strip.hasClosing
        ? uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Signatur för %@"), {outsideText(*address)})
        : uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "Signatur saknas för %@"), {outsideText(*address)});
    strip.languageName = CampaignLanguage::displayName(m_mail.languageCode);
    // With one sender the entries and the tag are left as they are in a new state, as there is
    // nothing to switch to.
    strip.showsSwitcher = m_activeSenders.size() >= 2;
    if (strip.showsSwitcher) {
        for (const CampaignSender &sender : m_activeSenders)
            strip.switcherEntries.append({outsideText(sender.address), normalizedEmail(sender.address)});
        // The address comes from the active senders, so this tag equals that of one of the entries
        // just added. Passed back as the preview address, a tag finds its sender again.
        strip.switcherTag = normalizedEmail(*address);
    }
    strip.buttonTitle = strip.hasClosing ? uiText(QT_TRANSLATE_NOOP("Kestrelay", "Redigera signatur"))
                                         : uiText(QT_TRANSLATE_NOOP("Kestrelay", "Lägg till signatur"));
    strip.buttonProminent = !strip.hasClosing;
    strip.closingRTF = findClosingRTF(m_mail.closings, *address, m_mail.languageCode);
    return strip;
}

// A sender that is missing from the mail client still gets a profile, with a fixed name and its
// address, so the strip has something to pass on. The values go by position and depend on the
// order of the fields.
MailSenderProfile SenderSectionModel::closingProfile(const QString &senderAddress) const
{
    if (const std::optional<MailSenderProfile> profile = m_mail.configuration.senderProfile(senderAddress))
        return *profile;
    return MailSenderProfile{u"Kestrelay"_s, QString(), senderAddress, QString()};
}

// Uses the same language code as the closing text in signatureStrip(), so the button's title and
// the preview speak of the same language.
bool SenderSectionModel::hasClosing(const QString &senderAddress) const
{
    return hasReadableClosing(m_mail.closings, senderAddress, m_mail.languageCode);
}

// Shared by warning() and isReady(), so both mean the same by a sender the mail client has.
bool SenderSectionModel::isKnown(const QString &senderAddress) const
{
    return m_mail.configuration.senderProfile(senderAddress).has_value();
}

} // namespace kestrelay
