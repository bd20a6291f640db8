/*
 * Asks or tells the user something in a modal box, or passes it to a responder while one is set.
 * The public calls differ in the kind they give to show, which picks the icon and buttons and
 * turns the result into an answer. The responder is shared by the whole program and stays until it
 * is replaced.
 */
#include "common/message_box.h"

#include "common/focus_return.h"

#include <QMessageBox>

namespace karteko {
namespace {

MessageBox::Responder &responder()
{
    // Created on first use, so it is ready whenever the first caller comes; it starts empty, which
    // means real boxes.
    static MessageBox::Responder instance;
    return instance;
}

} // namespace

void MessageBox::setResponder(Responder r)
{
    // An empty function brings the real boxes back.
    responder() = std::move(r);
}

MessageBox::Answer MessageBox::show(QWidget *parent, Kind kind, const QString &title, const QString &text)
{
    if (responder())
        return responder()(kind, title, text);
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case Kind::Error:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Kind::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter and Esc both give No, so Yes takes a deliberate choice.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    const int result = box.exec();
    // The keyboard goes back to the window the box was shown over.
    if (parent)
        activateOpener(parent->window());
    // Only a question has two outcomes; the other kinds give Ok however the box was closed.
    if (kind == Kind::Question)
        return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
    return Answer::Ok;
}

void MessageBox::error(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, Kind::Error, title, text);
}

bool MessageBox::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, Kind::Question, title, text) == Answer::Yes;
}

void MessageBox::information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, Kind::Information, title, text);
}

} // namespace karteko
