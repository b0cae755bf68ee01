#pragma once

#include "views/components/SenderSheetPresenter.h"

#include <QByteArray>

// What the closing editor does, without its widgets: the closing of one sender in one language
// being edited (the request's starting body until the editor writes), whether a closing is
// stored for them and whether the body can be saved, and the two ways to change the stored
// closing. Saving and removing tell the request's onSave afterwards; nothing is stored before.
// GUI thread only; the mail service outlives it.

namespace kestrelay {

class MailService;

class SenderClosingEditorModel
{
public:
    // The request's language and style are normalised here.
    SenderClosingEditorModel(MailService &mailService, ClosingEditorRequest request);

    const ClosingEditorRequest &request() const { return m_request; }
    const QString &address() const { return m_request.profile.address; }
    const QString &languageCode() const { return m_request.languageCode; }

    const QByteArray &body() const { return m_body; }
    void setBody(const QByteArray &rtf) { m_body = rtf; }

    // The mail service holds a closing with text for the sender and language (not the body).
    bool hasStoredClosing() const;
    // The body has text other than white space.
    bool canSave() const;

    // The body becomes the stored closing, then onSave. Refused (false, nothing stored) while
    // the body cannot be saved: a closing is emptied only by removing it.
    bool save();
    // The stored closing of this language goes (others stay), then onSave.
    void remove();

private:
    MailService &m_mailService;
    ClosingEditorRequest m_request;
    QByteArray m_body;
};

} // namespace kestrelay
