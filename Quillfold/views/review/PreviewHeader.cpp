/*
 * Builds the two labels of one header line, label in column 0 and value in column 1 of the given
 * grid row, with the width and height limits that keep a long value from stretching the header.
 */
#include "views/review/PreviewHeader.h"

#include "foundation/OutsideText.h"
#include "views/components/AppFonts.h"

#include <QGridLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace kestrelay {

namespace {

QLabel *headerLabel(const QString &text, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    // Keeps markup in the text from being interpreted: "<b>Hi</b>" appears with its tags.
    label->setTextFormat(Qt::PlainText);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::Text, color);
    label->setPalette(colours);
    return label;
}

} // namespace

PreviewHeader::PreviewHeader(QGridLayout &grid, int row, const QString &label, const QString &value, bool emphasized)
{
    QColor labelColor(Qt::black);
    labelColor.setAlphaF(float(labelOpacity));
    m_label = headerLabel(label, AppFonts::subheadline(), labelColor);
    m_label->setObjectName(u"preview-header-label"_s);
    m_label->setWordWrap(false);
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    // The sender, the recipient and the subject come from outside.
    m_value =
        headerLabel(outsideText(value), AppFonts::subheadline(emphasized ? QFont::DemiBold : QFont::Normal), Qt::black);
    m_value->setObjectName(u"preview-header-value"_s);
    m_value->setWordWrap(true);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The ignored width hint and the minimum of 1 let the grid make the value narrower than its
    // longest word, so a long unbroken address can't widen the page.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_value->setMinimumWidth(1);
    // Anything past the second line is cut off.
    m_value->setMaximumHeight(maximumValueLines * m_value->fontMetrics().lineSpacing());
    m_value->setAccessibleName(label);

    grid.addWidget(m_label, row, 0, Qt::AlignRight | Qt::AlignTop);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid.addWidget(m_value, row, 1);
}

} // namespace kestrelay
