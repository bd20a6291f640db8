/*
 * Keeps on disk, as JSON, which groups are linked to which server book and what the sync last knew
 * of each linked book's cards. Both kinds of file sit in a folder outside the address book's own,
 * named by a hash of the data folder's path, so the same path must be passed to loading and
 * saving. Reading goes through one gate that checks size, syntax and format, and writing goes
 * through one helper that makes the folder and hands the bytes to Disk. Nothing is cached between
 * calls: a change means loading, editing and saving the whole file.
 */
#include "sync/sync_state.h"

#include "storage/disk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace karteko {
namespace {

// Shared by the links file and the state files: raising it makes both kinds already on disk read
// as absent, so the links would vanish along with the states.
constexpr int FormatVersion = 1;
// 1 GiB, 1073741824 bytes; a file of exactly that size is still read.
constexpr qint64 MaxStateBytes = qint64(1) << 30;

QString stateBase()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset variable gives an empty string, which is not absolute either, so unset and relative
    // values both fall back to the home folder.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/karteko/sync"));
}

QString linksFile(const QString &dataFolder)
{
    return syncStateFolder(dataFolder) + QStringLiteral("/links.json");
}

QString stateFile(const QString &dataFolder, const SyncLink &link)
{
    // The group's file name goes into the path as it is, which is why loadLinks drops names
    // holding a slash.
    return syncStateFolder(dataFolder) + u'/' + link.groupFile + QStringLiteral(".state.json");
}

// Missing, oversized, malformed and wrong-format files all give nullopt, so callers cannot tell a
// first run from a damaged file.
std::optional<QJsonObject> readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxStateBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    // A missing or non-numeric format reads as 0, which never equals the version, so such files
    // are refused too.
    if (object.value(QStringLiteral("format")).toInt() != FormatVersion)
        return std::nullopt;
    return object;
}

