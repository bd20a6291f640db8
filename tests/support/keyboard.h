// Keys and typing as a user's, for the window tests: every key goes to the
// widget that has the keyboard focus (so that its shortcut override runs, as
// it would for a user), and letters outside ASCII are typed as text, which
// QTest::keyClicks cannot do.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace karteko::test {

// The widget the next key goes to: the focused one, else the active window.
QWidget *keyTarget();

// The focused widget's objectName; empty when no widget has the focus.
QString focusName();

// Presses and releases the key on the widget that has the keyboard.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types the text, letter by letter, on the widget, or on the one that has the
// keyboard; any letter, not only ASCII.
void type(QWidget *widget, const QString &text);
void type(const QString &text);

// Waits until the window is the one that takes the keys. (A window whose
// parent is active counts as active itself, so asking the window is not
// enough.)
bool becomesActive(QWidget *window, int timeoutMs = 5000);

// Asks for the window to take the keys and waits until it does.
bool activate(QWidget *window, int timeoutMs = 5000);

} // namespace karteko::test
