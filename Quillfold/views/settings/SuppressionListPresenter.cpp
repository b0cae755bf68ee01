#include "views/settings/SuppressionListPresenter.h"

#include "store/CampaignStore.h"
#include "views/settings/SuppressionListSheet.h"

namespace kestrelay {

SuppressionListSheet *showSuppressionList(QWidget *parent, CampaignStore &store, Announcer &announcer)
{
    CampaignStore *target = &store;
    auto *sheet = new SuppressionListSheet(
        {store.suppression().entries(),
         [target](const QString &address) { target->suppression().add({address}, SuppressionReason::manual); },
         [target](const QString &address) { target->suppression().remove({address}); }, announcer},
        parent ? parent->window() : nullptr);
    QObject::connect(&store, &CampaignStore::suppressionListChanged, sheet,
                     [sheet, target] { sheet->setEntries(target->suppression().entries()); });
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return sheet;
}

} // namespace kestrelay
