// The read-only text box of the information boxes: every line centred, a
// vertical scroll bar, nothing can be typed; the cursor keys still scroll.
#pragma once

#include <QTextEdit>

namespace karteko {

class CentredTextBox : public QTextEdit
{
    Q_OBJECT
public:
    explicit CentredTextBox(QWidget *parent = nullptr);

    // Shows the text (lines end in CR LF) with every line centred.
    void setCentredText(const QString &text);
};

} // namespace karteko
