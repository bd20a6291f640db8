// The look of the program's dialogs: the program font, the light-yellow
// background, and the fixed frame with a close button only.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QDialog;
class QWidget;

namespace karteko {

inline const QColor DialogYellow{255, 255, 224};

// "MS Sans Serif" in the given size, bold unless told otherwise (a sans serif
// stands in where that font does not exist).
QFont programFont(qreal pointSize = 8.25, bool bold = true);

// The colours of a dialog on the light-yellow background: every colour role in
// every state, dark texts of at least 4.5 : 1 on what they lie on.
QPalette dialogPalette();

// The light-yellow background with its whole palette, and the program font.
void applyDialogLook(QWidget *dialog);

// Fixed border, a close button only; without a window menu unless asked for.
void setFixedDialogFrame(QDialog *dialog, bool keepSystemMenu = false);

} // namespace karteko
