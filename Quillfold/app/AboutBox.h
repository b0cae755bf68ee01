#pragma once

#include <QMessageBox>

// The About box ("about-box"): the application's icon, its name and its version. AlertRoom gives it
// the width its title needs. GUI thread only.

namespace kestrelay {

class AboutBox : public QMessageBox
{
    Q_OBJECT
public:
    static constexpr int iconSize = 64;

    explicit AboutBox(QWidget *parent = nullptr);
};

} // namespace kestrelay
