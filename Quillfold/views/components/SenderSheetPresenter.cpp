/*
 * Fills in the closing editor's request from a sender profile, a language code and the campaign's
 * optional text style. The style is settled before the body because a default closing is converted
 * to RTF in it, while a stored closing is passed on as it is.
 */
#include "views/components/SenderSheetPresenter.h"

#include "foundation/Localization.h"
#include "mail/MailService.h"
#include "model/SenderLocalizedClosing.h"
#include "richtext/RichTextConversion.h"

namespace kestrelay {

ClosingEditorRequest makeClosingEditorRequest(const MailService &mailService, const MailSenderProfile &profile,
                                              const QString &languageCode,
                                              const std::optional<MailTextStyle> &campaignTextStyle,
                                              std::function<void()> onSave)
{
    ClosingEditorRequest request;
    request.profile = profile;
    request.languageCode = languageCode;
    request.defaultTextStyle = campaignTextStyle.value_or(MailTextStyle()).normalized();
    // The test is whether a closing is stored, not whether it holds text: stored bytes that are
    // empty still win over the default.
    if (const std::optional<QByteArray> stored = mailService.closingRTF(profile.address, languageCode)) {
        request.bodyRTF = *stored;
    } else {
        const QString text = SenderLocalizedClosing::defaultText(profile.displayName, profile.address, languageCode,
                                                                 LocalizationBundle::main());
        request.bodyRTF = rtfDataFromPlainText(text, request.defaultTextStyle);
    }
    request.onSave = std::move(onSave);
    return request;
}

} // namespace kestrelay
