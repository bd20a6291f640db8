// The sync in the main window: "Contacts server…" and "Synchronize now" in
// the File menu, the quiet status line at the bottom, the background sync and
// what its outcome asks of the user (a box only for a sync the user started;
// the conflicts to decide).
#pragma once

#include "sync/sync_scheduler.h"

#include <QObject>
#include <QSet>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;

namespace karteko {

class StateViews;

class SyncInWindow : public QObject
{
    Q_OBJECT
public:
    // The two commands go into `fileMenu` after `after`.
    SyncInWindow(StateViews &views, QMainWindow &window, QMenu &fileMenu, QAction &after);
    ~SyncInWindow() override;

    SyncScheduler &scheduler() { return m_scheduler; }
    // The captions in the chosen language.
    void setCaptions();
    // The program ends: the sync under way stops at its next safe point.
    void shutDown();

    // "Synchronize now": every linked group, told as the user asked.
    void synchronizeNow();
    void openLinkDialog();

private:
    void updateCommands();
    void updateStatus();
    void takeOutcome(const SyncOutcome &outcome);
    void offerConflicts(const QStringList &groupFiles, bool all);
    QString groupNameOf(const QString &groupFile) const;

    StateViews &m_views;
    QMainWindow &m_window;
    SyncScheduler m_scheduler;
    QAction *m_linkAction = nullptr;
    QAction *m_syncAction = nullptr;
    QLabel *m_status = nullptr;
    QTimer m_statusClock; // the "next try" and "last synchronized" stay true
    bool m_syncing = false;
    bool m_userSync = false;
    QSet<QString> m_offered; // conflicts offered in this session: group file + href
};

} // namespace karteko
