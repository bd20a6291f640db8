/*
 * Links a group with a server's address book, syncs the linked groups and ends a link, all without
 * a window. Each command opens the address book of the current folder, turns the group's name into
 * its data file and finds links by that file name. Linking checks the options and the stored links
 * before it asks the server, and saves the link before the first sync runs. Syncing builds a
 * client and an engine of its own for each link.
 */
#include "sync/sync_commands.h"

#include "book/address_book.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "sync/edit_journal.h"
#include "sync/password_store.h"
#include "sync/sync_engine.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace karteko {
namespace {

constexpr int Failure = 2;

int fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return Failure;
}

QString readStandardInputLine()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    // One line of at most 64 KiB is read. Only line ends are cut off below, so "abc \r\n" gives
    // "abc " with its space, which may belong to the password.
    QByteArray line = in.readLine(64 * 1024);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

QString builtInName()
{
    return QStringLiteral("My karteko");
}

QString nameOfGroupFile(const AddressBook &book, const QString &file)
{
    if (file == BuiltInGroupFileName)
        return builtInName();
    for (const GroupEntry &entry : book.catalogue().entries)
        if (entry.fileName == file)
            return entry.name;
    // A file that the catalogue does not list is shown by its file name, so messages still have
    // something to call the group.
    return file;
}

// The data file of the group the options name: the built-in group by
// default; empty (and a message) when there is no such group.
QString chosenGroupFile(const AddressBook &book, const QString &name, QString &message)
{
    if (name.isEmpty())
        return BuiltInGroupFileName;
    // Group number 0 means here that the name was not found.
    const int group = groupNamed(book.catalogue(), name);
    if (group == 0) {
        message = QStringLiteral("There is no group named \"%1\".").arg(name);
        return {};
    }
    const QString file = ownDataFile(book.catalogue(), group);
    if (file.isEmpty())
        message = QStringLiteral("The group \"%1\" has no data file of its own.").arg(name);
    return file;
}

// The form in which two book addresses are compared: path segments normalized and one slash at the
// end, so that /a/./b and /a/b/ count as the same book. It serves the comparison only; the link
// keeps the address as the server search gave it.
QString sameBook(const QString &url)
{
    QString u = QUrl(url).adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyDecoded);
    if (!u.endsWith(u'/'))
        u += u'/';
    return u;
}

// Tells the count on the standard error while cards go past, when it is a terminal.
void showProgress(SyncEngine &engine)
{
    if (!::isatty(STDERR_FILENO))
        return;
    QObject::connect(&engine, &SyncEngine::progress, &engine, [](qint64 done, qint64 total) {
        // A sync smaller than one batch is over quickly, so it shows no count.
        if (total < SyncEngine::BatchSize)
            return;
        // The carriage return writes each count over the one before; the line is ended only when
        // done reaches total.
        std::fprintf(stderr, "\r%lld / %lld", static_cast<long long>(done), static_cast<long long>(total));
        if (done >= total)
            std::fputs("\n", stderr);
        std::fflush(stderr);
    });
}

QString countsLine(const SyncCounts &c)
{
    return QStringLiteral("received %1, sent %2, deleted here %3, deleted there %4, conflicts %5")
        .arg(c.received)
        .arg(c.sent)
        .arg(c.deletedHere)
        .arg(c.deletedThere)
        .arg(c.conflicts);
}

} // namespace

