#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;

// The terms of use shown before anything else ("terms-view"), version 1.4. "Godkänn och
// fortsätt" calls `accept` and is enabled only while the checkbox (unticked at first) is ticked;
// "Avsluta Kestrelay" ends the application. For now the terms text itself is a stand-in.
namespace kestrelay {

class LicenseAgreementView : public QWidget
{
    Q_OBJECT

public:
    // `quitApplication` ends the event loop; tests pass their own.
    explicit LicenseAgreementView(std::function<void()> accept,
                                  std::function<void()> quitApplication = &QCoreApplication::quit,
                                  QWidget *parent = nullptr);

private:
    QCheckBox *m_acceptsTerms = nullptr;
    QPushButton *m_acceptButton = nullptr;
};

} // namespace kestrelay
