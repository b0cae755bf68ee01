#pragma once

#include "contacts/ContactLibraryImportOutcome.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractAnimation;
class QHBoxLayout;

// The two banners over the top of the contact library: the one confirming that the CSV template
// was saved (with "Visa i Finder", which shows the file in the file manager) and the one summing up
// the last import. Both are a row on a capsule with a soft shadow, at most 760 wide, that slides in
// from its top edge while fading in, or appears at once when the user asks for reduced motion.
// The banner keeps the place its parent's layout gives it; only the capsule inside it moves.
// GUI thread only.

namespace kestrelay {

class ContactImportBannerFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maximumBannerWidth = 760;
    // Room around the capsule for its shadow.
    static constexpr int shadowRoom = 14;
    static constexpr int shadowOffset = 4;

    // The entrance when it runs; none once it is over, or when the banner came in at once.
    QAbstractAnimation *entrance() const { return m_entrance; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
