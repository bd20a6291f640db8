// The signals that ask the program to end (TERM, HUP, INT) turned into a Qt
// signal on the main thread, so that they run the normal shutdown instead of
// ending the process on the spot. The handler only writes the signal's number
// into a pipe (async-signal-safe); a socket notifier reads it in the event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace karteko {

class QuitSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; the destructor puts back the ones before. Only
    // one object may exist at a time.
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;

    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace karteko
