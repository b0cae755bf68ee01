#pragma once

#include "views/settings/LegalLinks.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

// The terms of use, shown over the main window until they are accepted ("terms-view"): a header
// with the application's icon, "Innan du börjar", the introduction and the version line; the terms
// text in a rounded, scrolling area ("terms-text"); the checkbox the user must tick
// ("terms-accept-checkbox", unticked at first, its label wrapping beside it); the links to the
// terms and the privacy policy on the web ("terms-open-web", "terms-privacy"); "Avsluta Kestrelay"
// ("terms-quit-button") and "Godkänn och fortsätt" ("terms-accept-button").
//
// Without a terms text the area says so, the checkbox is disabled and accept stays disabled; the
// links and quit still work. Accept is enabled only while the box is ticked and the text is there;
// it and Return (anywhere in the view, while accept is enabled) call `accept` and nothing else. Quit
// calls `quit` and nothing else. Keyboard focus starts on the checkbox and runs checkbox, accept,
// quit, then the links; no key but a deliberate press of quit ever quits.
//
// The view stores nothing: its presenter records the acceptance. At most 900 × 760, centred in
// the space it gets. GUI thread only.

namespace kestrelay {

class LicenseAgreementView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumContentWidth = 900;
    static constexpr int maximumContentHeight = 760;
    static constexpr int iconSize = 58;

    struct Inputs
    {
        // Shown in the version line.
        QString termsVersion;
        // None when no usable terms text ships for the interface language.
        std::optional<QString> termsText;
        LegalLinks links;
        std::function<void()> accept;
        std::function<void()> quit;
    };

    explicit LicenseAgreementView(Inputs inputs, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool acceptsTerms() const;
    // Ticked, with a text to accept.
    bool canAccept() const;
    // The column that holds everything, at most 900 × 760.
    QWidget &content() const { return *m_content; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeTermsArea();
    QWidget *makeAcceptanceBlock();
    void showAcceptance();

    Inputs m_inputs;
    QWidget *m_content = nullptr;
    QCheckBox *m_acceptsTerms = nullptr;
    QLabel *m_checkboxLabel = nullptr;
    QPushButton *m_acceptButton = nullptr;
    QPushButton *m_quitButton = nullptr;
    QPushButton *m_webLink = nullptr;
    QPushButton *m_privacyLink = nullptr;
    bool m_focusGiven = false;
};

} // namespace kestrelay
