// Small things the information boxes share.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QLabel>

namespace karteko {

// What every information box is: a dialog without a default button, so that
// Enter presses only a button that has the focus.
class InfoBox : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A plain-text label in a colour and font, its text centred.
QLabel *infoLabel(QWidget *parent, const char *name, const QColor &colour, const QFont &font);

// Gives the widget its natural size and centres it across its parent.
void centreAcross(QWidget *widget);

} // namespace karteko
