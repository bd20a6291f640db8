/*
 * Puts the contacts sync into the main window: two menu commands, a status line and the boxes that
 * a finished sync may need. Work leaves as a SyncJob through the scheduler's run() and returns
 * through its started and finished signals, which switch m_syncing and refresh the status line. A
 * finished sync then goes through takeOutcome(), which may ask for a password or about a
 * certificate and start the sync again, or pass groups with conflicts on to offerConflicts().
 * Answers given there start another job, so control can go round several times. Constructing the
 * object leaves the menu items without text until setCaptions() is called.
 */
#include "sync/sync_window_commands.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "common/state_views.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "sync/sync_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace karteko {
SyncInWindow::SyncInWindow(StateViews &views, QMainWindow &window, QMenu &fileMenu, QAction &after)
    : m_views(views), m_window(window), m_scheduler(views.book(), QDir::currentPath())
{
    // Found by the window's tests; gone with this object, before the window.
    m_scheduler.setObjectName(QStringLiteral("syncScheduler"));
    m_scheduler.setParent(&window);
    const QList<QAction *> items = fileMenu.actions();
    const qsizetype at = items.indexOf(&after);
    // The new items go before the action that follows `after`. If `after` is the last action, or
    // is not in the menu, this stays null and insertActions() appends them at the end.
    QAction *before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    m_linkAction = new QAction(&fileMenu);
    m_linkAction->setObjectName(QStringLiteral("mnusyncserver"));
    m_syncAction = new QAction(&fileMenu);
    m_syncAction->setObjectName(QStringLiteral("mnusyncnow"));
    m_syncAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    fileMenu.insertActions(before, {m_linkAction, m_syncAction});
    connect(m_linkAction, &QAction::triggered, this, &SyncInWindow::openLinkDialog);
    connect(m_syncAction, &QAction::triggered, this, &SyncInWindow::synchronizeNow);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("syncStatus"));
    m_status->setTextFormat(Qt::PlainText);
    window.statusBar()->setObjectName(QStringLiteral("syncStatusBar"));
    window.statusBar()->setSizeGripEnabled(false);
    // The stretch factor 1 gives the label the free width of the bar, so the longer failure texts
    // have room.
    window.statusBar()->addWidget(m_status, 1);
    m_statusClock.setInterval(30'000);
    connect(&m_statusClock, &QTimer::timeout, this, &SyncInWindow::updateStatus);
    m_statusClock.start();

    // A FindBooks job is no sync of a group, so it must not switch the status line to
    // "Synchronizing". takeOutcome() skips the same kind; the two tests belong together, or
    // m_syncing would be set without being cleared.
    connect(&m_scheduler, &SyncScheduler::started, this, [this](const SyncJob &job) {
        if (job.kind == SyncJob::Kind::FindBooks)
            return;
        m_syncing = true;
        updateStatus();
    });
    connect(&m_scheduler, &SyncScheduler::finished, this, &SyncInWindow::takeOutcome);
    connect(&m_scheduler, &SyncScheduler::linksChanged, this, [this] {
        updateCommands();
        updateStatus();
    });
    AddressBook &book = views.book();
    // The status line speaks of the shown group alone, so it is rebuilt when another group is
    // shown and when the groups change.
    connect(&book, &AddressBook::shownGroupChanged, this, &SyncInWindow::updateStatus);
    connect(&book, &AddressBook::groupsChanged, this, &SyncInWindow::updateStatus);

    // Just the value "0" turns the automatic sync off; whatever else the setting reads as leaves
    // it on.
    m_scheduler.setAutomatic(views.state().settings.read(AutomaticSyncKey) != u"0");
    updateCommands();
    updateStatus();
    // The first automatic sync once the window is up.
    QTimer::singleShot(0, this, [this] { m_scheduler.start(); });
}

// Stops the clock and the scheduler even if nobody called shutDown() before. After an earlier call
// this is a second stop of both.
SyncInWindow::~SyncInWindow()
{
    shutDown();
}

void SyncInWindow::shutDown()
{
    m_statusClock.stop();
    m_scheduler.stop();
}

// Has to be called again after a change of language: the texts are looked up here and stored in
// the actions. updateStatus() at the end rebuilds the status text, which is translated at the
// moment it is made.
void SyncInWindow::setCaptions()
{
    const SyncTexts t(m_views.state());
    m_linkAction->setText(t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "&Contacts server\u2026")));
    m_syncAction->setText(t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "S&ynchronize now")));
    m_status->setAccessibleName(t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Synchronization")));
    updateStatus();
}

