#pragma once

#include <QLabel>

// The campaign's status as a small grey capsule beside its title ("Utkast", "Schemalagt"): the
// text in the subheadline font at semibold weight in the secondary text colour, padded 10 × 5,
// on a pill of the faintest fill. GUI thread only.

namespace kestrelay {

class CampaignStatusCapsule : public QLabel
{
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 10;
    static constexpr int verticalPadding = 5;

    explicit CampaignStatusCapsule(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();
};

} // namespace kestrelay
