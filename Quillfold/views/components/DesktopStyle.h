#pragma once

#include <QProxyStyle>

// The application's style: the desktop's own, with what it would draw from an older picture set
// taken from the one set of symbols the screens use. Alerts show the information, warning,
// error and question symbols of that set in the colour of their meaning (the light bulb and the
// coloured triangle of the legacy pictures are not this desktop's), and the buttons of alerts
// and dialogs carry no icons, as the desktop's own dialogs have none. GUI thread only.

namespace kestrelay {

class DesktopStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Over a new instance of the style named `baseStyleName` ("fusion").
    explicit DesktopStyle(const QString &baseStyleName);

    // Makes the application's style a DesktopStyle over the style it has. Call once at start,
    // before the application's palette is set.
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

} // namespace kestrelay
