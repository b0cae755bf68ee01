#pragma once

#include "foundation/CancellationToken.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

// The on-device language model the drafting service asks for drafts. The system's own model sits
// behind this seam; a platform without one has a stand-in that reports it unavailable, and tests
// give a fake that answers as they say.

namespace kestrelay {

// One property of a structured answer: its name and what the model is told it holds.
struct GenerationSchemaProperty
{
    QString name;
    QString description;

    friend bool operator==(const GenerationSchemaProperty &, const GenerationSchemaProperty &) = default;
};

// The structured type a model is asked to generate; it is included in the prompt.
struct GenerationSchema
{
    QString typeName;
    QString description;
    // In the order the model is to fill them.
    QList<GenerationSchemaProperty> properties;

    friend bool operator==(const GenerationSchema &, const GenerationSchema &) = default;
};

// What the model generated for a schema, by property name. A property it left out is missing.
using GeneratedContent = QHash<QString, QString>;

// One conversation with the model, made with fixed instructions and no tools.
class LanguageModelSession
{
public:
    virtual ~LanguageModelSession() = default;

    // A response to `prompt` that fills `schema`, generated with the default options (no sampling
    // mode, temperature or token limit of our own). Any failure of the platform (a refusal, an
    // exceeded context) is thrown as whatever exception the platform has; TaskCancelled when
    // `cancellation` ends the wait. The session must outlive the returned task.
    virtual QCoro::Task<GeneratedContent> respond(QString prompt, GenerationSchema schema,
                                                  CancellationToken cancellation) = 0;
};

// The system's default model. Used on the GUI thread; sessions may run side by side.
class LanguageModel
{
public:
    enum class Availability { available, deviceNotEligible, appleIntelligenceNotEnabled, modelNotReady, otherReason };

    virtual ~LanguageModel() = default;

    // Whether this system offers on-device models at all; false on systems too old to have them.
    virtual bool isOfferedBySystem() const = 0;
    virtual Availability availability() const = 0;
    // Whether the model can write in the locale's language.
    virtual bool supportsLocale(const QLocale &locale) const = 0;
    // A new session with these instructions and no tools; nothing carries over between sessions.
    virtual std::unique_ptr<LanguageModelSession> makeSession(const QString &instructions) = 0;
};

} // namespace kestrelay
