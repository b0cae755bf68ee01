#pragma once

#include <QWidget>

// "Bearbetas lokalt med Apple Intelligence" with a lock symbol, in small secondary text: says that
// the brief never leaves the machine. Only the drafting form shows it.

namespace kestrelay {

class MailIntelligencePrivacyLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int symbolSize = 13;

    explicit MailIntelligencePrivacyLabel(QWidget *parent = nullptr);
};

} // namespace kestrelay
