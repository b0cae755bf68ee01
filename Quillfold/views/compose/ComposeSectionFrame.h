#pragma once

#include "views/compose/ComposeSection.h"

#include <QPointer>
#include <QWidget>

// One card of the compose step's two-column arrangement, with the attention outline drawn over
// its edge: a 2 px accent stroke with rounded corners while the section is the one the user is
// led to. The card is the frame's only child in its layout; the outline is drawn by a child
// that lies on top and lets every click through.

namespace kestrelay {

class ComposeOutline;

class ComposeSectionFrame : public QWidget
{
    Q_OBJECT

public:
    explicit ComposeSectionFrame(ComposeSection section, QWidget *parent = nullptr);

    ComposeSection section() const { return m_section; }
    // Shows `card` in the frame; the card shown before is taken out (not deleted) and returned.
    QWidget *setCard(QWidget *card);
    QWidget *card() const { return m_card; }
    ComposeOutline &outline() const { return *m_outline; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ComposeSection m_section;
    QPointer<QWidget> m_card;
    QWidget *m_overlay;
    ComposeOutline *m_outline;
};

} // namespace kestrelay