// Only saving creates the folder; the readers merely compute its path, so looking up links leaves
// nothing behind on disk.
bool saveObject(Disk &disk, const QString &dataFolder, const QString &path, const QJsonObject &object)
{
    syncStateFolder(dataFolder, true);
    return disk.save(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

// A missing value is refused, but an empty string is accepted and gives empty bytes.
std::optional<QByteArray> fromBase64(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(value.toString().toLatin1());
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

} // namespace

QJsonArray linesArray(const AddressRecord &record)
{
    QJsonArray array;
    for (const QString &line : record.lines)
        array.append(line);
    return array;
}

std::optional<AddressRecord> linesOf(const QJsonValue &value)
{
    // Anything that is not an array becomes an empty one here, so a missing value fails the size
    // test below.
    const QJsonArray array = value.toArray();
    if (array.size() != LinesPerEntry)
        return std::nullopt;
    AddressRecord record;
    for (int i = 0; i < LinesPerEntry; ++i) {
        if (!array[i].isString())
            return std::nullopt;
        record.lines[size_t(i)] = array[i].toString();
    }
    return record;
}

// Resolving symbolic links first makes two paths to one data folder share their state. Moving or
// renaming the data folder changes the key, and the earlier links are then no longer found.
QString syncStateFolder(const QString &dataFolder, bool create)
{
    QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    // The canonical path is empty when the folder does not exist; the absolute path still gives a
    // usable key.
    if (canonical.isEmpty())
        canonical = QFileInfo(dataFolder).absoluteFilePath();
    // 32 hex digits keep 128 of the hash's 256 bits. Changing the length or the hash would orphan
    // every existing folder.
    const QByteArray key = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString folder = stateBase() + u'/' + QString::fromLatin1(key);
    // Owner-only access is set just once, on creation; permissions changed later are left alone.
    if (create && !QFileInfo(folder).isDir()) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder;
}

QList<SyncLink> loadLinks(const QString &dataFolder)
{
    QList<SyncLink> links;
    const std::optional<QJsonObject> object = readObject(linksFile(dataFolder));
    if (!object)
        return links;
    for (const QJsonValue &value : object->value(QStringLiteral("links")).toArray()) {
        const QJsonObject o = value.toObject();
        SyncLink link;
        link.groupFile = o.value(QStringLiteral("group-file")).toString();
        link.groupName = o.value(QStringLiteral("group-name")).toString();
        link.bookUrl = o.value(QStringLiteral("book")).toString();
        link.user = o.value(QStringLiteral("user")).toString();
        link.pinnedCertificate = o.value(QStringLiteral("certificate")).toString();
        link.cardVersion = o.value(QStringLiteral("card-version")).toString(QStringLiteral("4.0"));
        link.syncCollection = o.value(QStringLiteral("sync-collection")).toBool();
        // An unusable entry is skipped by itself and the others still load. The next saveLinks of
        // the returned list then drops it from the file.
        if (!link.groupFile.isEmpty() && !link.groupFile.contains(u'/') && !link.bookUrl.isEmpty())
            links.append(link);
    }
    return links;
}

// Replaces the whole list: a link left out of `links` is gone from the file, though its state file
// stays until removeState.
bool saveLinks(Disk &disk, const QString &dataFolder, const QList<SyncLink> &links)
{
    QJsonArray array;
    for (const SyncLink &link : links) {
        QJsonObject o;
        o.insert(QStringLiteral("group-file"), link.groupFile);
        o.insert(QStringLiteral("group-name"), link.groupName);
        o.insert(QStringLiteral("book"), link.bookUrl);
        o.insert(QStringLiteral("user"), link.user);
        o.insert(QStringLiteral("certificate"), link.pinnedCertificate);
        o.insert(QStringLiteral("card-version"), link.cardVersion);
        o.insert(QStringLiteral("sync-collection"), link.syncCollection);
        array.append(o);
    }
    QJsonObject object;
    object.insert(QStringLiteral("format"), FormatVersion);
    // Not read back by loadLinks; as the folder's name is a hash, this shows which data folder the
    // file belongs to.
    object.insert(QStringLiteral("folder"), QFileInfo(dataFolder).absoluteFilePath());
    object.insert(QStringLiteral("links"), array);
    return saveObject(disk, dataFolder, linksFile(dataFolder), object);
}

std::optional<SyncState> loadState(const QString &dataFolder, const SyncLink &link)
{
    const std::optional<QJsonObject> object = readObject(stateFile(dataFolder, link));
    // A state recorded for another book is ignored, so a group linked anew to a different address
    // does not start from the old book's cards.
    if (!object || object->value(QStringLiteral("book")).toString() != link.bookUrl)
        return std::nullopt;
    SyncState state;
    state.token = object->value(QStringLiteral("token")).toString();
    for (const QJsonValue &value : object->value(QStringLiteral("cards")).toArray()) {
        const QJsonObject o = value.toObject();
        LinkedCard card;
        card.href = o.value(QStringLiteral("href")).toString();
        card.etag = o.value(QStringLiteral("etag")).toString();
        card.uid = o.value(QStringLiteral("uid")).toString();
        const std::optional<QByteArray> bytes = fromBase64(o.value(QStringLiteral("card")));
        const std::optional<AddressRecord> lines = linesOf(o.value(QStringLiteral("lines")));
        // One bad card rejects the whole state instead of being skipped, since a shortened list
        // would look complete to the caller.
        if (card.href.isEmpty() || !bytes || !lines)
            return std::nullopt;
        card.card = *bytes;
        card.lines = *lines;
        // The defaults here and for the flags below mirror saveState, which writes these keys only
        // when they differ: no "entry" key means true, no "pending" or "conflict" key means false.
        card.hasEntry = o.value(QStringLiteral("entry")).toBool(true);
        card.pending = o.value(QStringLiteral("pending")).toBool();
        card.conflict = o.value(QStringLiteral("conflict")).toBool();
        if (card.conflict) {
            card.theirEtag = o.value(QStringLiteral("their-etag")).toString();
            const std::optional<QByteArray> theirs = fromBase64(o.value(QStringLiteral("their-card")));
            if (!theirs)
                return std::nullopt;
            card.theirCard = *theirs;
            // Unlike the card's own lines, missing or malformed ones here do not reject the state;
            // they become an empty record.
            card.ourLines = linesOf(o.value(QStringLiteral("our-lines"))).value_or(AddressRecord());
            const QString choice = o.value(QStringLiteral("choice")).toString();
            // An empty or unknown word counts as undecided, so only the three known words load as
            // a decision.
            card.choice = choice == u"here"    ? ConflictChoice::ThisComputer
                          : choice == u"there" ? ConflictChoice::Server
                          : choice == u"both"  ? ConflictChoice::Both
                                               : ConflictChoice::Undecided;
        }
        state.cards.append(card);
    }
    return state;
}

bool saveState(Disk &disk, const QString &dataFolder, const SyncLink &link, const SyncState &state)
{
    QJsonArray cards;
    for (const LinkedCard &card : state.cards) {
        QJsonObject o;
        o.insert(QStringLiteral("href"), card.href);
        o.insert(QStringLiteral("etag"), card.etag);
        o.insert(QStringLiteral("uid"), card.uid);
        o.insert(QStringLiteral("card"), base64(card.card));
        o.insert(QStringLiteral("lines"), linesArray(card.lines));
        if (!card.hasEntry)
            o.insert(QStringLiteral("entry"), false);
        if (card.pending)
            o.insert(QStringLiteral("pending"), true);
        // The other side's version, our lines and the choice are saved only while the flag is set;
        // clearing it drops them at the next save.
        if (card.conflict) {
            o.insert(QStringLiteral("conflict"), true);
            o.insert(QStringLiteral("their-etag"), card.theirEtag);
            o.insert(QStringLiteral("their-card"), base64(card.theirCard));
            o.insert(QStringLiteral("our-lines"), linesArray(card.ourLines));
            const char *choice = card.choice == ConflictChoice::ThisComputer ? "here"
                                 : card.choice == ConflictChoice::Server     ? "there"
                                 : card.choice == ConflictChoice::Both       ? "both"
                                                                             : "";
            o.insert(QStringLiteral("choice"), QString::fromLatin1(choice));
        }
        cards.append(o);
    }
    QJsonObject object;
    object.insert(QStringLiteral("format"), FormatVersion);
    object.insert(QStringLiteral("book"), link.bookUrl);
    // The token and the cards go out in a single save, so neither is stored without the other.
    object.insert(QStringLiteral("token"), state.token);
    object.insert(QStringLiteral("cards"), cards);
    return saveObject(disk, dataFolder, stateFile(dataFolder, link), object);
}

// Leaves the links file alone; ending a link also takes a saveLinks without it.
bool removeState(Disk &disk, const QString &dataFolder, const SyncLink &link)
{
    return disk.remove(stateFile(dataFolder, link));
}

// Only records the choice: the conflict flag stays set and no card or entry is changed. The whole
// state is read and written back, so no sync may save the same group's state in between. False
// means no readable state, no conflicting card at `href`, or a failed save.
bool decideConflict(Disk &disk, const QString &dataFolder, const SyncLink &link, const QString &href,
                    ConflictChoice choice)
{
    std::optional<SyncState> state = loadState(dataFolder, link);
    if (!state)
        return false;
    for (LinkedCard &card : state->cards)
        if (card.href == href && card.conflict) {
            card.choice = choice;
            return saveState(disk, dataFolder, link, *state);
        }
    return false;
}

} // namespace karteko
