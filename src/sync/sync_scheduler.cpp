/*
 * Runs sync jobs outside the window's thread. The scheduler queues jobs and lets one go at a time;
 * the worker lives in its own thread, opens its own book for linking and syncing, and answers each
 * job with a finished signal that frees the scheduler for the next. Syncs start by timer, after a
 * change here or on request, and first collect passwords from this session or else the keyring.
 * Links are shared through their file, so the scheduler reads them anew each time. stop() ends the
 * thread before the worker is deleted.
 */
#include "sync/sync_scheduler.h"

#include "book/address_book.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "sync/dav_xml.h"
#include "sync/edit_journal.h"
#include "sync/password_store.h"
#include "sync/sync_pass.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

namespace karteko {
namespace {

// Brings an address to one form for comparing, with dot segments resolved, percent codes decoded
// and a closing slash: the paths "/a/../b" and "/b/" both end as "/b/".
QString sameBook(const QString &url)
{
    return asFolder(QUrl(url).adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyDecoded));
}

QString lastSegment(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

// --- the work, in the sync's thread ---------------------------------------

void SyncWorker::cancel()
{
    // The flag is looked at between groups; the client, set only while a job uses one, is told to
    // stop as well. Each job clears the flag when it starts.
    m_cancelled = true;
    if (m_client)
        m_client->cancel();
}

void SyncWorker::run(const SyncJob &job)
{
    m_cancelled = false;
    SyncOutcome outcome;
    switch (job.kind) {
    case SyncJob::Kind::FindBooks:
        outcome = findBooks(job);
        break;
    case SyncJob::Kind::Link:
        outcome = link(job);
        break;
    case SyncJob::Kind::Sync:
        outcome = sync(job);
        break;
    }
    outcome.job = job;
    // The outcome goes to whoever listens to the signal, so the passwords are taken out of its
    // copy of the job.
    outcome.job.password.clear();
    outcome.job.passwords.clear();
    outcome.cancelled = outcome.cancelled || m_cancelled;
    emit finished(outcome);
}

void SyncWorker::takeFailure(SyncOutcome &outcome, const DavAnswer &answer)
{
    outcome.ok = false;
    outcome.cancelled = answer.failure == DavAnswer::Failure::Cancelled;
    outcome.wrongPassword = answer.answered() && answer.status == 401;
    outcome.certificate = answer.certificate;
    outcome.certificatePem = answer.certificatePem;
    outcome.message = SyncEngine::failureText(answer);
}

// Searches in up to four steps: the address itself, the well-known CardDAV path, the user's
// principal, then the members of the home set. The middle steps are skipped when their answer is
// known already. A 401 or no answer ends the search; another status in the first three only means
// nothing was learned there.
SyncOutcome SyncWorker::findBooks(const SyncJob &job)
{
    SyncOutcome outcome;
    DavSettings settings;
    settings.user = job.user;
    settings.password = job.password;
    settings.pinnedCertificate = job.pinnedCertificate;
    DavClient client(settings);
    // The client lives on this stack. The guard is declared after it and so runs before it is
    // destroyed, on each return, leaving cancel() no dangling pointer.
    m_client = &client;
    const auto unset = qScopeGuard([this] { m_client = nullptr; });
    const QList<QPair<QByteArray, QByteArray>> zero = {{"Depth", "0"}};
    const QByteArray props = propfindBody(
        {QStringLiteral("resourcetype"), QStringLiteral("displayname"), QStringLiteral("current-user-principal")},
        {QStringLiteral("addressbook-home-set")});

    // The address itself: a book, or a place that names the user's.
    DavAnswer answer = client.send("PROPFIND", job.url, props, zero);
    if (!answer.answered() || answer.status == 401) {
        takeFailure(outcome, answer);
        return outcome;
    }
    QString principal, home;
    // Paths in an answer belong to the server that gave it, so they are put on the URL that
    // answered, which need not be the one asked.
    QUrl base = answer.url;
    if (answer.status == 207)
        if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
            const DavResource &own = ms->resources.constFirst();
            if (own.addressBook) {
                outcome.ok = true;
                outcome.books.append({withPath(answer.url, asFolder(own.path)),
                                      own.displayName.isEmpty() ? lastSegment(own.path) : own.displayName});
                return outcome;
            }
            principal = own.userPrincipal;
            home = own.homeSet;
        }
    if (principal.isEmpty() && home.isEmpty()) {
        answer = client.send("PROPFIND", job.url.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), props, zero);
        if (!answer.answered() || answer.status == 401) {
            takeFailure(outcome, answer);
            return outcome;
        }
        if (answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
                principal = ms->resources.constFirst().userPrincipal;
                home = ms->resources.constFirst().homeSet;
                base = answer.url;
            }
    }
    if (home.isEmpty() && !principal.isEmpty()) {
        answer = client.send("PROPFIND", withPath(base, principal), props, zero);
        if (!answer.answered() || answer.status == 401) {
            takeFailure(outcome, answer);
            return outcome;
        }
        if (answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty())
                home = ms->resources.constFirst().homeSet;
    }
    if (home.isEmpty()) {
        // User info is cut from the address, so a password typed into it does not show up in the
        // message.
        outcome.message =
            QStringLiteral("no address books were found at %1.").arg(job.url.toString(QUrl::RemoveUserInfo));
        return outcome;
    }
    const QUrl homeUrl = withPath(base, asFolder(home));
    answer = client.send("PROPFIND", homeUrl, props, {{"Depth", "1"}});
    if (!answer.answered() || answer.status != 207) {
        takeFailure(outcome, answer);
        return outcome;
    }
    const auto ms = readMultistatus(answer.body, answer.url);
    if (!ms) {
        outcome.message = QStringLiteral("the server's answer could not be read.");
        return outcome;
    }
    // The home set may hold other folders too. An empty list of books still counts as success, as
    // a new book can be made there.
    for (const DavResource &book : ms->resources)
        if (book.addressBook)
            outcome.books.append({withPath(homeUrl, asFolder(book.path)),
                                  book.displayName.isEmpty() ? lastSegment(book.path) : book.displayName});
    std::sort(outcome.books.begin(), outcome.books.end(), [](const AccountBook &a, const AccountBook &b) {
        return QString::localeAwareCompare(a.displayName, b.displayName) < 0;
    });
    // A new book is made at the home set: the address the link is made with.
    outcome.link.bookUrl = homeUrl.toString();
    outcome.ok = true;
    return outcome;
}