int runLinkCommand(const SyncOptions &options, QTextStream &out, QTextStream &err)
{
    QUrl url(options.url, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme().toLower() != u"https" && url.scheme().toLower() != u"http"))
        return fail(err, QStringLiteral("%1 is not the address of a server (https://…).").arg(options.url));
    if (!url.password().isEmpty())
        return fail(err, QStringLiteral("Give the password on the standard input (--password-stdin), not in the "
                                        "address."));
    // The --user option wins over a user name inside the address.
    QString user = options.user;
    if (user.isEmpty())
        user = url.userName();
    // The user name is taken by now. Without this, it would stay in the address that is searched
    // and shown in messages.
    url.setUserInfo(QString());
    // Checked before any connection.
    if (!allowedServerUrl(url))
        return fail(err, QStringLiteral("%1: plain http is used only to this computer (127.0.0.1, ::1, localhost); "
                                        "use https.")
                             .arg(url.toString()));
    QString pin;
    if (!options.certificate.isEmpty()) {
        pin = normalFingerprint(options.certificate);
        if (pin.isEmpty())
            return fail(err, QStringLiteral("--trust-certificate needs a SHA-256 fingerprint (64 hexadecimal "
                                            "digits, colons allowed)."));
    }

    const QString folder = QDir::currentPath();
    Disk disk;
    AddressBook book(disk);
    book.setBuiltInGroupName(builtInName());
    book.open();
    QString message;
    const QString groupFile = chosenGroupFile(book, options.group, message);
    if (groupFile.isEmpty())
        return fail(err, message);
    const QString groupName = nameOfGroupFile(book, groupFile);
    // A group has at most one link. This is checked before the password is read and before the
    // server is asked, so a refused command has no effect there.
    QList<SyncLink> links = loadLinks(folder);
    for (const SyncLink &link : std::as_const(links))
        if (link.groupFile == groupFile)
            return fail(err,
                        QStringLiteral("%1 is linked to %2 already; --unlink it first.").arg(groupName, link.bookUrl));

    DavSettings settings;
    settings.user = user;
    if (options.passwordStdin)
        settings.password = options.readPasswordLine ? options.readPasswordLine() : readStandardInputLine();
    settings.pinnedCertificate = pin;
    DavClient client(settings);
    SyncEngine engine(book, folder, client);
    showProgress(engine);
    const FoundBook found = engine.findBook(url, options.addressBook, groupName);
    if (found.url.isEmpty())
        return fail(err, found.message);
    // The other direction: a book belongs to at most one group. The check has to wait for
    // findBook, because the address typed may differ from that of the book found.
    for (const SyncLink &link : std::as_const(links))
        if (sameBook(link.bookUrl) == sameBook(found.url.toString()))
            return fail(err, QStringLiteral("%1 is linked to the group %2 already.")
                                 .arg(found.url.toString(), nameOfGroupFile(book, link.groupFile)));

    SyncLink link;
    link.groupFile = groupFile;
    link.groupName = groupName;
    link.bookUrl = found.url.toString();
    link.user = user;
    link.pinnedCertificate = pin;
    link.cardVersion = found.cardVersion;
    link.syncCollection = found.syncCollection;
    // State kept from an earlier link must go before the new link is saved; otherwise the first
    // sync would start from cards that this link never saw.
    removeState(disk, folder, link);
    links.append(link);
    // The link is saved before the first sync, so that when the sync fails the link stands and
    // --sync can finish the work.
    if (!saveLinks(disk, folder, links))
        return fail(err, QStringLiteral("The link cannot be written to %1.").arg(syncStateFolder(folder)));
    // The key contains the address of the book found, so the password cannot be stored earlier.
    // The result is not looked at: without a keyring the link still stands, and --sync can be
    // given the password on the standard input.
    if (options.passwordStdin && !settings.password.isEmpty())
        storePassword(passwordKey(user, link.bookUrl), settings.password);

    const SyncResult result = engine.sync(link, options.confirmDeletions);
    if (!result.ok())
        return fail(err, QStringLiteral("%1 is linked to %2, but the first sync did not finish: %3 Run --sync to "
                                        "finish it.")
                             .arg(groupName, link.bookUrl, result.message));
    out << QStringLiteral("linked %1 to %2: received %3, sent %4")
               .arg(groupName, link.bookUrl)
               .arg(result.counts.received)
               .arg(result.counts.sent)
        << Qt::endl;
    return 0;
}

