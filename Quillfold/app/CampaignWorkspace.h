#pragma once

#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// The screen of one campaign ("campaign-workspace"). For now a stand-in showing the campaign's
// title and step, following the store. Made afresh for each campaign, so that nothing of one
// campaign's screen carries over to the next.
namespace kestrelay {

class CampaignStore;
class MailService;
class ScheduleCoordinator;
class SendEngine;

class CampaignWorkspace : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QUuid campaignID;
        CampaignStore &store;
        MailService &mailService;
        SendEngine &sendEngine;
        ScheduleCoordinator &scheduleCoordinator;
        // Asks the main window for the contact library, to pick recipients for this campaign
        // with that list selected (or none).
        std::function<void(const std::optional<QUuid> &listID)> showContacts;
    };

    explicit CampaignWorkspace(Inputs inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }

private:
    void refresh();

    Inputs m_inputs;
    QLabel *m_title = nullptr;
    QLabel *m_step = nullptr;
};

} // namespace kestrelay
