/*
 * Puts together the question asked before a run, without changing the snapshot. of() fills a
 * title, four fixed lines and up to four that depend on the campaign, then picks the button's
 * wording; message() joins the lines for display. The check report comes through SendReadiness, so
 * a stale or unfinished result counts as none.
 */
#include "views/send/SendConfirmation.h"

#include "foundation/Localization.h"
#include "foundation/LocalizedFormat.h"
#include "views/send/SendReadiness.h"
#include "views/send/SendStepSnapshot.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

// The separator goes only between lines: four lines get three blank ones, and an empty list gives
// empty text.
QString SendConfirmation::message() const
{
    return lines.join(u"\n\n"_s);
}

QString SendConfirmation::missingValuesLine(qint64 count)
{
    return uiPluralFormat(QT_TRANSLATE_N_NOOP("Kestrelay",
                                              "%n mottagare saknar ett eller flera variabelvärden. De "
                                              "värdena blir tom text i mejlen."),
                          count, {});
}

// The line break is part of the translated text and puts the summary on a line of its own, so a
// translation has to keep it.
QString SendConfirmation::checksLine(const QString &summary)
{
    return uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontroller att bekräfta:\n")) + summary;
}

SendConfirmation SendConfirmation::of(const SendStepSnapshot &snapshot)
{
    const SendStepDerivedData &derived = snapshot.derived;
    const Campaign &campaign = snapshot.campaign;
    const std::optional<DeliveryPreflightReport> report = SendReadiness::currentPreflightReport(snapshot);
    // Also guards the later report->summaryText(), which needs a report to be there.
    const bool hasCheckWarnings = report && !report->nonPassingChecks().isEmpty();

    SendConfirmation confirmation;
    confirmation.title = uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "Skicka %n personliga mejl?"),
                                      qint64(derived.queuedRecipients.size()));
    QStringList &lines = confirmation.lines;
    lines.append(
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Varje mottagare får ett eget mejl från sin låsta avsändare i planen.")));
    lines.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n varianter fördelas jämnt."),
                              qint64(campaign.messageVariants().size())));
    if (!derived.variableIssues.isEmpty())
        lines.append(missingValuesLine(derived.variableIssues.size()));
    if (hasCheckWarnings)
        lines.append(checksLine(report->summaryText()));
    if (derived.suppressedCount > 0) {
        lines.append(uiPluralText(QT_TRANSLATE_N_NOOP("Kestrelay", "%n adresser från Skicka inte hoppas över."),
                                  derived.suppressedCount));
    }
    // The setting is optional: unset is not equal to false and, as in requiresTestMail(), counts
    // as required, so the line appears only after an explicit no.
    if (campaign.requiresTestEmailBeforeSending == false && !campaign.hasTestedAllSenders())
        lines.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Du har valt att starta utskicket utan testmejl.")));
    lines.append(uiText(QT_TRANSLATE_NOOP(
        "Kestrelay", "Apple Mail öppnas kort för varje mejl. Låt datorn arbeta ostört tills utskicket är klart.")));
    lines.append(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Du kan pausa utskicket när som helst.")));

    // Warnings of the checks go first: with both warnings and missing values the button names the
    // warnings, while approvesMissingValues below is still set.
    if (hasCheckWarnings)
        confirmation.buttonTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka trots varningarna"));
    else if (!derived.variableIssues.isEmpty())
        confirmation.buttonTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka trots tomma värden"));
    else
        confirmation.buttonTitle = uiText(QT_TRANSLATE_NOOP("Kestrelay", "Skicka via Apple Mail"));
    confirmation.approvesMissingValues = !derived.variableIssues.isEmpty();
    return confirmation;
}

} // namespace kestrelay
