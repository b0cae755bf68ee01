/*
 * Makes sessions that answer every request with an exception, for systems without a model of their
 * own.
 */
#include "platform/UnavailableLanguageModel.h"

#include <stdexcept>

namespace kestrelay {

namespace {

class UnavailableSession : public LanguageModelSession
{
public:
    QCoro::Task<GeneratedContent> respond(QString, GenerationSchema, CancellationToken) override
    {
        // Thrown inside a coroutine, which the co_return below makes of this function, so the
        // exception surfaces when the task is awaited.
        throw std::runtime_error("no on-device language model on this system");
        co_return GeneratedContent();
    }
};

} // namespace

std::unique_ptr<LanguageModelSession> UnavailableLanguageModel::makeSession(const QString &)
{
    return std::make_unique<UnavailableSession>();
}

} // namespace kestrelay