// Turns a data file name into the name to show. The built-in group is not looked up in the
// catalogue; the others are numbered from 1 while the entries count from 0, so entries[0] is group
// 1. A file that belongs to no group comes back as it was given, so a message still has something
// to name.
QString SyncInWindow::groupNameOf(const QString &groupFile) const
{
    const AddressBook &book = m_views.book();
    if (groupFile == BuiltInGroupFileName)
        return book.groupName(BuiltInGroup);
    for (qsizetype k = 0; k < book.catalogue().count(); ++k)
        if (book.catalogue().entries[k].fileName == groupFile)
            return book.groupName(int(k + 1));
    return groupFile;
}

// "Synchronize now" is enabled while at least one group of the data folder is linked, not just
// when the shown group is.
void SyncInWindow::updateCommands()
{
    m_syncAction->setEnabled(!m_scheduler.links().isEmpty());
}

// Builds the status line from the scheduler's record of the shown group. An unlinked group hides
// the whole bar. Otherwise the first case that holds wins: a sync under way, a refused password,
// another failure, the last success, and last "not synchronized yet". A valid failure time
// therefore hides an earlier success.
void SyncInWindow::updateStatus()
{
    const SyncTexts t(m_views.state());
    const QString shown = m_scheduler.shownGroupFile();
    const bool linked = m_scheduler.linkOf(shown).has_value();
    m_window.statusBar()->setVisible(linked);
    if (!linked) {
        m_status->clear();
        return;
    }
    const QLocale locale;
    const QDateTime synced = m_scheduler.lastSynced(shown);
    const QDateTime failed = m_scheduler.lastFailure(shown);
    QString text;
    if (m_syncing) {
        text = t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Synchronizing with the contacts server\u2026"));
    } else if (failed.isValid() && m_scheduler.refused(shown)) {
        text = t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow",
                                        "The contacts server refused the password; \"Synchronize now\" asks for it."));
    } else if (failed.isValid()) {
        // Without a valid next try the text leaves the time out, as there is nothing to put in for
        // %1.
        const QDateTime next = m_scheduler.nextTry();
        text = next.isValid()
                   ? t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow",
                                              "The contacts server could not be reached; the next try is at %1."))
                         .arg(locale.toString(next.time(), QLocale::ShortFormat))
                   : t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "The contacts server could not be reached."));
    } else if (synced.isValid()) {
        // A sync of today shows its time alone, one of an earlier day the date too. A sync at
        // 23:50 gains its date at the first clock tick after midnight.
        text = t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Last synchronized at %1."))
                   .arg(synced.date() == QDate::currentDate() ? locale.toString(synced.time(), QLocale::ShortFormat)
                                                              : locale.toString(synced, QLocale::ShortFormat));
    } else {
        text = t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow",
                                        "Linked with a contacts server; not synchronized yet in this session."));
    }
    m_status->setText(text);
}

// Links or unlinks the group shown now; with no group file there is nothing to link. Commands and
// status are refreshed however the dialog was closed.
void SyncInWindow::openLinkDialog()
{
    const QString groupFile = m_scheduler.shownGroupFile();
    if (groupFile.isEmpty())
        return;
    LinkDialog dialog(m_views.state(), m_scheduler, groupFile, groupNameOf(groupFile), &m_window);
    dialog.exec();
    updateCommands();
    updateStatus();
}

// Starts a job marked as the user's, which makes takeOutcome() report a failure in a box.
// takeOutcome() also calls this to try again after a new password or an accepted certificate, so a
// second failure is reported in the same way.
void SyncInWindow::synchronizeNow()
{
    if (m_scheduler.links().isEmpty())
        return;
    SyncJob job;
    job.userStarted = true;
    m_userSync = true;
    m_scheduler.run(job);
}

