#pragma once

#include "model/Recipient.h"
#include "views/review/ReviewScreenModel.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The review step's controls beside (or above) the previewed page: the title, the recipient
// picker, the run-limit summary, the shown recipient's details, the sender line, the blockers,
// the missing-variable warning, the navigation row and the address notice. The wide arrangement
// and the narrow one list them in different orders. The owner gives the content whenever it
// redraws and acts on the signals; the controls change nothing themselves. GUI thread only.

namespace kestrelay {

class ReviewRecipientPicker;
class ReviewWarningPanel;

struct ReviewControlsContent
{
    QList<Recipient> recipients;
    std::optional<QUuid> selectedRecipientID;
    std::optional<ReviewRunLimitTexts> runLimit;
    ReviewRecipientDetails details;
    std::optional<ReviewSenderLine> senderLine;
    QList<ReviewBlocker> blockers;
    std::optional<ReviewBlocker> variableWarning;
    ReviewNavigation navigation;
    QStringList addressNotice;
};

class ReviewControls : public QWidget
{
    Q_OBJECT

public:
    static constexpr int wideSpacing = 16;
    static constexpr int narrowSpacing = 12;
    static constexpr int narrowPickerMaximumWidth = 300;

    explicit ReviewControls(QWidget *parent = nullptr);

    void setWide(bool wide);
    bool isWide() const { return m_wide; }
    void setContent(const ReviewControlsContent &content);

    ReviewRecipientPicker *picker() const { return m_picker; }

signals:
    void recipientChosen(const QUuid &recipientID);
    // -1 for the previous recipient, +1 for the next.
    void moveRequested(int offset);
    void changeRunLimitRequested();
    // The button of a blocker card or of the warning was pressed.
    void blockerActionRequested(const ReviewBlocker &blocker);

private:
    QWidget *makeRunLimit();
    QWidget *makeNavigation();
    void arrange();
    void setBlockers(const QList<ReviewBlocker> &blockers, const std::optional<ReviewBlocker> &warning);
    void setSenderLine(const std::optional<ReviewSenderLine> &line);
    void setAddressNotice(const QStringList &lines);

    bool m_wide = true;
    QVBoxLayout *m_layout;
    QLabel *m_title;
    ReviewRecipientPicker *m_picker;
    QWidget *m_runLimit;
    QLabel *m_included;
    QLabel *m_remaining;
    QLabel *m_details;
    QWidget *m_senderLine;
    std::optional<ReviewSenderLine> m_shownSenderLine;
    QWidget *m_blockers;
    QVBoxLayout *m_blockerLayout;
    QList<ReviewBlocker> m_shownBlockers;
    QWidget *m_warning;
    QVBoxLayout *m_warningLayout;
    std::optional<ReviewBlocker> m_shownWarning;
    QWidget *m_navigation;
    QPushButton *m_previous;
    QLabel *m_position;
    QPushButton *m_next;
    ReviewWarningPanel *m_notice;
    QStringList m_shownNotice;
    QList<Recipient> m_shownRecipients;
    bool m_hasContent = false;
};

} // namespace kestrelay
