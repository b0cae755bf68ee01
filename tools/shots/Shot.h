#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// One screen the screenshot tool renders: a name and a function that builds the widget over the
// demo world's services, and optionally one that drives the shown widget into the state to
// picture (a row selected, a popup open). Every shot gets a world of its own, so what one shot
// drives never shows in another.

namespace kestrelay::shots {

class DemoWorld;

struct Shot
{
    // The file is "NN-<name>.png", NN the shot's place in registeredShots() from 01.
    QString name;
    std::function<std::unique_ptr<QWidget>(DemoWorld &demo)> build;
    // Runs after the widget is shown and laid out; may be empty.
    std::function<void(QWidget &screen, DemoWorld &demo)> drive;
    // The size the widget is shown at; a window of fixed size keeps its own.
    QSize size{1220, 800};
    // Texts of the demo's own data that the screen shows and that may read like an interface text
    // (the cells of a Swedish contact file): the check of the screen's texts lets them pass.
    QStringList demoTexts = {};
};

// Every registered screen, in the order of their files.
QList<Shot> registeredShots();

// The screens of each area, registered by registeredShots().
QList<Shot> appShots();
QList<Shot> workspaceShots();
// The compose step: both arrangements, a section led to, the list alert.
QList<Shot> composeShots();
QList<Shot> editorShots();
QList<Shot> recoveryShots();
// The review step: both arrangements, nobody to preview, blockers with the warning, the run limit,
// the test card with a bad address, the test question, a test under way, a mail client failure.
QList<Shot> reviewShots();
// The drafting sheet, switched off as users see it, and switched on with a draft offered.
QList<Shot> draftingShots();
// The compose step's message card: one variant, two with the hint, a sender without a closing;
// and the drafting sheet opened from it.
QList<Shot> messageShots();
// The shared components: the workflow widgets, the campaign rows and the mail connection card.
QList<Shot> componentShots();
// The compose step's sender section in its states, its collapsed summary and the signature strip.
QList<Shot> senderShots();
// The compose step's recipient list and attachments sections, each in its card.
QList<Shot> composeSectionShots();
// The main window while the run goes on, its sidebar scrolled down a long campaign list.
QList<Shot> sidebarShots();
// The terms of use without a text to accept, and the storage alert for each kind of issue.
QList<Shot> settingsShots();
// The schedule sheet over the ready campaign, and its time-zone picker searching.
QList<Shot> scheduleShots();
// The contact import on the library: the processing overlay, the drop zone, the import banner and
// the import alert.
QList<Shot> contactImportShots();
// The "Skicka inte" sheet empty, with addresses and asking to allow one again; the data and privacy
// pane after a backup.
QList<Shot> localDataShots();
// The contact library: all contacts, a list, a search, narrower windows, list picking, each empty
// state, the columns sheet, the contact picker and the contact editor.
QList<Shot> contactShots();
// The setup assistant at each step, and narrow; the general settings pane, with a changed style,
// and its language picker searching.
QList<Shot> setupShots();
// The send step: both arrangements, a preparation under way and one that failed.
QList<Shot> sendShots();

} // namespace kestrelay::shots
