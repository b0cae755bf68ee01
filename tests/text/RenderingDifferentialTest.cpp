/*
 * Compares independent ways to the same result on 300 generated campaigns. A seeded Generator
 * draws templates, recipients, senders and closings; generated() puts them together. For each
 * planned delivery, closingOf finds the sender's closing and renderMessage is compared with
 * renderedStepByStep. The unresolved tokens found by rendering then form the expected list for the
 * variable issues, which are worked out from token lists instead.
 */
#include "foundation/CancellationToken.h"
#include "foundation/TextRules.h"
#include "foundation/UuidText.h"
#include "model/Campaign.h"
#include "richtext/RichTextConversion.h"
#include "text/DeliveryVariableIssues.h"
#include "text/MessageRenderer.h"
#include "text/TemplateRendering.h"
#include "text/TokenValues.h"

#include <gtest/gtest.h>

#include <random>

using namespace kestrelay;
using namespace Qt::StringLiterals;

// Generated campaigns rendered three ways: renderMessage, the rendering steps one after the other
// over the full table of token values, and the token-list check of the variable issues. The
// campaigns mix what makes rendering hard: values that are missing, empty or only blank, token
// keys in every spelling and language, fields that fold alike, senders with closings of their own
// (blank ones, ones of nothing but a token, none), preferred and assigned senders, variants.

namespace kestrelay {
// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand in
// kestrelay and not in the unnamed namespace below. The recipient id is left out: two issues that
// differ only in it print the same.
static void PrintTo(const CampaignDeliveryVariableIssue &issue, std::ostream *os)
{
    *os << '{' << issue.recipientName.toStdString() << ", [" << issue.unresolvedTokens.join(u'|').toStdString() << "]}";
}
} // namespace kestrelay

namespace {

// Draws come from one seeded engine, so a failing seed can be run again with the same build. The
// standard fixes what mt19937 yields but not how uniform_int_distribution maps it, so another
// standard library may draw a different campaign for the same seed. Variant ids are not seeded at
// all.
class Generator
{
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {}

    // Gives 0 to n - 1. The distribution needs a lower bound no greater than the upper, so n must
    // be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    // below(100) gives 0 to 99, so 0 percent never happens and 100 percent always does.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty, and the reference returned lives only as long as the list. The
    // callers here pass static lists or ones that outlive the use.
    template<typename T>
    const T &pick(const QList<T> &list)
    {
        return list.at(below(int(list.size())));
    }

    QString tokenKey()
    {
        // Built once, at the first call, and then shared by the generators of later seeds. The
        // order of the list matters as well as its content, because a draw picks by index.
        static const QStringList keys = [] {
            QStringList k{u"Förnamn"_s,      u"förnamn"_s,    u"Fo\u0308rnamn"_s,   u"FÖRNAMN"_s, u"First name"_s,
                          u"Nombre"_s,       u"Efternamn"_s,  u"Last name"_s,       u"Titel"_s,   u"Title"_s,
                          u"Name"_s,         u"Namn"_s,       u"E-post"_s,          u"Email"_s,   u"Företag"_s,
                          u"Company"_s,      u"Kundnummer"_s, u"Customer number"_s, u"Region"_s,  u"region"_s,
                          u"Re\u0301gion"_s, u"Ort"_s,        u"Avdelning"_s,       u"Saknas"_s,  u"x"_s};
            // The names the shipped translations give the standard tokens.
            for (const QStringList &names : localizedStandardTokenNames()) {
                // contains compares exactly, so a translated name that differs from a listed one
                // only in case or accents is added too. Such near doubles are wanted here.
                for (const QString &name : names) {
                    if (!name.isEmpty() && !k.contains(name))
                        k.append(name);
                }
            }
            return k;
        }();
        return pick(keys);
    }

    QString token()
    {
        // The outer spaces, a no-break space among them, must be trimmed from the key and yet be
        // removed from the text along with the token.
        static const QStringList spaces{u""_s, u" "_s, u"  "_s, u"\u00A0"_s};
        return u"{{"_s + pick(spaces) + tokenKey() + pick(spaces) + u"}}"_s;
    }

