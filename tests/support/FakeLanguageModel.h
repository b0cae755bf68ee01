#pragma once

#include "foundation/AsyncEvent.h"
#include "text/LanguageModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

namespace kestrelay {

// A language model that answers as the test says: available or not, for which languages, and
// with what content or failure. Answers come at once, or, while held, only when released, so a
// test can act while a draft is being generated. Records every request.
class FakeLanguageModel : public LanguageModel
{
public:
    struct Request
    {
        QString instructions;
        QString prompt;
        GenerationSchema schema;
    };

    bool offeredBySystem = true;
    Availability modelAvailability = Availability::available;
    // Language codes ("sv", "en") the model writes.
    QStringList supportedLanguages{QStringLiteral("sv"), QStringLiteral("en")};

    // Every later answer gives this content.
    void answerWith(GeneratedContent content);
    // A subject and body as the model would generate them.
    void answerWith(const QString &subject, const QString &body);
    // Every later answer throws this.
    void failWith(std::exception_ptr error);

    // Answers given from now on wait until releaseAnswers().
    void holdAnswers();
    void releaseAnswers();

    const QList<Request> &requests() const { return m_requests; }
    int sessionsMade() const { return m_sessionsMade; }

    bool isOfferedBySystem() const override { return offeredBySystem; }
    Availability availability() const override { return modelAvailability; }
    bool supportsLocale(const QLocale &locale) const override;
    std::unique_ptr<LanguageModelSession> makeSession(const QString &instructions) override;

private:
    friend class FakeLanguageModelSession;

    GeneratedContent m_content;
    std::exception_ptr m_error;
    std::shared_ptr<AsyncEvent> m_gate;
    QList<Request> m_requests;
    int m_sessionsMade = 0;
};

} // namespace kestrelay