// Links a group with a book and runs the first sync at once. The checks use the links on disk now,
// which may have changed since the job was queued. A link once written stays even when its first
// sync fails.
SyncOutcome SyncWorker::link(const SyncJob &job)
{
    SyncOutcome outcome;
    const QString folder = m_dataFolder;
    Disk disk;
    AddressBook book(disk);
    book.open();
    QList<SyncLink> links = loadLinks(folder);
    for (const SyncLink &l : std::as_const(links))
        if (l.groupFile == job.groupFile) {
            outcome.message = QStringLiteral("the group is linked already.");
            return outcome;
        }
    DavSettings settings;
    settings.user = job.user;
    settings.password = job.password;
    settings.pinnedCertificate = job.pinnedCertificate;
    DavClient client(settings);
    m_client = &client;
    const auto unset = qScopeGuard([this] { m_client = nullptr; });
    SyncEngine engine(book, folder, client);
    connect(&engine, &SyncEngine::progress, this, &SyncWorker::progress);
    const FoundBook found = engine.findBook(job.url, QString(), job.newBook ? job.groupName : QString());
    if (found.url.isEmpty()) {
        outcome.message = found.message;
        outcome.cancelled = client.cancelled();
        return outcome;
    }
    for (const SyncLink &l : std::as_const(links))
        if (sameBook(l.bookUrl) == sameBook(found.url.toString())) {
            outcome.message = QStringLiteral("%1 is linked with another group already.").arg(found.url.toString());
            return outcome;
        }
    SyncLink link;
    link.groupFile = job.groupFile;
    link.bookUrl = found.url.toString();
    link.user = job.user;
    link.pinnedCertificate = job.pinnedCertificate;
    link.cardVersion = found.cardVersion;
    link.syncCollection = found.syncCollection;
    // State left from an earlier link would make cards or entries it knows look deleted. Without
    // it the coming sync is a first one, which deletes nothing.
    removeState(disk, folder, link);
    links.append(link);
    if (!saveLinks(disk, folder, links)) {
        outcome.message = QStringLiteral("the link cannot be written to %1.").arg(syncStateFolder(folder));
        return outcome;
    }
    // Filled in only once the link is on disk: takeOutcome reads a group file here as the sign
    // that the links changed, even when the sync below fails.
    outcome.link = link;
    const SyncResult result = engine.sync(link, false);
    outcome.counts.insert(link.groupFile, result.counts);
    outcome.changedHere = result.counts.received > 0 || result.counts.deletedHere > 0;
    outcome.ok = result.ok();
    outcome.cancelled = result.outcome == SyncResult::Outcome::Cancelled;
    if (!result.ok()) {
        outcome.message = result.message;
        outcome.failedGroups.append(link.groupFile);
    }
    return outcome;
}

