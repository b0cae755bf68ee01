#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QProgressBar;

// The setup assistant's first page ("setup-page-2"): the Accessibility row ("Hjälpmedel": open
// the system's settings, or restart once it is allowed but not yet in effect), then the mail
// client row ("Apple Mail": connect, retry, or open the automation settings) once Accessibility is
// in effect, else a hint of what comes next, and the privacy note. Each row is accessible with
// its state as description ("Behöver åtgärd", "Tillåtet, omstart krävs", "Tillåtet").
// What the page shows comes from SetupAccessRules; it follows the flow and the mail service.

namespace kestrelay {

class AccessibilityPreferences;
class SetupFlow;

namespace SetupAccessRules {

enum class AccessState { notAllowed, restartNeeded, ready };

struct Row
{
    QString symbol;
    bool done = false;
    QString description;
    QString buttonTitle; // empty: "Klart" instead of a button
    bool busy = false;
    QString accessibleValue;
};

AccessState accessState(bool accessibilityAllowed, bool authorizedAtLaunch);
Row accessibilityRow(AccessState state);
// Shown only when the access state is ready.
Row mailRow(const SetupFlow &flow);
// The hint under the Accessibility row while it is not ready: text and accessible name.
std::pair<QString, QString> nextStepHint(AccessState state);

} // namespace SetupAccessRules

class SetupAccessPage : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        // Starts a new instance of this program; true when it started (this one then quits).
        std::function<bool()> relaunch;
        // Quits this instance after a relaunch.
        std::function<void()> quit;
    };

    SetupAccessPage(SetupFlow &flow, Actions actions, const AccessibilityPreferences *preferences,
                    QWidget *parent = nullptr);

    QWidget *accessibilityRow() const { return m_accessRow; }
    QWidget *mailRow() const { return m_mailRow; }
    QWidget *hint() const { return m_hint; }

    void accessibilityAction();
    void mailConnectionAction();

private:
    struct RowParts
    {
        QWidget *row = nullptr;
        QLabel *symbol = nullptr;
        QLabel *description = nullptr;
        QLabel *done = nullptr;
        QPushButton *button = nullptr;
        QProgressBar *busy = nullptr;
    };
    RowParts makeRow(const QString &name, const QString &title);
    void showRow(RowParts &parts, const SetupAccessRules::Row &row);
    void refresh();

    SetupFlow &m_flow;
    Actions m_actions;
    RowParts m_access;
    RowParts m_mail;
    QWidget *m_accessRow = nullptr;
    QWidget *m_mailRow = nullptr;
    QWidget *m_hint = nullptr;
    QLabel *m_hintText = nullptr;
};

} // namespace kestrelay
