#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The line under the library's header about the files it imports ("contact-import-help"), with
// "Numbers…" and "Importhjälp", which open the import guide. Wide it has an icon and says
// "Kontaktfiler: …"; when that does not fit it drops the icon and the prefix. GUI thread only.

namespace kestrelay {

class FirstFitStack;

class ImportHelpRow : public QWidget
{
    Q_OBJECT

public:
    explicit ImportHelpRow(std::function<void()> showImportGuide, QWidget *parent = nullptr);

    bool isWide() const;
    QString text() const;

private:
    FirstFitStack *m_stack = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_shortText = nullptr;
    QPushButton *m_numbers = nullptr;
    QPushButton *m_guide = nullptr;
};

} // namespace kestrelay
