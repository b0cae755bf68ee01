#pragma once

#include <QDialog>

#include <functional>

// The help sheet on contact files ("contact-import-guide"): the formats and encodings read, what
// the columns may hold, an example of the expected content, and a button that saves the CSV
// template. "Hämta CSV-mall" leaves the guide open whatever the save does; "Klart" (Return)
// closes it. It keeps no state of its own. GUI thread only.

namespace kestrelay {

class ContactImportGuideView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int minimumGuideWidth = 520;
    static constexpr int minimumGuideHeight = 580;
    static constexpr int idealGuideWidth = 580;
    static constexpr int idealGuideHeight = 650;

    ContactImportGuideView(std::function<void()> downloadTemplate, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {idealGuideWidth, idealGuideHeight}; }

private:
    QWidget *makeBlocks();
};

} // namespace kestrelay
