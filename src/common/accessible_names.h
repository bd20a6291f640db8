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

} // namespace karteko