int runSyncCommand(const SyncOptions &options, QTextStream &out, QTextStream &err)
{
    const QString folder = QDir::currentPath();
    Disk disk;
    AddressBook book(disk);
    book.setBuiltInGroupName(builtInName());
    book.open();
    QList<SyncLink> links = loadLinks(folder);
    if (!options.group.isEmpty()) {
        QString message;
        const QString groupFile = chosenGroupFile(book, options.group, message);
        if (groupFile.isEmpty())
            return fail(err, message);
        // From here on the list may hold just the chosen group's link, so it must not be saved:
        // that would forget the links of the other groups.
        links.removeIf([&](const SyncLink &link) { return link.groupFile != groupFile; });
        if (links.isEmpty())
            return fail(err, QStringLiteral("The group \"%1\" is not linked with a server.").arg(options.group));
    }
    if (links.isEmpty())
        return fail(err, QStringLiteral("No group is linked with a server; link one with --link."));

    // The optional tells "no password asked for" from "an empty line typed". A typed line, even an
    // empty one, is used for every link of this run, and the keyring is then not asked.
    std::optional<QString> typed;
    if (options.passwordStdin)
        typed = options.readPasswordLine ? options.readPasswordLine() : readStandardInputLine();
    int status = 0;
    for (const SyncLink &link : std::as_const(links)) {
        const QString groupName = nameOfGroupFile(book, link.groupFile);
        DavSettings settings;
        settings.user = link.user;
        settings.pinnedCertificate = link.pinnedCertificate;
        if (typed)
            settings.password = *typed;
        else if (!link.user.isEmpty())
            settings.password = readPassword(passwordKey(link.user, link.bookUrl)).value_or(QString());
        // User, password and pinned certificate belong to one link, so the client and its engine
        // are made anew for each.
        DavClient client(settings);
        SyncEngine engine(book, folder, client);
        showProgress(engine);
        const SyncResult result = engine.sync(link, options.confirmDeletions);
        if (!result.ok()) {
            err << groupName << ": " << result.message;
            // The hint hangs on words in the engine's message; if that wording changes there, it
            // must change here too. It is given only where a user is known but no password was at
            // hand.
            if (settings.password.isEmpty() && !link.user.isEmpty() &&
                result.message.contains(QStringLiteral("user name or password")))
                err << " No password for " << link.user << " was found in the keyring; give it with --password-stdin.";
            err << Qt::endl;
            // A failed link does not stop the others: the loop goes on, and one failure is enough
            // to make the command return 2.
            status = Failure;
            continue;
        }
        out << groupName << ": " << countsLine(result.counts) << Qt::endl;
        // A renamed group keeps its link under its new name.
        if (link.groupName != groupName && link.groupFile != BuiltInGroupFileName) {
            // The full list is read again because `links` may have been cut down to one group
            // above.
            QList<SyncLink> all = loadLinks(folder);
            for (SyncLink &stored : all)
                if (stored.groupFile == link.groupFile)
                    stored.groupName = groupName;
            saveLinks(disk, folder, all);
        }
    }
    return status;
}

int runUnlinkCommand(const SyncOptions &options, QTextStream &out, QTextStream &err)
{
    const QString folder = QDir::currentPath();
    Disk disk;
    AddressBook book(disk);
    book.setBuiltInGroupName(builtInName());
    book.open();
    QString message;
    const QString groupFile = chosenGroupFile(book, options.group, message);
    if (groupFile.isEmpty())
        return fail(err, message);
    QList<SyncLink> links = loadLinks(folder);
    const QString groupName = nameOfGroupFile(book, groupFile);
    for (qsizetype i = 0; i < links.size(); ++i) {
        if (links[i].groupFile != groupFile)
            continue;
        // Taking the link out shifts the indexes of those behind it, which does no harm because
        // both paths below leave the function.
        const SyncLink link = links.takeAt(i);
        // The shortened list is written first. If that fails, the link still has its state, its
        // recorded edits and its password, and nothing is half removed.
        if (!saveLinks(disk, folder, links))
            return fail(
                err,
                QStringLiteral("The link cannot be forgotten: %1 cannot be written.").arg(syncStateFolder(folder)));
        removeState(disk, folder, link);
        removeEdits(disk, folder, link.groupFile);
        if (!link.user.isEmpty())
            removePassword(passwordKey(link.user, link.bookUrl));
        out << QStringLiteral("unlinked %1 from %2").arg(groupName, link.bookUrl) << Qt::endl;
        return 0;
    }
    return fail(err, QStringLiteral("%1 is not linked with a server.").arg(groupName));
}

} // namespace karteko
