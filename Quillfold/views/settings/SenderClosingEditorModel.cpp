/*
 * Keeps the text being edited for one sender and language apart from the stored closing. Saving
 * checks the body before handing it over, removing stores an empty closing under the same address
 * and language, and both run the callback last.
 */
#include "views/settings/SenderClosingEditorModel.h"

#include "foundation/TextRules.h"
#include "mail/MailService.h"
#include "model/CampaignLanguage.h"
#include "richtext/RichTextConversion.h"

namespace kestrelay {

// m_body is filled from m_request, not from the moved-from parameter, so m_request must stay
// declared before it.
SenderClosingEditorModel::SenderClosingEditorModel(MailService &mailService, ClosingEditorRequest request)
    : m_mailService(mailService)
    , m_request(std::move(request))
    , m_body(m_request.bodyRTF)
{
    m_request.languageCode = CampaignLanguage::normalizedCode(m_request.languageCode);
    m_request.defaultTextStyle = m_request.defaultTextStyle.normalized();
}

bool SenderClosingEditorModel::hasStoredClosing() const
{
    return m_mailService.hasClosing(address(), languageCode());
}

bool SenderClosingEditorModel::canSave() const
{
    // RTF without visible text is still a non-empty byte array, so the plain text is tested.
    return !isBlank(plainTextFromRTF(m_body));
}

bool SenderClosingEditorModel::save()
{
    if (!canSave())
        return false;
    m_mailService.saveClosing(m_body, address(), languageCode());
    if (m_request.onSave)
        m_request.onSave();
    return true;
}

void SenderClosingEditorModel::remove()
{
    m_mailService.saveClosing({}, address(), languageCode());
    if (m_request.onSave)
        m_request.onSave();
}

} // namespace kestrelay
