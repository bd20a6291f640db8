/*
 * Links a reader to a window-modal progress dialog: the callback turns byte counts into a bar
 * position and answers whether Cancel was pressed. It keeps a pointer to the dialog, which must
 * outlive it.
 */
#include "exchange/reading_progress.h"

#include "common/captions.h"
#include "common/state_views.h"

namespace karteko {

ReadingProgressDialog::ReadingProgressDialog(StateViews &window) : QProgressDialog(&window.widget())
{
    setObjectName(QStringLiteral("frmprogress"));
    const AppState &state = window.state();
    const char *const context = staticMetaObject.className();
    setWindowTitle(captionText(state, context, QT_TR_NOOP("Import")));
    setLabelText(captionText(state, context, QT_TR_NOOP("Reading contacts\u2026")));
    setCancelButtonText(cancelCaption(state));
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(1000);
    setRange(0, 1000);
    setValue(0);
}

ReadProgress ReadingProgressDialog::callback()
{
    return [this](qint64 done, qint64 total) {
        // Thousandths of the whole: 512 of 2048 bytes gives 250.
        setValue(total > 0 ? int(done * 1000 / total) : 0);
        return !wasCanceled();
    };
}

} // namespace karteko
