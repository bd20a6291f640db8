#include "common/save_wait_dialog.h"

#include "common/app_state.h"
#include "common/captions.h"

#include <QApplication>
#include <QProgressDialog>

namespace karteko {

SaveWaitDialog::SaveWaitDialog(QWidget &window, AppState &state) : m_window(window), m_state(state)
{
    m_state.disk.setSaveWaiting(this);
}

SaveWaitDialog::~SaveWaitDialog()
{
    if (m_state.disk.saveWaiting() == this)
        m_state.disk.setSaveWaiting(nullptr);
}

bool SaveWaitDialog::keepWaiting(qint64 waitedMs)
{
    if (!m_dialog && waitedMs >= ShowAfterMs) {
        // Over the dialog that saves (Add address, Import…), and modal for the
        // whole program: while it waits nothing else may start a change.
        QWidget *over = QApplication::activeModalWidget();
        m_dialog = std::make_unique<QProgressDialog>(over ? over : &m_window);
        m_dialog->setObjectName(QStringLiteral("frmwaiting"));
        m_dialog->setWindowTitle(tr("Saving"));
        m_dialog->setLabelText(tr("Another copy of Karteko is saving in this folder. Waiting until it is done…"));
        m_dialog->setCancelButtonText(cancelCaption(m_state));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setRange(0, 0); // no end known: a busy bar
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
    }
    // The windows repaint meanwhile; before the dialog shows, the user's keys
    // and clicks wait, so that the dialog that saves is not used twice.
    QCoreApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !(m_dialog && m_dialog->wasCanceled());
}

void SaveWaitDialog::waitEnded()
{
    m_dialog.reset();
}

} // namespace karteko
