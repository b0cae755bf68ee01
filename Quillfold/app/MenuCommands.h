#pragma once

#include "app/KestrelayWebsite.h"
#include "editor/MailTextRequests.h"
#include "model/CampaignStatus.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar and its shortcuts. The items do almost nothing themselves: the screens of a window
// publish command values into the window's CommandRegistry, and each item calls the value of the
// key window (the active one), or stays disabled where it is absent. Titles, states and tooltips
// are computed again whenever the key window's registry changes, another window becomes the key
// window, the formatting target's editor comes or goes, and a menu is about to open, so that
// shortcuts find current states with no menu open. A chosen item reads its value again and does
// nothing when it has gone meanwhile; only "Nytt utskick" (Ctrl+N) then makes a campaign.
//
// The Format items act on the rich-text editor that has the focus of the key window, through the
// formatting target; the links open the product's web pages in the interface language.
//
// The actions belong to this object. The main window shows them in its menu bar; the settings
// window gets the same actions, so their shortcuts work there too. GUI thread only.
namespace kestrelay {

class CommandRegistry;
class EditorCommandTarget;

class MenuCommands : public QObject
{
    Q_OBJECT

public:
    struct Seams
    {
        // The Format menu's target.
        EditorCommandTarget &formatting;
        // Ctrl+N when the key window offers no new-item command.
        std::function<void()> createCampaign;
        // Opens a web page in the default browser.
        std::function<void(const QUrl &)> openUrl;
        // The registry of the key window; nullptr when it has none (the settings window).
        std::function<CommandRegistry *()> keyRegistry;
        std::function<void()> showAbout;
        std::function<void()> showSettings;
        std::function<void()> quit;
        // The interface language, which the links use.
        QString languageCode;
    };

    explicit MenuCommands(Seams seams, QObject *parent = nullptr);

    // Fills the window's menu bar: "Kestrelay" ("menu-app"), "Arkiv" ("menu-file"), "Format"
    // ("menu-format"), "Arbetsflöde" ("menu-workflow"), "Hjälp" ("menu-help"). Menus and their
    // fixed items get mnemonics (withMnemonics()), so Alt opens each menu from the keyboard.
    void buildMenuBar(QMainWindow &window);
    // The texts with an "&" before a letter that no earlier text of the list has taken, a word's
    // first letter where one is free; a text whose letters are all taken gets none. An "&" of the
    // text itself is doubled, so it still shows.
    static QStringList withMnemonics(const QStringList &texts);
    // Gives another window the same actions, for their shortcuts.
    void addActionsTo(QWidget &window);

    // The action named so ("command-new-item", "command-step-compose", …); nullptr for another name.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    // Computes titles, states and tooltips again from the key window's values.
    void update();

private:
    QAction *addAction(const QString &name, const QString &title, const QKeySequence &shortcut,
                       std::function<void()> run);
    void makeActions();
    void followKeyWindow();
    void runStep(CampaignStep step);
    void toggleTrait(MailTextTrait trait);
    void showAdvancedFormatting();
    void openPage(KestrelayWebsite::Page page);

    Seams m_seams;
    QHash<QString, QAction *> m_actions;
    QList<QMenu *> m_menus;
    QPointer<CommandRegistry> m_followedRegistry;
    QMetaObject::Connection m_registryConnection;
};

} // namespace kestrelay
