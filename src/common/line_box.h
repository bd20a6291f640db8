// Line boxes that never hold a line break, split a pasted text of several
// lines across the boxes below, and, for stored lines, refuse characters the
// code page cannot hold; the keyboard walk through a column of them.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QPointer>

class QPushButton;

namespace karteko {

// A single-line box that never holds a line break. Text of several lines
// pasted into it (the keyboard, the box's menu, a drop, the X selection) fills
// it and the boxes below it, one line per box; with no box below, the line
// breaks become single blanks.
class LineBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineBox(QWidget *parent = nullptr);

    // The boxes below this one in its column, nearest first.
    void setBoxesBelow(const QList<LineBox *> &boxes);

    // Puts text in at the caret (over the selection) as a paste would.
    void pasteText(const QString &text);

protected:
    // Whether the text may go into a box; refused() then tells the user.
    virtual bool accepts(const QString &text) const;
    virtual void refused();

    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pasteAt(int start, int end, const QString &text);
    QList<QPointer<LineBox>> m_below;
};

// A line box that also refuses, as they are typed or pasted, characters the
// stored files' code page cannot hold, and tells the user why in a tip.
class StoredLineEdit : public LineBox
{
    Q_OBJECT
public:
    explicit StoredLineEdit(QWidget *parent = nullptr);

    // The tip shown when a character is refused, in the installed language.
    static QString refusedCharacterTip();

protected:
    bool accepts(const QString &text) const override;
    void refused() override;
};

// The boxes make one column for pasting (see LineBox). Enter and Down move to the next box and from the last one to
// `ok`, Up to the previous box (the first keeps the focus); the Enter character never reaches a box. The window's
// buttons get noDefaultButton: create them first.
void chainLineBoxes(const QList<QLineEdit *> &boxes, QPushButton *ok);

} // namespace karteko