    QString words()
    {
        // Line feeds and CR LF matter at the end of a body, where the number of line feeds decides
        // how many are added before a closing. The loose braces can land beside a token without
        // being part of it.
        static const QStringList pieces{u"Hej "_s,          u"kära "_s, u", "_s, u"\n"_s, u"\n\n"_s, u"\r\n"_s, u" "_s,
                                        u"tack för allt"_s, u"{ "_s,    u"}"_s,  u"å"_s,  u"\t"_s,   u"😀"_s};
        // Adds up to two pieces, so the result can be empty and two tokens can stand directly side
        // by side.
        QString text;
        for (int n = below(3); n > 0; --n)
            text += pick(pieces);
        return text;
    }

    // With 0 tokens this gives plain words or nothing at all, so empty subjects and bodies occur
    // as well.
    QString plainTemplate(int tokens)
    {
        QString text = words();
        for (int i = 0; i < tokens; ++i)
            text += token() + words();
        return text;
    }

    TextAttributes attributes()
    {
        static const QStringList families{u"Helvetica"_s, u"Georgia"_s, u"Verdana"_s};
        TextAttributes a;
        // Sizes are 10, 12 or 14. The few choices let neighbouring runs sometimes have equal
        // attributes, and otherwise differ in just one.
        a.font = TextFont{pick(families), double(10 + 2 * below(3)), chance(30), chance(20)};
        if (chance(30))
            a.color = QColor(below(2) ? 0xC0 : 0x20, 0x30, 0x40);
        a.underline = chance(10);
        if (chance(10))
            a.link = u"https://example.com/"_s + QString::number(below(2));
        a.paragraphStyle = defaultMailParagraphStyle();
        return a;
    }

    // Rich text whose runs may start and end inside tokens.
    QByteArray richTemplate(int tokens)
    {
        const QString text = plainTemplate(tokens);
        AttributedTextBuilder builder;
        qsizetype at = 0;
        while (at < text.size()) {
            // Runs are 1 to 12 UTF-16 units long and the last is cut to what is left: 30 units
            // with draws of 12, 12 and 9 give 12, 12 and 6. A border can also fall between the two
            // units of 😀.
            const qsizetype length = std::min<qsizetype>(text.size() - at, 1 + below(12));
            builder.append(QStringView(text).sliced(at, length), attributes());
            at += length;
        }
        return rtfDataFromAttributedString(builder.take());
    }

    QString value()
    {
        // Empty, blank and padded values are separate cases, because a single space counts as a
        // value and nothing at all does not.
        static const QStringList values{u""_s, u" "_s, u"Norr"_s, u" Umeå "_s, u"Anna"_s, u"\u00A0"_s};
        return pick(values);
    }

    QString name()
    {
        // Blank names make an issue fall back to the e-mail address. The others vary what
        // splitting a name meets: repeated spaces, a tab, one word only, a name in another script,
        // a decomposed accent.
        static const QStringList names{
            u"Anna Berg"_s, u"  Anna   Maria  Berg "_s, u""_s,           u"   "_s,           u"Bo"_s, u"山田 太郎"_s,
            u"Zoë Ek"_s,    u"Jose\u0301 Ruiz"_s,       u"Anna\tBerg"_s, u"Åsa Öberg-Lind"_s};
        return pick(names);
    }

