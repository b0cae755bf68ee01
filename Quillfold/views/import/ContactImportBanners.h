#pragma once

#include "contacts/ContactLibraryImportOutcome.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

// The two banners over the top of the contact library: the one confirming that the CSV template
// was saved (with "Visa i Finder", which shows the file in the file manager) and the one summing up
// the last import. Both are a row on a capsule with a soft shadow, at most 760 wide, that slides in
// from its top edge while fading in, or appears at once when the user asks for reduced motion.
// The banner keeps the place its parent's layout gives it; only the capsule inside it moves. Once in,
// its mask is its click region (what the faint shadow edge loses is barely visible).
// GUI thread only.

namespace kestrelay {

class ContactImportBannerFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumBannerWidth = 760;
    // Room around the capsule for its shadow (its blur radius), so the capsule sits that far inside.
    static constexpr int shadowRoom = 12;
    static constexpr int shadowOffset = 4;

    // The entrance when it runs; none once it is over, or when the banner came in at once.
    QAbstractAnimation *entrance() const { return m_entrance; }

    // Where the banner takes clicks once it is in: the capsule and the dense part of its shadow,
    // not the faint edge of the room around it, so controls the banner lies over stay usable.
    QRegion clickRegion() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The banner's mask changed: it is its click region once in, none while it moves in.
    void clickRegionChanged();

protected:
    ContactImportBannerFrame(const QString &objectName, bool animated, QWidget *parent);
    // The capsule's row, and the capsule that holds its widgets.
    QHBoxLayout *row() const { return m_row; }
    QWidget *capsule() const { return m_capsule; }
    // The green check, the text (at most two lines) and, after the row's other items, the close
    // button named `closeName`.
    void addText(const QString &text);
    void addCloseButton(const QString &closeName, std::function<void()> dismiss);

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setMaskShown(bool shown);

    QWidget *m_capsule;
    QHBoxLayout *m_row;
    bool m_animated;
    bool m_entered = false;
    QPointer<QAbstractAnimation> m_entrance;
};

class ContactTemplateSavedBanner : public ContactImportBannerFrame
{
    Q_OBJECT

public:
    ContactTemplateSavedBanner(const QString &path, std::function<void()> reveal, std::function<void()> dismiss,
                               bool animated, QWidget *parent = nullptr);
};

class ContactLibraryImportBanner : public ContactImportBannerFrame
{
    Q_OBJECT

public:
    ContactLibraryImportBanner(const ContactLibraryImportOutcome &outcome, const std::optional<QString> &listName,
                               std::function<void()> dismiss, bool animated, QWidget *parent = nullptr);
};

} // namespace kestrelay
