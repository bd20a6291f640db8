// The look of the program's dialogs: the program font, the light-yellow
// background, and the fixed frame with a close button only.
#pragma once

#include <QColor>
#include <QFont>

class QDialog;
class QWidget;

namespace karteko {

inline const QColor DialogYellow{255, 255, 224};

// "MS Sans Serif" in the given size, bold unless told otherwise (a sans serif
// stands in where that font does not exist).
QFont programFont(qreal pointSize = 8.25, bool bold = true);

// The light-yellow background and the program font.
void applyDialogLook(QWidget *dialog);

// Fixed border, a close button only; without a window menu unless asked for.
void setFixedDialogFrame(QDialog *dialog, bool keepSystemMenu = false);

} // namespace karteko
