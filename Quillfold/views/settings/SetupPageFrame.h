#pragma once

#include "views/components/AppCard.h"

#include <QString>

class QLabel;
class QVBoxLayout;

// The card every page of the setup assistant stands in: the page's symbol (26 in a 34-wide frame,
// accent colour) beside its title (title 2, semibold) over its subtitle, then the page's own
// content in a column of the page's spacing, leading or centred.

namespace kestrelay {

class AccessibilityPreferences;

class SetupPageFrame : public AppCard
{
    Q_OBJECT

public:
    SetupPageFrame(const QString &symbol, const QString &title, const QString &subtitle, bool centred, int spacing,
                   const AccessibilityPreferences *preferences, QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }
    QLabel *subtitle() const { return m_subtitle; }

private:
    QVBoxLayout *m_content;
    QLabel *m_subtitle;
};

} // namespace kestrelay