    Recipient recipient(const QStringList &senders)
    {
        // "Titel" and "Title", or "Region" and "region", can end up on the same recipient, so a
        // token may have more than one field that could answer it.
        static const QStringList fieldNames{u"Förnamn"_s,    u"First name"_s, u"Efternamn"_s, u"Titel"_s,
                                            u"Title"_s,      u"Region"_s,     u"region"_s,    u"Ort"_s,
                                            u"Kundnummer"_s, u"Custom"_s,     u"Eget fält"_s, u"Företag"_s};
        Recipient r;
        r.name = name();
        r.email = chance(80) ? u"person@example.se"_s : u""_s;
        r.company = value();
        for (int n = below(5); n > 0; --n)
            r.fields.insert(pick(fieldNames), value());
        // About 16 in 100 recipients prefer one of the usual senders, spelled with a leading space
        // and in capitals; about 4 in 100 prefer an address that is none of them.
        if (chance(20))
            r.preferredSenderAddress = chance(80) ? u" "_s + pick(senders).toUpper() : u"gone@example.se"_s;
        return r;
    }

private:
    // Shared by every draw, including the variant index drawn in the test itself. Adding, removing
    // or moving a draw changes what comes after it for the same seed.
    std::mt19937 m_random;
};

// Closings are kept beside the campaign because they belong to senders and are passed to the
// checks separately.
struct GeneratedCampaign
{
    Campaign campaign;
    ClosingsBySender closings;
};

GeneratedCampaign generated(Generator &g)
{
    static const QStringList senders{u"anna@firma.se"_s, u"bo@firma.se"_s, u"cia@firma.se"_s};
    GeneratedCampaign result;
    Campaign &c = result.campaign;
    c.subjectTemplate = g.plainTemplate(g.below(3));
    c.bodyRTF = g.richTemplate(g.below(6));
    // Half of the campaigns get one or two additional variants; with the campaign's own message
    // that makes up to three.
    if (g.chance(50)) {
        QList<MessageVariant> variants;
        for (int n = 1 + g.below(2); n > 0; --n)
            variants.append(
                {QUuid::createUuid(), u"Variant"_s, g.plainTemplate(g.below(2)), g.richTemplate(g.below(4))});
        c.additionalVariants = variants;
    }
    // Holds 0 to 3 senders, and the same one may be drawn twice. One entry in five is a padded,
    // mixed-case spelling, so senders must be matched by normalized address.
    QList<CampaignSender> plan;
    for (int n = g.below(4); n > 0; --n)
        plan.append({g.chance(80) ? g.pick(senders) : u" Bo@Firma.se "_s});
    c.senderPlan = plan;
    // The single sender address is set only when no plan was drawn, so a campaign has one source
    // of senders or the other.
    if (plan.isEmpty())
        c.senderAddress = g.pick(senders);
    for (int n = 1 + g.below(12); n > 0; --n)
        c.recipients.append(g.recipient(senders));
    // Keyed by the text form of the recipient's id. About 40 in 100 recipients get an entry, and
    // one in five of those names an address outside the sender list.
    SenderAssignments assignments;
    for (const Recipient &r : std::as_const(c.recipients)) {
        if (g.chance(40))
            assignments.insert(uuidText(r.id), g.chance(80) ? g.pick(senders).toUpper() : u"gone@example.se"_s);
    }
    c.recipientSenderAssignments = assignments;
    // Closings in any spelling of the address; some blank, some of nothing but a token.
    for (const QString &sender : senders) {
        // A quarter of the senders are left without a closing, which is a different case from
        // having a blank one.
        if (g.chance(25))
            continue;
        const QString key = g.chance(30) ? u"  "_s + sender.toUpper() : sender;
        // Kind 0 is blank text, 1 is words without tokens and possibly empty, 2 is one token
        // alone, and 3 is rich text with one or two tokens. Kind 2 becomes empty when its token
        // has no value, so a closing can vanish and still report a key.
        const int kind = g.below(4);
        result.closings.insert(key,
                               kind == 0       ? rtfDataFromAttributedString(AttributedText(u" \n "_s))
                                   : kind == 1 ? g.richTemplate(0)
                                   : kind == 2 ? rtfDataFromAttributedString(AttributedText(g.token()))
                                               : g.richTemplate(1 + g.below(2)));
    }
    return result;
}

// The rendering steps one after the other, over the full table of values.
RenderedMessage renderedStepByStep(const Campaign &campaign, const Recipient &recipient, qint64 variantIndex,
                                   const std::optional<QByteArray> &closingRTF)
{
    const QList<MessageVariant> variants = campaign.messageVariants();
    // The clamp needs at least one variant, as its upper bound would otherwise be -1, below the
    // lower. The list is held in a local variable because variant refers into it.
    const MessageVariant &variant = variants.at(std::clamp<qint64>(variantIndex, 0, variants.size() - 1));
    const TokenValues values = tokenValues(recipient);
    const RenderedText subject = renderTemplate(variant.subjectTemplate, values);
    const RenderedAttributedText body = renderAttributedTemplate(attributedStringFromRTF(variant.bodyRTF), values);
    // The keys are simply strung together here; sorting and removing repeats happen once, at the
    // end, so the order of the parts does not matter.
    QStringList unresolved = subject.unresolvedKeys + body.unresolvedKeys;
    // Stays without a value when no closing was given. A closing that renders to nothing has a
    // value, and its unresolved keys are reported all the same.
    std::optional<AttributedText> closing;
    if (closingRTF) {
        const RenderedAttributedText rendered = renderAttributedTemplate(attributedStringFromRTF(*closingRTF), values);
        unresolved += rendered.unresolvedKeys;
        closing = rendered.text;
    }
    return {subject.text, appendingClosing(closing, body.text, defaultMailFont()), sortedUniqueKeys(unresolved)};
}

std::optional<QByteArray> closingOf(const Campaign &campaign, const Recipient &recipient,
                                    const ClosingsBySender &closings)
{
    // Without a resolved sender there is nobody whose closing could be used, so the message is
    // rendered without one.
    const auto sender = campaign.resolvedSenderAddress(recipient);
    if (!sender)
        return std::nullopt;
    // Of two spellings of one address the one first in code-point order gives the closing.
    std::optional<QString> chosen;
    std::optional<QByteArray> closing;
    for (auto it = closings.constBegin(); it != closings.constEnd(); ++it) {
        // Both addresses are normalized, so spaces and capitals in a key do not hide its closing.
        // The comparison of the keys themselves uses the spelling as written, which makes the
        // choice independent of the map's own order.
        if (normalizedEmail(it.key()) == normalizedEmail(*sender) && (!chosen || codePointLess(it.key(), *chosen))) {
            chosen = it.key();
            closing = it.value();
        }
    }
    return closing;
}

// Gives one entry per run with its text, font family and colour, for readable failures. Size,
// bold, underline, link and paragraph style are not shown, so equal descriptions do not mean equal
// texts.
QString describe(const AttributedText &text)
{
    QString description;
    for (const AttributeRun &run : text.runs()) {
        description += u'[' + text.text().mid(run.start, run.length) + u"] "_s
            + (run.attributes.font ? run.attributes.font->family : u"-"_s) + u' '
            + (run.attributes.color ? run.attributes.color->name() : u"-"_s) + u'\n';
    }
    return description;
}

} // namespace

