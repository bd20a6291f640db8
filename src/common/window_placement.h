// Where a window stands: grown to its contents and its title, centred on
// its screen, and kept on the screen once its frame is known.
#pragma once

class QWidget;

namespace karteko {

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

} // namespace karteko
