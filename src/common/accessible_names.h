// Names for screen readers: a label that names its control, and a caption
// without its access-key markers.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace karteko {

// The label names the control for screen readers (its buddy, and the
// control's accessible name: the caption without its access-key marker).
void labelFor(QLabel *label, QWidget *control);

// A caption without its access-key markers ("&&" is one "&").
QString withoutAccessKeys(const QString &caption);

// From now on a drop-down list (without typing) tells a screen reader its
// accessible name as its name, its chosen item as its value; without a name
// it is named by its chosen item, as before. Once per program, before any
// window is shown.
void nameDropDownsByTheirLabels();

} // namespace karteko
