// The program's message boxes. Tests may answer them through a responder, so
// that no test waits on a real modal loop unless it means to.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace karteko {

class MessageBox
{
public:
    enum class Kind { Error, Question, Information };
    enum class Answer { Ok, Yes, No };

    // An error: exclamation icon, OK.
    static void error(QWidget *parent, const QString &title, const QString &text);
    // A question: question icon, Yes and No, No the default. True for Yes.
    static bool askYesNo(QWidget *parent, const QString &title, const QString &text);
    // A notice: information icon, OK.
    static void information(QWidget *parent, const QString &title, const QString &text);

    // While set, boxes are not shown: the responder gets them and answers.
    using Responder = std::function<Answer(Kind, const QString &title, const QString &text)>;
    static void setResponder(Responder responder);

private:
    static Answer show(QWidget *parent, Kind kind, const QString &title, const QString &text);
};

} // namespace karteko
