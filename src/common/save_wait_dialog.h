// The window's side of a save that waits for another copy of the program: a
// progress dialog after about a second, whose Cancel gives the save up.
#pragma once

#include "storage/disk.h"

#include <QCoreApplication>

#include <memory>

class QProgressDialog;
class QWidget;

namespace karteko {

struct AppState;

class SaveWaitDialog : public SaveWaiting
{
    Q_DECLARE_TR_FUNCTIONS(SaveWaitDialog)

public:
    // How long a save waits before the dialog shows.
    static constexpr qint64 ShowAfterMs = 1000;

    // Tells the state's disk to report its waits here, until destroyed.
    SaveWaitDialog(QWidget &window, AppState &state);
    ~SaveWaitDialog() override;
    SaveWaitDialog(const SaveWaitDialog &) = delete;
    SaveWaitDialog &operator=(const SaveWaitDialog &) = delete;

    bool keepWaiting(qint64 waitedMs) override;
    void waitEnded() override;

private:
    QWidget &m_window;
    AppState &m_state;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace karteko
