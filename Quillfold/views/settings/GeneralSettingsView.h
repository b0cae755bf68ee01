#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The "Allmänt" pane of the settings window ("settings-general"), three groups in a scroll area:
// - "Kestrelay": how far the setup came, whether the permissions are ready, the default sender and
//   the test address as stored, and the button back to the setup assistant;
// - "Standardtext": the font, size and colour new campaigns and signatures start with, a preview
//   line in that style, and "Återställ standard";
// - "Språk i utskick": the system language, English and the added languages, each added one with
//   a remove button, and "Lägg till språk" (AdditionalLanguagePicker).
// Every value is read from the settings store and the mail service as they change. GUI thread
// only; what it is given outlives it.

namespace kestrelay {

class AdditionalLanguagePicker;
class MailService;
class SettingsStore;

class GeneralSettingsView : public QWidget
{
    Q_OBJECT

public:
    // The chosen colour, or none when the user cancelled.
    using ColorChooser = std::function<std::optional<QColor>(QWidget *parent, const QColor &current)>;

    struct Inputs
    {
        MailService &mailService;
        SettingsStore &settings;
        // "Fortsätt inställningen": asks the main window for the setup assistant, closes the
        // settings window and brings the main window forward.
        std::function<void()> resumeSetup;
        // The user's own language, always offered.
        QString systemLanguageCode;
        // A colour dialog when not given.
        ColorChooser chooseColor{};
    };

    explicit GeneralSettingsView(Inputs inputs, QWidget *parent = nullptr);

    void resumeSetup();
    void chooseColor();
    void showLanguagePicker();
    AdditionalLanguagePicker *languagePicker() const { return m_picker; }

    QString valueText(const QString &rowName) const;
    QComboBox *fontPicker() const { return m_font; }
    QComboBox *sizePicker() const { return m_size; }
    QLabel *preview() const { return m_preview; }
    // The language rows' texts, "Svenska | Grundspråk", "Franska | −".
    QStringList languageRowTexts() const;

private:
    QWidget *makeSetupGroup();
    QWidget *makeStyleGroup();
    QWidget *makeLanguageGroup();
    QLabel *valueLabel(QFormLayout *form, const QString &label, const QString &name);
    void refresh();
    void refreshStyle();
    void refreshLanguages();

    Inputs m_inputs;
    QLabel *m_setupStatus = nullptr;
    QLabel *m_permissions = nullptr;
    QLabel *m_sender = nullptr;
    QLabel *m_testAddress = nullptr;
    QPushButton *m_resume = nullptr;
    QComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    QPushButton *m_swatch = nullptr;
    QLabel *m_preview = nullptr;
    QVBoxLayout *m_languageRows = nullptr;
    QStringList m_shownLanguages;
    QPointer<AdditionalLanguagePicker> m_picker;
    bool m_refreshing = false;
};

// "Lägg till språk": every language but the excluded, searched by name or code; a click hands the
// language on and closes the sheet.
class AdditionalLanguagePicker : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize minimumSheetSize{420, 440};
    static constexpr QSize idealSheetSize{460, 500};

    AdditionalLanguagePicker(QSet<QString> excludedCodes, std::function<void(const QString &code)> onSelect,
                             QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QListWidget *list() const { return m_list; }
    QSize sizeHint() const override { return idealSheetSize; }

private:
    void refresh();

    const QSet<QString> m_excluded;
    std::function<void(const QString &code)> m_onSelect;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace kestrelay
