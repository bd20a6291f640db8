/*
 * Puts texts on widgets, actions and menus, choosing between the designed text and a translated
 * one. The choice hangs on the language code in the AppState: while languageOf gives None, no
 * translation is looked up. applyCaptions walks a table and overwrites each text in place, so it
 * can run again after the language has changed.
 */
#include "common/captions.h"

#include "common/app_state.h"
#include "common/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace karteko {
namespace {

// These classes share no common text setter, so each is tried in turn. An object of another kind
// stops a debug build and is left as it is in a release build.
void setText(QObject *target, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(target))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(target))
        menu->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(target))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(target))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(target))
        box->setTitle(text);
    else
        Q_ASSERT_X(false, "applyCaptions", "a caption on an object that shows no text");
}

} // namespace

QString captionText(const AppState &state, const char *context, const char *text)
{
    if (languageOf(state.languageCode) == Language::None)
        return QString::fromUtf8(text);
    return QCoreApplication::translate(context, text);
}

QString cancelCaption(const AppState &state)
{
    // An empty shared message falls back to the designed text, even with a language chosen.
    if (languageOf(state.languageCode) == Language::None || state.messages.msgCancelCaption.isEmpty())
        return QStringLiteral("&Cancel");
    return state.messages.msgCancelCaption;
}

void applyCaptions(const AppState &state, const char *context, std::initializer_list<Caption> captions)
{
    const bool translated = languageOf(state.languageCode) != Language::None;
    for (const Caption &caption : captions) {
        QString text;
        // Without a language, `designed` goes before `text` and `shared` is not looked at; with
        // one, `shared` goes before the translation of `text` and `designed` is not looked at.
        if (!translated)
            text = QString::fromUtf8(caption.designed ? caption.designed : caption.text);
        else if (caption.shared)
            text = state.messages.*caption.shared;
        else
            text = QCoreApplication::translate(context, caption.text);
        switch (caption.part) {
        case CaptionPart::Text:
            setText(caption.target, text);
            break;
        case CaptionPart::WindowTitle:
            // For a title or an accessible name the target has to be a widget, not an action.
            qobject_cast<QWidget *>(caption.target)->setWindowTitle(text);
            break;
        case CaptionPart::AccessibleName:
            qobject_cast<QWidget *>(caption.target)->setAccessibleName(text);
            break;
        }
    }
}

} // namespace karteko
