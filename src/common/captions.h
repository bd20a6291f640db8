// A window's captions, each written once: a table of where a text shows and
// its English text as designed, which is also what its translations are
// looked up by.
#pragma once

#include <initializer_list>

class QObject;
class QString;

namespace karteko {

struct AppState;
struct LocalizedMessages;

enum class CaptionPart {
    Text,           // an action's or a button's text, a label's, a menu's or a group box's title
    WindowTitle,    // the window's title
    AccessibleName, // what a screen reader says for a control
};

struct Caption
{
    QObject *target;
    const char *text; // marked for lupdate: QT_TR_NOOP in a window's own code
    CaptionPart part = CaptionPart::Text;
    // Once a language is chosen, a text of the shared messages in its place.
    QString LocalizedMessages::*shared = nullptr;
    // Before a language is chosen, this text in its place.
    const char *designed = nullptr;
};

// Puts every caption where it shows: as designed while no language is chosen
// (`state`'s language code is none of the three), translated in `context` (the
// class whose tr() the texts are marked for) once one is.
void applyCaptions(const AppState &state, const char *context, std::initializer_list<Caption> captions);

// One text as applyCaptions shows it: as designed while no language is
// chosen, translated in `context` once one is.
QString captionText(const AppState &state, const char *context, const char *text);

// The caption of a Cancel button the program makes on the spot (a progress
// dialog's): the shared message once a language is chosen, "&Cancel" before.
// Never empty, for a progress dialog drops a Cancel button without a text.
QString cancelCaption(const AppState &state);

} // namespace karteko
