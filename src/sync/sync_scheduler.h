// Runs the sync in the background: every network request, every card read
// and the sync's own saves happen in a thread of their own, on an address book
// of that thread's own over the same folder; the window's book then reads the
// changed group again as it would any outside change. Syncs go one at a time:
// at start, every 15 minutes and about 10 seconds after a change here to a
// linked group (unless the automatic sync is turned off), or when asked.
#pragma once

#include "sync/dav_client.h"
#include "sync/sync_engine.h"
#include "sync/sync_state.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace karteko {

class AddressBook;
class EditJournal;
class SyncWorker;

// A book found on the account.
struct AccountBook
{
    QUrl url;
    QString displayName;
};

// What a job asks of the server, and what it found.
struct SyncJob
{
    enum class Kind { FindBooks, Link, Sync };
    Kind kind = Kind::Sync;
    bool userStarted = false;
    QUrl url;             // FindBooks, Link: the server, or the chosen book's address
    bool newBook = false; // Link: a new book named `groupName`
    QString groupFile;    // Link, Sync: the group
    QString groupName;    // Link: the new book's name
    QString user;         // FindBooks, Link
    QString password;     // in memory only
    bool rememberPassword = false;
    QString pinnedCertificate;         // FindBooks, Link: a certificate the user trusted
    QStringList groups;                // Sync: the linked groups' files; empty: every linked group
    QHash<QString, QString> passwords; // Sync: the session's, by password key
};

struct SyncOutcome
{
    SyncJob job;
    bool ok = false;
    bool cancelled = false;
    QString message; // why it failed
    bool wrongPassword = false;
    QString certificate; // an untrusted certificate's fingerprint
    QByteArray certificatePem;
    QList<AccountBook> books;          // FindBooks
    SyncLink link;                     // Link: the link made
    QHash<QString, SyncCounts> counts; // per group file: what each sync did
    QStringList failedGroups;
    bool changedHere = false;
};

class SyncScheduler : public QObject
{
    Q_OBJECT
public:
    static constexpr int PeriodMs = 15 * 60 * 1000;
    static constexpr int AfterChangeMs = 10 * 1000;

    SyncScheduler(AddressBook &book, const QString &dataFolder, QObject *parent = nullptr);
    ~SyncScheduler() override;

    QString dataFolder() const { return m_dataFolder; }
    QList<SyncLink> links() const;
    std::optional<SyncLink> linkOf(const QString &groupFile) const;
    // The shown group's data file.
    QString shownGroupFile() const;

    // The automatic sync: the start, the 15 minutes and the change here.
    void setAutomatic(bool on);
    bool automatic() const { return m_automatic; }
    // Starts the automatic sync: one now, then the timers.
    void start();

    // The timers, for the window's tests to drive.
    QTimer &periodicTimer() { return m_periodic; }
    QTimer &changeTimer() { return m_afterChange; }

    // Queues a job; it runs when the one under way has ended.
    void run(const SyncJob &job);
    bool busy() const { return m_busy; }
    // Stops the job under way at its next request (the state kept whole).
    void cancel();
    // Stops the job under way and waits for the thread to end.
    void stop();
    // While held, no job starts (a conflict being decided).
    void hold(bool held);

    // The session's passwords (typed, not kept in the keyring).
    void rememberForSession(const SyncLink &link, const QString &password);
    QString sessionPassword(const SyncLink &link) const;
    // Keeps the password in the desktop's keyring (without waiting for it).
    void storeInKeyring(const SyncLink &link, const QString &password);

    // When a group was last synchronized, or when the last try failed.
    QDateTime lastSynced(const QString &groupFile) const { return m_lastSynced.value(groupFile); }
    QDateTime lastFailure(const QString &groupFile) const { return m_lastFailure.value(groupFile); }
    QDateTime nextTry() const;
    // Whether the last try failed on the user name or password.
    bool refused(const QString &groupFile) const { return m_refused.value(groupFile); }

    // Ends a link; the entries and the cards stay.
    bool endLink(const QString &groupFile);

signals:
    void started(const SyncJob &job);
    void progress(qint64 done, qint64 total);
    void finished(const SyncOutcome &outcome);
    void linksChanged();
    // A password was written to or taken from the keyring.
    void keyringChanged();

private:
    void next();
    void dispatch(const SyncJob &job);
    void takeOutcome(const SyncOutcome &outcome);
    void changedHere();

    AddressBook &m_book;
    QString m_dataFolder;
    QThread m_thread;
    SyncWorker *m_worker = nullptr;
    std::unique_ptr<EditJournal> m_journal;
    QList<SyncJob> m_queue;
    bool m_busy = false;
    bool m_held = false;
    bool m_automatic = true;
    int m_keyringJobs = 0; // writes and removals under way
    QTimer m_periodic;
    QTimer m_afterChange;
    QHash<QString, QString> m_sessionPasswords; // by password key
    QHash<QString, QDateTime> m_lastSynced;
    QHash<QString, QDateTime> m_lastFailure;
    QHash<QString, bool> m_refused;
};

// The work of one job, in the sync's thread.
class SyncWorker : public QObject
{
    Q_OBJECT
public:
    explicit SyncWorker(const QString &dataFolder) : m_dataFolder(dataFolder) {}
    void run(const SyncJob &job);
    void cancel();

signals:
    void progress(qint64 done, qint64 total);
    void finished(const SyncOutcome &outcome);

private:
    SyncOutcome findBooks(const SyncJob &job);
    SyncOutcome link(const SyncJob &job);
    SyncOutcome sync(const SyncJob &job);
    // Why a request failed, as the outcome tells it.
    void takeFailure(SyncOutcome &outcome, const DavAnswer &answer);

    QString m_dataFolder;
    DavClient *m_client = nullptr; // the one under way
    std::atomic<bool> m_cancelled = false;
};

} // namespace karteko

Q_DECLARE_METATYPE(karteko::SyncJob)
Q_DECLARE_METATYPE(karteko::SyncOutcome)