void SyncInWindow::takeOutcome(const SyncOutcome &outcome)
{
    if (outcome.job.kind == SyncJob::Kind::FindBooks)
        return;
    m_syncing = false;
    updateStatus();
    const bool asked = outcome.job.userStarted && outcome.job.kind == SyncJob::Kind::Sync;
    if (asked)
        m_userSync = false;
    // Gathered before the failure is handled, because some groups may have synced and found
    // conflicts while another one failed.
    QStringList withConflicts;
    for (auto it = outcome.counts.cbegin(); it != outcome.counts.cend(); ++it)
        if (it->conflicts > 0)
            withConflicts.append(it.key());

    // An automatic sync's failure stays in the status line; a sync the user
    // started says why.
    if (asked && !outcome.ok && !outcome.cancelled) {
        const SyncTexts t(m_views.state());
        const QString title = t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Contacts server"));
        // The follow-up concerns the first failed group. If none is named, or its link has gone
        // meanwhile, `link` is empty and the plain error box below is used.
        const std::optional<SyncLink> link =
            outcome.failedGroups.isEmpty() ? std::nullopt : m_scheduler.linkOf(outcome.failedGroups.constFirst());
        // Both this branch and the certificate branch return without offering conflicts; the
        // repeated sync reports its own outcome.
        if (link && outcome.wrongPassword) {
            bool typed = false;
            const QString password = QInputDialog::getText(
                &m_window, title,
                t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow",
                                         "The server refused the user name or password. The password of %1:"))
                    .arg(link->user),
                QLineEdit::Password, QString(), &typed);
            // `typed` tells O.K. from Cancel. The text alone could not, since an empty password
            // may be confirmed too.
            if (typed) {
                m_scheduler.rememberForSession(*link, password);
                synchronizeNow();
            }
            return;
        }
        if (link && !outcome.certificate.isEmpty()) {
            if (askTrustCertificate(&m_window, m_views.state(), outcome.certificatePem, outcome.certificate)) {
                // Changes a copy of the link list and saves it as a whole. The pin goes to the
                // link with this group's file, and the sync is repeated only if the save
                // succeeded.
                QList<SyncLink> links = m_scheduler.links();
                for (SyncLink &l : links)
                    if (l.groupFile == link->groupFile)
                        l.pinnedCertificate = outcome.certificate;
                if (saveLinks(m_views.book().disk(), m_scheduler.dataFolder(), links))
                    synchronizeNow();
            }
            return;
        }
        // value(0) gives an empty string when no group is named, where constFirst() would need an
        // element. Both arguments go into one arg() call, so a "%2" inside a group name is not
        // taken for a placeholder.
        MessageBox::error(
            &m_window, title,
            t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "The synchronization of %1 did not finish: %2"))
                .arg(groupNameOf(outcome.failedGroups.value(0)), outcome.message));
    }
    // Also reached after the error box above and after an automatic sync, with `asked` deciding
    // whether conflicts offered before are shown again.
    if (!withConflicts.isEmpty())
        offerConflicts(withConflicts, asked);
}

// Shows one conflicts dialog for each group, one after another, and collects the groups in which
// something was decided. With `all` set, a group is shown even if its conflicts were offered
// before; otherwise it needs an undecided conflict that is new in this session.
void SyncInWindow::offerConflicts(const QStringList &groupFiles, bool all)
{
    // Never over another box: offered again at the next sync.
    if (QApplication::activeModalWidget())
        return;
    QStringList decided;
    for (const QString &groupFile : groupFiles) {
        const std::optional<SyncLink> link = m_scheduler.linkOf(groupFile);
        if (!link)
            continue;
        // An automatic sync offers only conflicts not offered before.
        bool fresh = all;
        if (const std::optional<SyncState> state = loadState(m_scheduler.dataFolder(), *link))
            for (const LinkedCard &card : state->cards)
                if (card.conflict && card.choice == ConflictChoice::Undecided &&
                    !m_offered.contains(groupFile + u'\n' + card.href)) {
                    // The loop goes on after the first hit, so each undecided conflict of the
                    // group is noted as offered. The line break keeps file name and href apart,
                    // and equal hrefs in two groups count separately.
                    m_offered.insert(groupFile + u'\n' + card.href);
                    fresh = true;
                }
        if (!fresh)
            continue;
        // The hold covers the making of the dialog as well as its run. Each hold(true) needs its
        // hold(false), so no way out may be added between the two.
        m_scheduler.hold(true);
        ConflictsDialog dialog(m_views.state(), m_scheduler.dataFolder(), *link, groupNameOf(groupFile), &m_window);
        if (dialog.count() > 0)
            dialog.exec();
        m_scheduler.hold(false);
        if (dialog.decided())
            decided.append(groupFile);
    }
    // The choices are applied at once.
    if (!decided.isEmpty()) {
        // One job for the groups with a decision, started after the last dialog has closed rather
        // than between two dialogs.
        SyncJob job;
        job.groups = decided;
        m_scheduler.run(job);
    }
}

} // namespace karteko
