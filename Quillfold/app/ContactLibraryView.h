#pragma once

#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The contact register screen ("contact-library"). For now a stand-in that shows the campaign it
// works for, the selected list's name and its number of contacts, makes and selects a new list on
// every change of the creation request, and offers "Avbryt" while picking a list for a campaign.
// Made afresh for each selected campaign.
namespace kestrelay {

class CampaignStore;
struct ImportSummary;

class ContactLibraryView : public QWidget
{
    Q_OBJECT

public:
    // A two-way binding to a list selection kept elsewhere.
    struct ListSelection
    {
        std::function<std::optional<QUuid>()> get;
        std::function<void(const std::optional<QUuid> &)> set;
    };

    struct Inputs
    {
        CampaignStore &store;
        std::optional<QUuid> campaignID;
        QString campaignTitle;
        // When given, it is the library's list selection.
        std::optional<ListSelection> externalSelectedListID;
        bool showsListSidebar = true;
        // The campaign's recipients may not be changed.
        bool isCampaignLocked = false;
        // The library is picking a list for the campaign.
        bool campaignSelectionMode = false;
        int createListRequest = 0;
        // Leaves list-picking ("Avbryt").
        std::function<void()> done;
        // Told what an import applied; does nothing by default.
        std::function<void(const ImportSummary &)> applied = [](const ImportSummary &) {};
    };

    explicit ContactLibraryView(Inputs inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }

    // Inputs that change while the library stays the same one.
    void setCampaignTitle(const QString &title);
    void setCampaignLocked(bool locked);
    void setCampaignSelectionMode(bool picking);
    // A value other than the last one makes a new empty list and selects it.
    void setCreateListRequest(int request);
    // The selection or the store changed: shows them again.
    void refresh();

private:
    std::optional<QUuid> selectedListID() const;
    void selectList(const std::optional<QUuid> &listID);

    Inputs m_inputs;
    std::optional<QUuid> m_ownSelection;
    QLabel *m_campaign = nullptr;
    QLabel *m_listName = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace kestrelay
