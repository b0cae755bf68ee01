#pragma once

#include "views/compose/ComposeModel.h"
#include "views/compose/ComposeSection.h"

#include "views/components/LaidOutButton.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// A section of the compose step's one-column arrangement: a header row that opens and closes
// it (the section's symbol, green once the section is complete, its title and its one-line
// summary) over the section's card, 12 px below. Drawn on a rounded, softly filled panel, 14 px
// inside its edge, with a hairline border that becomes the 2 px accent outline while the
// section is the one the user is led to. The panel is one accessible group named after the
// section.

namespace kestrelay {

class ComposeOutline;
class ElidedLabel;

class ComposeDisclosureHeader : public LaidOutButton
{
    Q_OBJECT

public:
    static constexpr int symbolWidth = 20;

    explicit ComposeDisclosureHeader(QWidget *parent = nullptr);
    void setHeader(const ComposeSectionHeader &header, bool expanded);
    const ComposeSectionHeader &header() const { return m_header; }
    QString summaryText() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateImages();

    ComposeSectionHeader m_header;
    bool m_expanded = false;
    QLabel *m_chevron;
    QLabel *m_symbol;
    QLabel *m_title;
    ElidedLabel *m_summary;
};

class ComposeDisclosureSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 14;
    static constexpr int contentTopPadding = 12;

    explicit ComposeDisclosureSection(ComposeSection section, QWidget *parent = nullptr);

    ComposeSection section() const { return m_section; }
    ComposeDisclosureHeader *headerButton() const { return m_header; }
    void setHeader(const ComposeSectionHeader &header);
    bool isExpanded() const { return m_expanded; }
    // Opening and closing move what lies below over the compose step's section motion when
    // `animated`.
    void setExpanded(bool expanded, bool animated = false);
    QWidget *content() const { return m_content; }
    // Shows `card` when open; the card shown before is taken out (not deleted) and returned.
    QWidget *setCard(QWidget *card);
    QWidget *card() const { return m_card; }
    ComposeOutline &outline() const { return *m_outline; }

signals:
    // The user pressed the header: the section asks to open or close.
    void expansionRequested(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ComposeSection m_section;
    bool m_expanded = false;
    ComposeDisclosureHeader *m_header;
    QWidget *m_content;
    QVBoxLayout *m_contentLayout;
    QPointer<QWidget> m_card;
    ComposeOutline *m_outline;
};

} // namespace kestrelay
