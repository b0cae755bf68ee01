/*
 * Implements the gate that delays the flow's background steps and the presenter that records
 * instead of showing. The runner and the gate share one state, so a step suspended in a coroutine
 * can be let go later by the test.
 */
#include "ContactImportTestSupport.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrelay::test {

namespace {

// Both parameters are taken by value: the coroutine may suspend, and its frame must own them until
// it resumes.
QCoro::Task<> heldImportWork(std::shared_ptr<ImportWorkGate::State> state, std::function<void()> work)
{
    if (state->holding) {
        auto release = std::make_shared<AsyncEvent>();
        state->held.append(release);
        co_await *release;
    }
    work();
}

QWidget *recordedBanner(QList<RecordingImportSheets::Banner> &banners, RecordingImportSheets::Banner banner,
                        QWidget *parent)
{
    auto *widget = new QLabel(banner.text, parent);
    widget->setObjectName(u"recorded-banner"_s);
    banners.append(std::move(banner));
    return widget;
}

} // namespace

ContactImportFlow::BackgroundRunner ImportWorkGate::runner()
{
    return [state = m_state](std::function<void()> work) { return heldImportWork(state, std::move(work)); };
}

void ImportWorkGate::releaseAll()
{
    // The gate opens before any step is released, so follow-up steps run straight through. The
    // held list is emptied first too, leaving heldCount() at zero.
    m_state->holding = false;
    const QList<std::shared_ptr<AsyncEvent>> held = std::exchange(m_state->held, {});
    for (const std::shared_ptr<AsyncEvent> &release : held)
        release->set();
}

std::optional<QString> RecordingImportSheets::saveContactCSVTemplate()
{
    // A set failure wins over any answer.
    if (templateFailure)
        std::rethrow_exception(templateFailure);
    return templateAnswer;
}

QWidget *RecordingImportSheets::makeTemplateSavedBanner(const QString &path, std::function<void()> reveal,
                                                        std::function<void()> dismiss, QWidget *parent)
{
    return recordedBanner(banners, {u"template "_s + path, std::move(reveal), std::move(dismiss)}, parent);
}

QWidget *RecordingImportSheets::makeImportBanner(const ContactLibraryImportOutcome &outcome,
                                                 const std::optional<QString> &listName, std::function<void()> dismiss,
                                                 QWidget *parent)
{
    return recordedBanner(
        banners,
        {u"import "_s + listName.value_or(u"-"_s) + u": "_s + outcome.announcementText(), {}, std::move(dismiss)},
        parent);
}

} // namespace kestrelay::test
