#pragma once

#include "model/MailSenderProfile.h"
#include "richtext/MailTextStyle.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The way screens open the two sender sheets: the sender manager (addresses and aliases of the
// mail client, with their closings) and the closing editor of one sender in one language. Both
// the compose step and the review step open them; the application decides which sheets answer,
// so the screens hold only this interface and never the sheets themselves.
//
// A sheet opens window-modal over the window of the given widget and the call returns at once;
// what the user does later reaches the screen through the request's callbacks. GUI thread only.

namespace kestrelay {

class MailService;

struct SenderManagerRequest
{
    QString languageCode; // the campaign language, normalised
    // Called with the address whose closing was saved or removed in the manager.
    std::function<void(const QString &senderAddress)> onClosingChanged;
};

struct ClosingEditorRequest
{
    MailSenderProfile profile;
    QString languageCode;           // the campaign language, normalised
    MailTextStyle defaultTextStyle; // normalised; the editor's base style
    QByteArray bodyRTF;             // what the editor starts from
    // Called after the closing was saved or removed.
    std::function<void()> onSave;
};

// The request both steps make for a sender: the stored closing of the language, else the
// default closing text (the profile's display name, the address as fallback) written in the
// campaign's style, or Helvetica 12 black when the campaign has none.
ClosingEditorRequest makeClosingEditorRequest(const MailService &mailService, const MailSenderProfile &profile,
                                              const QString &languageCode,
                                              const std::optional<MailTextStyle> &campaignTextStyle,
                                              std::function<void()> onSave);

class SenderSheetPresenter
{
public:
    virtual ~SenderSheetPresenter() = default;

    virtual void showSenderManager(QWidget *parent, SenderManagerRequest request) = 0;
    virtual void showClosingEditor(QWidget *parent, ClosingEditorRequest request) = 0;
};

} // namespace kestrelay
