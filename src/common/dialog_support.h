// What the program's dialogs share: their look, their place on the screen,
// line boxes that hold only storable text, and the keyboard walk through a
// column of line boxes.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QList>
#include <QPointer>

class QAbstractItemView;
class QDialog;
class QLabel;
class QFontMetrics;
class QMenu;
class QMenuBar;
class QPushButton;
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

// Shows the busy pointer for as long as it lives.
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// From now on, whenever a dialog or message box closes, the window that
// opened it is activated again, so that the keyboard never lands on no
// window (a window manager may give the focus to none when a message box and
// the dialog under it close one after the other). Safe to call more than once.
void returnFocusToOpeners();

// Activates a window that is shown, unless a modal window above it or an open
// pop-up menu should keep the keyboard.
void activateOpener(QWidget *window);

// A menu taller than the screen scrolls (arrows at both ends, the wheel, the
// highlighted item kept in view) instead of opening in columns that run off
// the screen.
void makeMenuScrollable(QMenu *menu);

// Esc in one of the bar's menus closes it and gives the keyboard back to
// the window at once (the arrow keys move in the list again).
void leaveMenuBarOnEscape(QMenuBar *bar);

// A stored text as a menu item shows it: every "&" doubled, so that it shows
// as typed and marks no access key.
QString menuText(const QString &stored);

// The label names the control for screen readers (its buddy, and the
// control's accessible name: the caption without its access-key marker).
void labelFor(QLabel *label, QWidget *control);

// A caption without its access-key markers ("&&" is one "&").
QString withoutAccessKeys(const QString &caption);

// A row of the view whose text is cut shows the whole text as its tooltip.
void tipCutRows(QAbstractItemView *view);

// The text as it fits the width, ending in "…" when it is cut.
QString fittedText(const QFontMetrics &metrics, const QString &text, int width);

// A drop-down list without typing: a text that does not fit ends in "…" and
// shows whole as the tooltip, in the box and in its pop-up list; the pop-up
// list is at most 20 rows high and scrolls.
class DropDownList : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int VisibleRows = 20;
    explicit DropDownList(QWidget *parent = nullptr);
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect textRect() const;
};

// A window placed by hand, designed for one font size, grows to its contents
// when the font is larger: a caption or button wider or taller than its place
// grows, what lies below moves down, and the window grows around them (the
// designed size stays the smallest).
void growToContents(QWidget *window);

// Makes a window at least as wide as the window manager needs to show its
// whole title.
void fitTitle(QWidget *window);

// Centres a window, frame included, on the screen it is on (first widened to
// fit its title); once shown, again as soon as the frame's size is known.
void centreOnScreen(QWidget *window);

// Once the window is shown and its frame known: centred again with the frame
// when asked, and in any case moved so that all of it is on the screen.
void placeWhenFrameKnown(QWidget *window, bool centre);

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

// The O.K. and Cancel pair of a dialog, created in this order (the tab order):
// Command1 "&O.K." and Command2 "&Cancel", which rejects the dialog. Where the
// two stand is the dialog's own.
struct OkCancelButtons
{
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancelButtons makeOkCancelButtons(QDialog *dialog);

// No button is the default button, not even after the dialog is shown (a
// dialog would otherwise make its first auto-default button the default, and
// Enter in a drop-down list would press it); Enter presses a button only while
// it has the focus.
void noDefaultButton(const QList<QPushButton *> &buttons);

} // namespace karteko