TEST(RenderingDifferentialTest, RenderingAndTheTokenListCheckAgreeOnGeneratedCampaigns)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator g(seed);
        const GeneratedCampaign generatedCampaign = generated(g);
        const Campaign &campaign = generatedCampaign.campaign;
        const QList<CampaignDeliveryPlanItem> plan = campaign.deliveryPlan();

        // Filled in plan order, since the lists of issues compared below must match in order too.
        QList<CampaignDeliveryVariableIssue> rendered;
        for (const CampaignDeliveryPlanItem &item : plan) {
            const auto closing = closingOf(campaign, item.recipient, generatedCampaign.closings);
            // The item's own variant, and an index that may lie outside the variants (clamped).
            for (const qint64 variantIndex : {item.variantIndex, qint64(g.below(7)) - 3}) {
                // Two indexes are tried: the planned one and one from -3 to 3. With at most three
                // variants, the negative ones and 3 always have to be clamped.
                const RenderedMessage message = renderMessage(campaign, item.recipient, variantIndex, closing);
                const RenderedMessage expected = renderedStepByStep(campaign, item.recipient, variantIndex, closing);
                ASSERT_EQ(message.subject.toStdString(), expected.subject.toStdString());
                // The descriptions are compared first because their difference can be read; the
                // next line compares the full attributes that they leave out. A failed ASSERT ends
                // the whole test, so later seeds are not tried.
                ASSERT_EQ(describe(message.body).toStdString(), describe(expected.body).toStdString());
                ASSERT_EQ(message.body, expected.body);
                ASSERT_EQ(message.unresolvedTokens, expected.unresolvedTokens);
            }
            // Rendered again with the planned variant only. Tokens that are unresolved just in the
            // randomly chosen variant are no issue for this delivery.
            const RenderedMessage message = renderMessage(campaign, item.recipient, item.variantIndex, closing);
            if (!message.unresolvedTokens.isEmpty()) {
                // A name of nothing but white space counts as none and gives way to the address,
                // which may itself be empty.
                const QString name = trimmed(item.recipient.name);
                rendered.append(
                    {item.recipient.id, name.isEmpty() ? item.recipient.email : name, message.unresolvedTokens});
            }
        }
        EXPECT_EQ(deliveryVariableIssues(campaign, plan, generatedCampaign.closings), rendered);
        // The same check in two steps: the token usage of the campaign is gathered first and then
        // applied to the plan. The cancellation token is fresh and nobody cancels it, so the
        // result must be complete.
        EXPECT_EQ(collectDeliveryVariableIssues(
                      campaign, plan, campaignTokenUsage(campaign, generatedCampaign.closings), CancellationToken()),
                  rendered);
    }
}
