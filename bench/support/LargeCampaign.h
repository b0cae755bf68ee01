#pragma once

// The large campaign that the send and review benchmarks measure: many pending recipients over
// three senders, with the body and the closings their tokens are rendered from.

#include "model/Campaign.h"
#include "model/SenderLocalizedClosing.h"
#include "platform/ScriptEngine.h"
#include "richtext/RichTextConversion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrelay::bench {

inline const QStringList largeCampaignSenders{QStringLiteral("anna@firma.se"), QStringLiteral("bo@firma.se"),
                                              QStringLiteral("cecilia@firma.se")};

// A script engine for a mail service that is only read for its closings: every script fails.
class NoScriptsEngine : public ScriptEngine
{
public:
    ScriptOutcome run(const QString &) override { return ScriptOutcome::notCreated(); }
};

// A body of about 2 KB: eight paragraphs, each ending with one of eight tokens.
inline QString eightTokenBodyText()
{
    using namespace Qt::StringLiterals;
    const QString paragraph = u"Vi vill tacka för ett gott samarbete under året och berätta om nyheterna inför "
                              "våren, då vi öppnar nya kontor och breddar vårt utbud av tjänster. "_s;
    const QStringList tokens{u"{{Förnamn}}"_s, u"{{Efternamn}}"_s,  u"{{Company}}"_s, u"{{Titel}}"_s,
                             u"{{Region}}"_s,  u"{{Kundnummer}}"_s, u"{{Email}}"_s,   u"{{Ort}}"_s};
    QString text;
    for (const QString &token : tokens)
        text += paragraph + u"Gäller "_s + token + u".\n"_s;
    return text;
}

// `recipientCount` pending recipients, all in one run, each named and addressed by its number, of
// "Ek & Berg AB", with a customer number, the region "Norr" and, with `withTown`, the town "Umeå";
// the three senders as the plan, each recipient given its preferred sender.
inline Campaign largeCampaign(int recipientCount, const QString &bodyText, bool withTown = true)
{
    using namespace Qt::StringLiterals;
    Campaign c;
    c.languageCode = u"sv"_s;
    c.subjectTemplate = u"Nyheter för {{Company}}, {{Förnamn}}"_s;
    c.bodyRTF = rtfDataFromPlainText(bodyText, MailTextStyle());
    c.settings.maximumPerRun = recipientCount;
    QList<CampaignSender> plan;
    for (const QString &address : largeCampaignSenders)
        plan.append({address});
    c.senderPlan = plan;
    c.recipients.reserve(recipientCount);
    for (int i = 0; i < recipientCount; ++i) {
        Recipient r;
        r.name = u"Anna Maria Svensson %1"_s.arg(i);
        r.email = u"anna.svensson%1@example.se"_s.arg(i);
        r.company = u"Ek & Berg AB"_s;
        r.fields = {{u"Kundnummer"_s, QString::number(100000 + i)}, {u"Region"_s, u"Norr"_s}};
        if (withTown)
            r.fields.insert(u"Ort"_s, u"Umeå"_s);
        c.recipients.append(r);
    }
    c.recipientSenderAssignments = Campaign::preferredSenderAssignments(c.recipients, plan, {}, false);
    return c;
}

// Each sender's Swedish closing, with the region token under the address.
inline QList<SenderLocalizedClosing> regionClosings()
{
    using namespace Qt::StringLiterals;
    QList<SenderLocalizedClosing> closings;
    for (const QString &sender : largeCampaignSenders) {
        const QString text = u"Med vänlig hälsning\n"_s + sender + u"\nKundansvarig för {{Region}}"_s;
        closings.append({sender, u"sv"_s, rtfDataFromPlainText(text, MailTextStyle())});
    }
    return closings;
}

} // namespace kestrelay::bench
