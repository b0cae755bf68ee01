#pragma once

#include "editor/RichTextEditor.h"
#include "views/settings/SenderSheetServices.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Three pages of the setup assistant, each in its page frame, over the assistant's SetupFlow:
// - SetupSenderPage: the mail client's sender addresses, the default one marked "Standard"; a click
//   makes a row's address the default sender. Without addresses, "Inga avsändare hittades" with a
//   way to read the mail client again. "Hantera adresser…" opens the sender manager.
// - SetupSignaturePage: the default sender's signature in the assistant's language, with bold,
//   italic, underline and the formatting popup acting on this editor only. A new load (another
//   sender, a closing saved in the manager) starts a new editor over the loaded text.
// - SetupTestAddressPage: the test address, stored on every edit, with "Skriv en giltig
//   e-postadress." under it while it is not one.
// The pages keep nothing of their own. GUI thread only.

namespace kestrelay {

class AccessibilityPreferences;
class AdvancedTextFormattingButton;
class SetupFlow;
class SetupPageFrame;

class SetupSenderPage : public QWidget
{
    Q_OBJECT

public:
    SetupSenderPage(SetupFlow &flow, std::function<void()> manageAddresses, const AccessibilityPreferences *preferences,
                    QWidget *parent = nullptr);

    // One button per profile ("setup-sender-row"), in the mail client's order.
    QList<QWidget *> rows() const { return m_rows; }

private:
    void refresh();

    SetupFlow &m_flow;
    SetupPageFrame *m_frame = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_empty = nullptr;
    QList<QWidget *> m_rows;
    QStringList m_shownAddresses;
    QString m_shownSelection;
};

class SetupSignaturePage : public QWidget
{
    Q_OBJECT

public:
    SetupSignaturePage(SetupFlow &flow, SenderSheetServices services, const AccessibilityPreferences *preferences,
                       QWidget *parent = nullptr);

    RichTextEditor *editor() const { return m_editor; }
    // Writes what was typed since the last pause, so that the flow saves what the user sees.
    void commitEdits();

private:
    void reload();
    void refreshAddress();

    SetupFlow &m_flow;
    SenderSheetServices m_services;
    QHBoxLayout *m_toolbar = nullptr;
    QPointer<AdvancedTextFormattingButton> m_formatting;
    QLabel *m_address = nullptr;
    QVBoxLayout *m_page = nullptr;
    QPointer<RichTextEditor> m_editor;
};

class SetupTestAddressPage : public QWidget
{
    Q_OBJECT

public:
    SetupTestAddressPage(SetupFlow &flow, const AccessibilityPreferences *preferences, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QWidget *error() const { return m_error; }

private:
    void refresh();

    SetupFlow &m_flow;
    QLineEdit *m_field = nullptr;
    QWidget *m_error = nullptr;
};

} // namespace kestrelay