// Syncs the groups the job names, or all linked ones when it names none, one after another. Each
// link gets its own client, as user, password and certificate can differ.
SyncOutcome SyncWorker::sync(const SyncJob &job)
{
    SyncOutcome outcome;
    outcome.ok = true;
    const QString folder = m_dataFolder;
    Disk disk;
    AddressBook book(disk);
    book.open();
    QList<SyncLink> links = loadLinks(folder);
    if (!job.groups.isEmpty())
        links.removeIf([&](const SyncLink &l) { return !job.groups.contains(l.groupFile); });
    for (const SyncLink &link : std::as_const(links)) {
        if (m_cancelled)
            break;
        DavSettings settings;
        settings.user = link.user;
        settings.pinnedCertificate = link.pinnedCertificate;
        const QString key = passwordKey(link.user, link.bookUrl);
        settings.password = job.passwords.value(key);
        DavClient client(settings);
        m_client = &client;
        const auto unset = qScopeGuard([this] { m_client = nullptr; });
        SyncEngine engine(book, folder, client);
        connect(&engine, &SyncEngine::progress, this, &SyncWorker::progress);
        const SyncResult result = engine.sync(link, false);
        // Entered for failed groups too: takeOutcome goes through these keys and tells the
        // failures by failedGroups.
        outcome.counts.insert(link.groupFile, result.counts);
        if (result.counts.received > 0 || result.counts.deletedHere > 0)
            outcome.changedHere = true;
        if (result.ok())
            continue;
        outcome.ok = false;
        outcome.failedGroups.append(link.groupFile);
        if (result.outcome == SyncResult::Outcome::Cancelled) {
            outcome.cancelled = true;
            break;
        }
        outcome.message = result.message;
        // Why, when the server refused the password or its certificate is
        // not trusted: asked again, with what the user needs to see.
        DavAnswer refusedAnswer;
        // The result carries only a text, so a refusal is recognised by comparing with the text
        // for a made-up 401. The certificate test rests on the first words of its message, so a
        // change of wording in failureText needs one here.
        refusedAnswer.status = 401;
        if (result.message == SyncEngine::failureText(refusedAnswer) ||
            result.message.startsWith(QStringLiteral("the server's certificate"))) {
            const DavAnswer probe = client.send("PROPFIND", QUrl(link.bookUrl),
                                                propfindBody({QStringLiteral("resourcetype")}, {}), {{"Depth", "0"}});
            if (probe.failure == DavAnswer::Failure::Certificate || (probe.answered() && probe.status == 401))
                takeFailure(outcome, probe);
            outcome.ok = false;
        }
        // A user who asked hears of the first failure; an automatic sync goes on with the other groups.
        if (job.userStarted)
            break;
    }
    return outcome;
}

// --- the scheduler, in the window's thread --------------------------------

SyncScheduler::SyncScheduler(AddressBook &book, const QString &dataFolder, QObject *parent)
    : QObject(parent), m_book(book), m_dataFolder(dataFolder)
{
    qRegisterMetaType<SyncJob>();
    qRegisterMetaType<SyncOutcome>();
    m_journal = std::make_unique<EditJournal>(book, dataFolder);
    // Made without a parent, as an object with one cannot be moved to another thread; stop()
    // deletes it.
    m_worker = new SyncWorker(dataFolder);
    m_worker->moveToThread(&m_thread);
    connect(m_worker, &SyncWorker::progress, this, &SyncScheduler::progress);
    connect(m_worker, &SyncWorker::finished, this, &SyncScheduler::takeOutcome);
    m_thread.setObjectName(QStringLiteral("sync"));
    m_thread.start();

    m_periodic.setObjectName(QStringLiteral("syncPeriodicTimer"));
    m_periodic.setInterval(PeriodMs);
    m_afterChange.setObjectName(QStringLiteral("syncChangeTimer"));
    m_afterChange.setInterval(AfterChangeMs);
    m_afterChange.setSingleShot(true);
    auto automaticSync = [this] {
        if (m_automatic && !links().isEmpty())
            run(SyncJob{});
    };
    connect(&m_periodic, &QTimer::timeout, this, automaticSync);
    connect(&m_afterChange, &QTimer::timeout, this, automaticSync);
    connect(&book, &AddressBook::entryInserted, this, &SyncScheduler::changedHere);
    connect(&book, &AddressBook::entryRemoved, this, &SyncScheduler::changedHere);
    connect(&book, &AddressBook::entryChanged, this, &SyncScheduler::changedHere);
}

SyncScheduler::~SyncScheduler()
{
    stop();
}

