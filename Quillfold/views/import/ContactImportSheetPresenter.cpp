#include "views/import/ContactImportSheetPresenter.h"

#include "foundation/Localization.h"
#include "foundation/OutsideText.h"
#include "sending/LocalizedFormat.h"
#include "views/components/AppFonts.h"
#include "views/components/ButtonStyles.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/SymbolIcons.h"
#include "views/import/ContactImportReviewSheet.h"
#include "views/import/ContactMappingSheet.h"

#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

// A window-modal sheet over `screen`: a title, the lines given, and a footer of "Avbryt" (or
// none) and the confirming button. Closing it any way but the confirming button cancels: each
// action runs at most once, after the sheet has closed.
QDialog *importSheet(QWidget *screen, const QString &objectName, const QString &title, const QList<QLabel *> &lines,
                     const QString &confirmTitle, std::function<void()> confirm, std::function<void()> cancel)
{
    auto *sheet = new QDialog(screen);
    sheet->setObjectName(objectName);
    sheet->setWindowTitle(title);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setMinimumWidth(480);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(10);
    auto *heading = new QLabel(title, sheet);
    heading->setFont(AppFonts::title2());
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    for (QLabel *line : lines) {
        line->setParent(sheet);
        line->setWordWrap(true);
        layout->addWidget(line);
    }
    layout->addStretch(1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    if (cancel) {
        auto *cancelButton = new QPushButton(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Avbryt")), sheet);
        cancelButton->setObjectName(objectName + u"-cancel"_s);
        cancelButton->setAutoDefault(false);
        footer->addWidget(cancelButton);
        QObject::connect(cancelButton, &QPushButton::clicked, sheet, &QDialog::reject);
    }
    auto *confirmButton = new QPushButton(confirmTitle, sheet);
    confirmButton->setObjectName(objectName + u"-confirm"_s);
    confirmButton->setDefault(true);
    ButtonStyles::makeProminent(*confirmButton);
    footer->addWidget(confirmButton);
    layout->addLayout(footer);
    QObject::connect(confirmButton, &QPushButton::clicked, sheet, &QDialog::accept);
    QObject::connect(sheet, &QDialog::finished, sheet, [confirm = std::move(confirm), cancel = std::move(cancel)](int result) {
        if (result == QDialog::Accepted) {
            if (confirm)
                confirm();
        } else if (cancel) {
            cancel();
        }
    });
    return sheet;
}

QLabel *plainLine(const QString &text)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *secondaryLine(const QString &text)
{
    QLabel *label = plainLine(text);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A capsule over the top of the library: its text, an optional action and a close button.
QWidget *importBannerFrame(const QString &objectName, const QString &text, const QString &closeName,
                           std::function<void()> dismiss, QWidget *parent, QPushButton **action = nullptr)
{
    auto *banner = new QFrame(parent);
    banner->setObjectName(objectName);
    banner->setFrameShape(QFrame::StyledPanel);
    banner->setAutoFillBackground(true);
    banner->setMaximumWidth(760);
    auto *layout = new QHBoxLayout(banner);
    layout->setContentsMargins(14, 8, 8, 8);
    layout->setSpacing(10);
    auto *label = new QLabel(banner);
    label->setObjectName(objectName + u"-text"_s);
    setPlainTextFormat(label);
    label->setText(text);
    label->setMinimumWidth(std::min(label->sizeHint().width(), 560));
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    if (action) {
        *action = new QPushButton(banner);
        layout->addWidget(*action);
    }
    auto *close = new QToolButton(banner);
    close->setObjectName(objectName + u"-close"_s);
    close->setIcon(SymbolIcons::icon(u"xmark"_s));
    close->setAutoRaise(true);
    close->setToolTip(closeName);
    close->setAccessibleName(closeName);
    layout->addWidget(close);
    QObject::connect(close, &QToolButton::clicked, banner, [dismiss = std::move(dismiss)] { dismiss(); });
    return banner;
}

} // namespace

ContactImportSheetPresenter::ContactImportSheetPresenter(QWidget *screen, Clock &clock, Announcer *announcer)
    : m_screen(screen)
    , m_clock(clock)
    , m_announcer(announcer)
{}

void ContactImportSheetPresenter::showMappingSheet(ContactMappingSheetRequest request)
{
    auto *sheet = new ContactMappingSheet(std::move(request), m_screen);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}

void ContactImportSheetPresenter::showReviewSheet(ContactReviewSheetRequest request)
{
    auto *sheet = new ContactImportReviewSheet(std::move(request), m_clock, m_screen);
    sheet->model().setAnnouncer(m_announcer);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet = sheet;
    sheet->open();
}

void ContactImportSheetPresenter::showGuide(std::function<void()> downloadTemplate)
{
    Q_UNUSED(downloadTemplate);
    const QList<QLabel *> lines{
        plainLine(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Kontaktfiler: Excel, CSV, TSV eller TXT"))),
        secondaryLine(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Textfiler: UTF-8, UTF-16, Windows-1252 och Latin-1")))};
    m_sheet = importSheet(m_screen, u"contact-import-guide"_s, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Importera kontaktfiler")),
                          lines, uiText(QT_TRANSLATE_NOOP("Kestrelay", "Klart")), {}, {});
    m_sheet->open();
}

std::optional<QString> ContactImportSheetPresenter::saveContactCSVTemplate()
{
    return std::nullopt;
}

QWidget *ContactImportSheetPresenter::makeTemplateSavedBanner(const QString &path, std::function<void()> reveal,
                                                              std::function<void()> dismiss, QWidget *parent)
{
    QPushButton *show = nullptr;
    QWidget *banner = importBannerFrame(
        u"contact-template-saved-banner"_s,
        uiFormat(QT_TRANSLATE_NOOP("Kestrelay", "CSV-mallen sparades som “%@”."), {outsideText(QFileInfo(path).fileName())}),
        uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng sparbekräftelsen")), std::move(dismiss), parent, &show);
    show->setObjectName(u"contact-template-reveal"_s);
    show->setText(uiText(QT_TRANSLATE_NOOP("Kestrelay", "Visa i Finder")));
    QObject::connect(show, &QPushButton::clicked, banner, [reveal = std::move(reveal)] { reveal(); });
    return banner;
}

QWidget *ContactImportSheetPresenter::makeImportBanner(const ContactLibraryImportOutcome &outcome,
                                                       const std::optional<QString> &listName,
                                                       std::function<void()> dismiss, QWidget *parent)
{
    Q_UNUSED(listName);
    return importBannerFrame(u"contact-import-banner"_s, outcome.announcementText(),
                             uiText(QT_TRANSLATE_NOOP("Kestrelay", "Stäng importresultatet")), std::move(dismiss), parent);
}

} // namespace kestrelay
