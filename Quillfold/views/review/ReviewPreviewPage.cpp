/*
 * Draws the previewed message as a white page: a header grid, the rich text body and a strip of
 * attachment chips that shows only when there are attachments. The constructor builds the fixed
 * frame once, and setContent then refills it. It rebuilds the header only for changed rows and the
 * chips only for changed names, while the body is handed to the preview each time. m_rows and
 * m_attachmentNames record what the widgets were last built from and are what new content is
 * compared with, so they must be updated together with the widgets.
 */
#include "views/review/ReviewPreviewPage.h"

#include "editor/RichTextPreview.h"
#include "views/components/AppFonts.h"
#include "views/components/OutsideTextLabel.h"
#include "views/components/SymbolIcons.h"
#include "views/review/PreviewHeader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

constexpr int headerPadding = 18;
constexpr int bodyPadding = 10;
constexpr int stripPadding = 12;

QColor blackAt(double opacity)
{
    QColor color(Qt::black);
    color.setAlphaF(float(opacity));
    return color;
}

// Fixed light colours: the page reads as a printed message in a dark theme too.
void makeWhite(QWidget &widget)
{
    QPalette colours = widget.palette();
    // Each colour group is set, because a group left out would keep the theme's colours when the
    // window is inactive or the widget disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Window, Qt::white);
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::WindowText, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    widget.setPalette(colours);
    // A plain child QWidget paints no background of its own unless it is told to fill it.
    widget.setAutoFillBackground(true);
}

// A band filled with black at a low opacity over the white page.
class Band : public QWidget
{
public:
    explicit Band(double opacity)
        : m_opacity(opacity)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), blackAt(m_opacity));
    }

private:
    double m_opacity;
};

QWidget *divider()
{
    auto *line = new Band(0.12);
    line->setFixedHeight(1);
    return line;
}

// An attachment's name with a paperclip on a grey capsule.
class AttachmentChip : public QWidget
{
public:
    explicit AttachmentChip(const QString &name)
    {
        setObjectName(u"review-attachment"_s);
        setAccessibleName(name);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 10, 6);
        layout->setSpacing(4);
        auto *text = new QLabel;
        setOutsideText(text, name);
        text->setFont(AppFonts::subheadline());
        QPalette colours = text->palette();
        colours.setColor(QPalette::WindowText, Qt::black);
        text->setPalette(colours);
        // Measured after the font is set, so that the square icon is as tall as a line of that
        // font.
        const int size = text->fontMetrics().height();
        auto *icon = new QLabel;
        icon->setPixmap(SymbolIcons::pixmap(u"paperclip"_s, size, Qt::black, devicePixelRatioF()));
        icon->setFixedSize(size, size);
        layout->addWidget(icon);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        // Half the height as the radius turns both ends into half circles: a chip 30 high gets 15.
        const qreal radius = height() / 2.0;
        capsule.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(capsule, blackAt(0.06));
    }
};

} // namespace

ReviewPreviewPage::ReviewPreviewPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"review-page"_s);
    makeWhite(*this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new Band(0.035);
    m_header->setObjectName(u"review-page-header"_s);
    m_grid = new QGridLayout(m_header);
    m_grid->setContentsMargins(headerPadding, headerPadding, headerPadding, headerPadding);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(9);
    m_grid->setColumnStretch(1, 1);
    layout->addWidget(m_header);
    layout->addWidget(divider());

    auto *bodyFrame = new QWidget;
    auto *bodyLayout = new QVBoxLayout(bodyFrame);
    bodyLayout->setContentsMargins(bodyPadding, bodyPadding, bodyPadding, bodyPadding);
    m_preview = new RichTextPreview;
    m_preview->setObjectName(u"review-message"_s);
    m_preview->setShowsVerticalScroller(true);
    bodyLayout->addWidget(m_preview);
    // Only the body has a stretch factor, so it takes the height the header and the strip leave
    // over.
    layout->addWidget(bodyFrame, 1);

    m_attachmentDivider = divider();
    layout->addWidget(m_attachmentDivider);
    m_attachmentScroll = new QScrollArea;
    m_attachmentScroll->setObjectName(u"review-attachments"_s);
    m_attachmentScroll->setFrameShape(QFrame::NoFrame);
    m_attachmentScroll->setWidgetResizable(true);
    m_attachmentScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_attachmentScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *chips = new QWidget;
    makeWhite(*chips);
    m_chips = new QHBoxLayout(chips);
    m_chips->setContentsMargins(stripPadding, stripPadding, stripPadding, stripPadding);
    m_attachmentScroll->setWidget(chips);
    layout->addWidget(m_attachmentScroll);
    // The stretch after the chips takes the spare width and keeps them together at the leading
    // edge. setAttachments removes it with the chips and must add it again.
    m_chips->addStretch(1);
    // Hidden from the start, because setAttachments returns early for an empty list that matches
    // the empty m_attachmentNames and would leave the strip showing.
    m_attachmentDivider->hide();
    m_attachmentScroll->hide();
}

void ReviewPreviewPage::setIdealHeight(int height)
{
    m_idealHeight = height;
    updateGeometry();
}

QSize ReviewPreviewPage::sizeHint() const
{
    const QSize natural = QWidget::sizeHint();
    // Zero or less means that no ideal height is set. The width stays the natural one in either
    // case.
    return m_idealHeight > 0 ? QSize(natural.width(), m_idealHeight) : natural;
}

QWidget *ReviewPreviewPage::attachmentStrip() const
{
    return m_attachmentNames.isEmpty() ? nullptr : m_attachmentScroll;
}

void ReviewPreviewPage::setContent(const QList<ReviewHeaderRow> &rows, const AttributedText &body,
                                   const QList<AttachmentRecord> &attachments)
{
    if (rows != m_rows)
        setRows(rows);
    m_preview->setValue(body);
    setAttachments(attachments);
}

void ReviewPreviewPage::setRows(const QList<ReviewHeaderRow> &rows)
{
    m_rows = rows;
    // Deleting a layout item does not delete its widget, so both are deleted. takeAt returns null
    // once the grid is empty, which ends the loop.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int row = 0; row < int(rows.size()); ++row) {
        const ReviewHeaderRow &header = rows.at(row);
        PreviewHeader(*m_grid, row, header.label, header.value, header.emphasized);
    }
}

void ReviewPreviewPage::setAttachments(const QList<AttachmentRecord> &attachments)
{
    QList<QString> names;
    for (const AttachmentRecord &attachment : attachments)
        names.append(attachment.displayName);
    // Only the display names are compared, in order, since they are all that a chip shows.
    if (names == m_attachmentNames)
        return;
    m_attachmentNames = names;
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        // The stretch item has no widget, and deleting the null pointer it returns does nothing.
        delete item->widget();
        delete item;
    }
    for (const QString &name : names)
        m_chips->addWidget(new AttachmentChip(name));
    m_chips->addStretch(1);
    m_attachmentDivider->setVisible(!names.isEmpty());
    m_attachmentScroll->setVisible(!names.isEmpty());
    if (!names.isEmpty()) {
        // Room for the horizontal scroll bar is added whether or not it is shown: a row of 52 and
        // a bar of 14 give 66.
        m_attachmentScroll->setFixedHeight(m_chips->sizeHint().height()
                                           + m_attachmentScroll->horizontalScrollBar()->sizeHint().height());
    }
}

} // namespace kestrelay