QList<SyncLink> SyncScheduler::links() const
{
    // Read from disk at each call, as the worker writes links from its own thread and a kept copy
    // could fall behind.
    return loadLinks(m_dataFolder);
}

std::optional<SyncLink> SyncScheduler::linkOf(const QString &groupFile) const
{
    for (const SyncLink &link : links())
        if (link.groupFile == groupFile)
            return link;
    return std::nullopt;
}

QString SyncScheduler::shownGroupFile() const
{
    if (m_book.shownGroup() == BuiltInGroup)
        return BuiltInGroupFileName;
    return ownDataFile(m_book.catalogue(), m_book.shownGroup());
}

// Turning it on again leaves a running timer alone, so the next sync is not put off. Turning it
// off touches neither the queue nor a job under way.
void SyncScheduler::setAutomatic(bool on)
{
    m_automatic = on;
    if (!on) {
        m_periodic.stop();
        m_afterChange.stop();
    } else if (!m_periodic.isActive()) {
        m_periodic.start();
    }
}

void SyncScheduler::start()
{
    if (!m_automatic)
        return;
    m_periodic.start();
    if (!links().isEmpty())
        run(SyncJob{});
}

void SyncScheduler::changedHere()
{
    // Starting a running timer begins its wait anew, so a quick run of edits ends in one sync.
    if (m_automatic && linkOf(shownGroupFile()))
        m_afterChange.start();
}

// An automatic sync is dropped when a sync of all groups is waiting; one the user asked for is
// queued regardless.
void SyncScheduler::run(const SyncJob &job)
{
    SyncJob queued = job;
    if (queued.kind == SyncJob::Kind::Sync)
        queued.passwords = m_sessionPasswords;
    // An automatic sync waiting already covers another one.
    if (queued.kind == SyncJob::Kind::Sync && !queued.userStarted)
        for (const SyncJob &waiting : std::as_const(m_queue))
            if (waiting.kind == SyncJob::Kind::Sync && waiting.groups.isEmpty())
                return;
    m_queue.append(queued);
    next();
}

// Called whenever a job may be able to start: after a new job, an outcome or a change of hold.
// m_busy is set before the keyring is asked, since its answers come later and no second job may
// start in between.
void SyncScheduler::next()
{
    if (m_busy || m_held || m_queue.isEmpty() || !m_thread.isRunning())
        return;
    SyncJob job = m_queue.takeFirst();
    m_busy = true;
    if (job.kind != SyncJob::Kind::Sync) {
        dispatch(job);
        return;
    }
    // The passwords not typed in this session come from the keyring, asked
    // without waiting for it.
    job.passwords = m_sessionPasswords;
    QStringList wanted;
    for (const SyncLink &link : links()) {
        const QString key = passwordKey(link.user, link.bookUrl);
        if (!link.user.isEmpty() && !job.passwords.contains(key) && !wanted.contains(key))
            wanted.append(key);
    }
    if (wanted.isEmpty() || !keyringReachable()) {
        dispatch(job);
        return;
    }
    // Shared by the callbacks: with three keys `left` goes 3, 2, 1, 0 and the last answer
    // dispatches the job. A failed read counts down too and only leaves its password out. The
    // callbacks run in this thread, so a plain counter is enough.
    auto pending = std::make_shared<SyncJob>(job);
    auto left = std::make_shared<qsizetype>(wanted.size());
    for (const QString &key : std::as_const(wanted)) {
        auto *read = new QKeychain::ReadPasswordJob(passwordService(), this);
        read->setKey(key);
        read->setInsecureFallback(false);
        read->setAutoDelete(true);
        connect(read, &QKeychain::Job::finished, this, [this, read, key, pending, left] {
            if (read->error() == QKeychain::NoError)
                pending->passwords.insert(key, read->textData());
            if (--*left == 0)
                dispatch(*pending);
        });
        read->start();
    }
}

void SyncScheduler::dispatch(const SyncJob &job)
{
    // A keyring answer can still come in after stop() has deleted the worker.
    if (!m_worker) {
        m_busy = false;
        return;
    }
    emit started(job);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, job] { worker->run(job); }, Qt::QueuedConnection);
}

void SyncScheduler::storeInKeyring(const SyncLink &link, const QString &password)
{
    if (!keyringReachable())
        return;
    auto *write = new QKeychain::WritePasswordJob(passwordService(), this);
    write->setKey(passwordKey(link.user, link.bookUrl));
    write->setTextData(password);
    // Without the fallback the write fails when there is no keyring, and the password is not put
    // down in plain text.
    write->setInsecureFallback(false);
    write->setAutoDelete(true);
    // Counted so that stop() can wait for it; finished comes for a failed write as well, so the
    // count goes down again.
    ++m_keyringJobs;
    connect(write, &QKeychain::Job::finished, this, [this] {
        --m_keyringJobs;
        emit keyringChanged();
    });
    write->start();
}

