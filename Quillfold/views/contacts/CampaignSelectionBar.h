#pragma once

#include "views/contacts/ContactLibraryBars.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// The bar at the bottom of the contact library while the user picks a saved list for a campaign
// ("campaign-selection-bar"): "Avbryt", what is chosen, a "Fler" menu (add to the campaign, or
// save the campaign's recipients in the list) and "Använd listan". What the buttons do is the
// owner's.

namespace kestrelay {

class CampaignSelectionBar : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> cancel;
        std::function<void()> useList;
        std::function<void()> addToCampaign;
        std::function<void()> saveRecipientsInList;
    };

    CampaignSelectionBar(Actions actions, QWidget *parent = nullptr);

    void setContent(const CampaignSelectionBarContent &content);

private:
    Actions m_actions;
    QLabel *m_status;
    QToolButton *m_more;
    QAction *m_addToCampaign;
    QAction *m_saveRecipients;
    QPushButton *m_use;
};

} // namespace kestrelay
