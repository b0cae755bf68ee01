#include "DemoWorld.h"
#include "Shot.h"

#include "app/AppServices.h"
#include "sending/SendingService.h"
#include "store/CampaignDocuments.h"
#include "views/send/RecipientRecoveryView.h"

#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kestrelay::shots {

namespace {

// The recovery view over the finished demo campaign with a failure and an uncertain status, in a
// window margin as the send step would show it, following the demo's send engine.
std::unique_ptr<QWidget> recoveryScreen(DemoWorld &demo)
{
    auto host = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(20, 20, 20, 20);
    AppServices &services = demo.services();
    auto *view = new RecipientRecoveryView(services.documents().open(demo.campaigns().completedWithProblems),
                                           services.sending());
    SendingService &sending = services.sending();
    view->setRunning(sending.runState().running);
    sending.followRunActivity(view, [view, &sending] { view->setRunning(sending.runState().running); });
    layout->addWidget(view);
    return host;
}

RecipientRecoveryView &recoveryView(QWidget &screen)
{
    return *screen.findChild<RecipientRecoveryView *>();
}

// The demo's run is active in every world; the recovery actions are open only once it ended.
void endDemoRun(DemoWorld &demo)
{
    SendingService &sending = demo.services().sending();
    if (QCoro::waitFor(sending.cancelSafely()) != SendingOutcome::done)
        throw std::runtime_error("the demo run was not running");
    if (!demo.advanceUntil([&sending] { return !sending.runState().running; }, 10))
        throw std::runtime_error("the demo run did not end");
}

void selectRows(QWidget &screen, const QList<int> &rows)
{
    auto *table = screen.findChild<QTableView *>(u"delivery.recipients"_s);
    QItemSelection selection;
    for (int row : rows)
        selection.select(table->model()->index(row, 0), table->model()->index(row, 2));
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// The rows of the recipients with a delivery problem under the "Alla" filter.
QList<int> problemRows(QWidget &screen)
{
    auto *table = screen.findChild<QTableView *>(u"delivery.recipients"_s);
    QList<int> rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QString status = table->model()->index(row, 2).data().toString();
        if (status == title(RecipientStatus::failed) || status == title(RecipientStatus::uncertain))
            rows.append(row);
    }
    return rows;
}

// An alert is a window of its own, which a picture of the screen leaves out: drawn over the top
// of the screen as the sheet it is.
void drawAlertOver(QWidget &screen, const QString &alertName)
{
    auto *alert = recoveryView(screen).findChild<QMessageBox *>(alertName);
    if (!alert)
        throw std::runtime_error("the alert did not open");
    alert->adjustSize();
    auto *sheet = new QLabel(&screen);
    sheet->setPixmap(alert->grab());
    sheet->adjustSize();
    sheet->move((screen.width() - sheet->width()) / 2, 0);
    auto *shadow = new QGraphicsDropShadowEffect(sheet);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    sheet->setGraphicsEffect(shadow);
    sheet->show();
    sheet->raise();
    alert->close();
}

} // namespace

QList<Shot> recoveryShots()
{
    return {
        {u"recovery-failed-selected"_s, recoveryScreen,
         [](QWidget &screen, DemoWorld &demo) {
             endDemoRun(demo);
             screen.findChild<QComboBox *>(u"delivery.filter"_s)->setCurrentIndex(2);
             screen.findChild<QPushButton *>(u"delivery.selectVisible"_s)->click();
         }},
        {u"recovery-locked"_s, recoveryScreen,
         [](QWidget &screen, DemoWorld &) { selectRows(screen, problemRows(screen)); }},
        {u"recovery-locked-narrow"_s, recoveryScreen,
         [](QWidget &screen, DemoWorld &) { selectRows(screen, problemRows(screen)); }, QSize(440, 700)},
        {u"recovery-resend-alert"_s, recoveryScreen,
         [](QWidget &screen, DemoWorld &demo) {
             endDemoRun(demo);
             selectRows(screen, problemRows(screen));
             screen.findChild<QPushButton *>(u"delivery.prepareResend"_s)->click();
             demo.settle();
             drawAlertOver(screen, u"delivery.resendAlert"_s);
         }},
    };
}

} // namespace kestrelay::shots