// m_busy drops first and next() comes last, so the listeners hear of this outcome before the queue
// moves on. A cancelled group keeps its earlier times, as it was neither synced nor refused.
void SyncScheduler::takeOutcome(const SyncOutcome &outcome)
{
    m_busy = false;
    const QDateTime now = QDateTime::currentDateTime();
    if (outcome.job.kind != SyncJob::Kind::FindBooks) {
        for (auto it = outcome.counts.cbegin(); it != outcome.counts.cend(); ++it) {
            if (outcome.failedGroups.contains(it.key())) {
                if (!outcome.cancelled) {
                    m_lastFailure.insert(it.key(), now);
                    m_refused.insert(it.key(), outcome.wrongPassword);
                }
            } else {
                m_lastSynced.insert(it.key(), now);
                m_lastFailure.remove(it.key());
                m_refused.remove(it.key());
            }
        }
        // The window's book follows: the shown group is read again when the
        // sync changed its file.
        if (outcome.changedHere)
            m_book.shownGroupAsRead();
    }
    if (outcome.job.kind == SyncJob::Kind::Link && !outcome.link.groupFile.isEmpty()) {
        if (m_automatic && !m_periodic.isActive())
            m_periodic.start();
        emit linksChanged();
    }
    emit finished(outcome);
    next();
}

// Drops what waits and asks the running job to end. m_busy stays set until its outcome arrives, so
// no new job overtakes it.
void SyncScheduler::cancel()
{
    m_queue.clear();
    if (m_busy)
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->cancel(); }, Qt::QueuedConnection);
}

// A second call, as from the destructor, finds no worker and returns. The order counts: timers and
// queue first, so nothing new starts, then the thread, and the worker only when wait() has
// returned and none of its code can still run.
void SyncScheduler::stop()
{
    if (!m_worker)
        return;
    m_periodic.stop();
    m_afterChange.stop();
    cancel();
    // A password being written to or taken from the keyring gets there first (a few seconds at most).
    QElapsedTimer keyring;
    keyring.start();
    // The keyring's answers arrive as events, so events are handled here while waiting, for about
    // 3000 ms at most. User input is kept out.
    while (m_keyringJobs > 0 && keyring.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    m_thread.quit();
    m_thread.wait();
    delete m_worker;
    m_worker = nullptr;
}

// While held, jobs queue up but do not start; one already running goes on. Letting go starts the
// first of them.
void SyncScheduler::hold(bool held)
{
    m_held = held;
    next();
}

void SyncScheduler::rememberForSession(const SyncLink &link, const QString &password)
{
    // next() asks the keyring only for keys not found here, so this password goes before a stored
    // one.
    m_sessionPasswords.insert(passwordKey(link.user, link.bookUrl), password);
}

QString SyncScheduler::sessionPassword(const SyncLink &link) const
{
    return m_sessionPasswords.value(passwordKey(link.user, link.bookUrl));
}

// Follows the periodic timer alone; a sync waiting after a change may come sooner. An invalid time
// means the timer is off.
QDateTime SyncScheduler::nextTry() const
{
    if (!m_periodic.isActive())
        return {};
    return QDateTime::currentDateTime().addMSecs(m_periodic.remainingTime());
}

// Ends a link on this side; no request goes to the server. The links file is written first, so
// when that fails the state and the password are still there. False means that failure or that the
// group has no link.
bool SyncScheduler::endLink(const QString &groupFile)
{
    QList<SyncLink> all = links();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i].groupFile != groupFile)
            continue;
        const SyncLink link = all.takeAt(i);
        if (!saveLinks(m_book.disk(), m_dataFolder, all))
            return false;
        removeState(m_book.disk(), m_dataFolder, link);
        m_sessionPasswords.remove(passwordKey(link.user, link.bookUrl));
        if (!link.user.isEmpty() && keyringReachable()) {
            auto *remove = new QKeychain::DeletePasswordJob(passwordService(), this);
            remove->setKey(passwordKey(link.user, link.bookUrl));
            remove->setInsecureFallback(false);
            remove->setAutoDelete(true);
            ++m_keyringJobs;
            connect(remove, &QKeychain::Job::finished, this, [this] {
                --m_keyringJobs;
                emit keyringChanged();
            });
            remove->start();
        }
        m_lastSynced.remove(groupFile);
        m_lastFailure.remove(groupFile);
        emit linksChanged();
        return true;
    }
    return false;
}

} // namespace karteko
