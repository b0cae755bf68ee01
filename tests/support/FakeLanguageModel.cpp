/*
 * Plays a language model from settings the test makes beforehand. Sessions hold a reference to the
 * model, so it must outlive them and the answers still running. Each request is recorded in the
 * model and then answered from the gate, error and content copied at that moment, so a later
 * change of settings reaches only later requests.
 */
#include "support/FakeLanguageModel.h"

using namespace Qt::StringLiterals;

namespace kestrelay {

class FakeLanguageModelSession : public LanguageModelSession
{
public:
    FakeLanguageModelSession(FakeLanguageModel &model, QString instructions)
        : m_model(model)
        , m_instructions(std::move(instructions))
    {}

    QCoro::Task<GeneratedContent> respond(QString prompt, GenerationSchema schema, CancellationToken) override
    {
        m_model.m_requests.append({m_instructions, prompt, schema});
        // Taken now: an answer held at the time of asking waits even if the test releases and
        // holds again before it comes.
        const std::shared_ptr<AsyncEvent> gate = m_model.m_gate;
        const std::exception_ptr error = m_model.m_error;
        const GeneratedContent content = m_model.m_content;
        // Like a model that does not notice cancellation: the answer still comes, late.
        if (gate)
            co_await *gate;
        if (error)
            std::rethrow_exception(error);
        co_return content;
    }

private:
    FakeLanguageModel &m_model;
    QString m_instructions;
};

void FakeLanguageModel::answerWith(GeneratedContent content)
{
    m_content = std::move(content);
    // A stored error wins over the content, so an earlier failure must go.
    m_error = nullptr;
}

void FakeLanguageModel::answerWith(const QString &subject, const QString &body)
{
    answerWith(GeneratedContent{{u"subject"_s, subject}, {u"body"_s, body}});
}

void FakeLanguageModel::failWith(std::exception_ptr error)
{
    m_error = std::move(error);
}

void FakeLanguageModel::holdAnswers()
{
    // A second hold keeps the gate that earlier answers wait on; a new one would leave them
    // waiting after the release.
    if (!m_gate)
        m_gate = std::make_shared<AsyncEvent>();
}

void FakeLanguageModel::releaseAnswers()
{
    // The member is emptied before set(), so a request made by code that the release resumes does
    // not wait.
    if (const std::shared_ptr<AsyncEvent> gate = std::exchange(m_gate, nullptr))
        gate->set();
}

bool FakeLanguageModel::supportsLocale(const QLocale &locale) const
{
    // Only the language counts, not the country: sv_FI matches "sv".
    return supportedLanguages.contains(QLocale::languageToCode(locale.language()));
}

std::unique_ptr<LanguageModelSession> FakeLanguageModel::makeSession(const QString &instructions)
{
    ++m_sessionsMade;
    return std::make_unique<FakeLanguageModelSession>(*this, instructions);
}

} // namespace kestrelay
