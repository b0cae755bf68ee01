#pragma once

#include "views/components/SenderSheetPresenter.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kestrelay::test {

// Keeps every request to open a sender sheet, and the widget it was to open over, instead of
// showing anything; the test runs the callbacks when it wants the user to have saved.
class RecordingSenderSheets : public SenderSheetPresenter
{
public:
    void showSenderManager(QWidget *parent, SenderManagerRequest request) override
    {
        managerParents.append(parent);
        managerRequests.append(std::move(request));
    }

    void showClosingEditor(QWidget *parent, ClosingEditorRequest request) override
    {
        closingParents.append(parent);
        closingRequests.append(std::move(request));
    }

    QList<SenderManagerRequest> managerRequests;
    QList<QPointer<QWidget>> managerParents;
    QList<ClosingEditorRequest> closingRequests;
    QList<QPointer<QWidget>> closingParents;
};

} // namespace kestrelay::test
