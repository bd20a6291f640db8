/*
 * Finds or creates the address book a group is to be linked with, words a failed request as a
 * sentence, and runs a sync as a bounded series of passes. The search asks the given URL, then the
 * well-known address, then the user's principal, each step skipped once its answer is known, until
 * a home folder turns up in which a book is named or made. Its steps share the principal, home and
 * base URL and must run in that order. A sync hands the real work to a fresh SyncPass each time
 * and adds up the results.
 */
#include "sync/sync_engine.h"

#include "sync/dav_xml.h"
#include "sync/sync_pass.h"

#include <QUuid>

namespace karteko {
namespace {

// Trailing slashes go first, so "/ab/friends/" and "/ab/friends" both give "friends". Without any
// slash the whole text comes back, since lastIndexOf gives -1 and mid starts at 0; a path of
// slashes alone gives an empty text.
QString lastSegment(const QString &path)
{
    QString p = path;
    while (p.endsWith(u'/'))
        p.chop(1);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

// 3.0 is chosen only when the server lists it and does not list 4.0: {3.0} gives 3.0, while {3.0,
// 4.0} and an empty list give 4.0.
QString cardVersionOf(const DavResource &book)
{
    const QStringList &versions = book.addressDataVersions;
    if (!versions.isEmpty() && !versions.contains(QStringLiteral("4.0")) && versions.contains(QStringLiteral("3.0")))
        return QStringLiteral("3.0");
    return QStringLiteral("4.0");
}

// Depth 0 asks about the resource itself, Depth 1 also about its direct members.
const QList<QPair<QByteArray, QByteArray>> DepthZero = {{"Depth", "0"}};
const QList<QPair<QByteArray, QByteArray>> DepthOne = {{"Depth", "1"}};

// The search for the book a link is made with: the URL itself, the account's
// home found from it, and the book named (or made) in that home.
class BookFinder
{
public:
    BookFinder(DavClient &client, const QUrl &url, const QString &bookName)
        : m_client(client), m_url(url), m_bookName(bookName), m_base(url)
    {
    }

    // A step returning false has already settled m_found, either with a book or with a failure
    // message, so it is returned as it stands.
    FoundBook find(const QString &newBookName)
    {
        if (!lookAtUrl() || !discover() || !askPrincipal())
            return m_found;
        if (m_home.isEmpty()) {
            m_found.message =
                QStringLiteral("no address books were found at %1.").arg(m_url.toString(QUrl::RemoveUserInfo));
            return m_found;
        }
        // The home is a path, so it is put on the base the answers came from, which need not be
        // the URL the user typed.
        const QUrl homeUrl = withPath(m_base, asFolder(m_home));
        if (!m_bookName.isEmpty())
            findNamed(homeUrl);
        else
            makeNew(homeUrl, newBookName);
        return m_found;
    }

private:
    // Each step returns false when the search ends there (m_found says how).
    bool fail(const DavAnswer &answer)
    {
        m_found.url.clear();
        m_found.message = SyncEngine::failureText(answer);
        return false;
    }

    // Returns false although it succeeded, because a book found ends the search just as a failure
    // does.
    bool take(const QUrl &bookUrl, const DavResource &book)
    {
        m_found.url = bookUrl;
        m_found.cardVersion = cardVersionOf(book);
        m_found.syncCollection = book.offersSyncCollection;
        return false;
    }

    // The name may be the displayed one or the last part of the book's path, so a user can give
    // either.
    bool isNamedBook(const DavResource &book) const
    {
        return book.addressBook && (book.displayName == m_bookName || lastSegment(book.path) == m_bookName);
    }

    DavAnswer ask(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &depth)
    {
        return m_client.send("PROPFIND", url, m_bookProps, depth);
    }

    // The URL itself: a book, or a place that names its user.
    bool lookAtUrl()
    {
        const DavAnswer answer = ask(m_url, DepthZero);
        // Only a missing answer or a 401 ends the search here; another status, such as 404, still
        // leaves discovery to try.
        if (!answer.answered() || answer.status == 401)
            return fail(answer);
        m_base = answer.url;
        if (answer.status == 207) {
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
                const DavResource &own = ms->resources.constFirst();
                // Without a name, a URL that is itself a book is taken at once and no new one is
                // made. With a name it must match; otherwise its principal and home still lead the
                // search on.
                if (own.addressBook && (m_bookName.isEmpty() || isNamedBook(own)))
                    return take(withPath(answer.url, asFolder(own.path)), own);
                m_principal = own.userPrincipal;
                m_home = own.homeSet;
            }
        }
        return true;
    }

    // Discovery through the well-known address, redirects followed by hand.
    bool discover()
    {
        if (!m_principal.isEmpty() || !m_home.isEmpty())
            return true;
        const DavAnswer answer = ask(m_url.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), DepthZero);
        if (!answer.answered() || answer.status == 401)
            return fail(answer);
        if (answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
                m_principal = ms->resources.constFirst().userPrincipal;
                m_home = ms->resources.constFirst().homeSet;
                // Moves together with the principal and home, since their paths belong to the
                // server that gave this answer.
                m_base = answer.url;
            }
        return true;
    }

    // The user's home, asked of the user's own place.
    bool askPrincipal()
    {
        // With neither home nor principal there is nothing to ask; find() then reports that no
        // books were found.
        if (!m_home.isEmpty() || m_principal.isEmpty())
            return true;
        const DavAnswer answer = ask(withPath(m_base, m_principal), DepthZero);
        if (!answer.answered() || answer.status == 401)
            return fail(answer);
        if (answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty())
                m_home = ms->resources.constFirst().homeSet;
        return true;
    }

    // The book of the name asked for, among the home's books.
    void findNamed(const QUrl &homeUrl)
    {
        const DavAnswer answer = ask(homeUrl, DepthOne);
        if (!answer.answered() || answer.status != 207) {
            fail(answer);
            return;
        }
        const auto ms = readMultistatus(answer.body, answer.url);
        if (!ms) {
            fail(answer);
            return;
        }
        // The first match wins when several books share the name.
        for (const DavResource &book : ms->resources)
            if (isNamedBook(book)) {
                take(withPath(homeUrl, asFolder(book.path)), book);
                return;
            }
        m_found.message = QStringLiteral("the account has no address book named \"%1\".").arg(m_bookName);
    }

    // A new book named after the group.
    void makeNew(const QUrl &homeUrl, const QString &newBookName)
    {
        // A random UUID as the folder's name avoids clashing with an existing book and keeps the
        // group's name out of the URL; that name travels in the request's body.
        const QUrl bookUrl =
            withPath(homeUrl, asFolder(m_home) + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/');
        DavAnswer answer = m_client.send("MKCOL", bookUrl, mkcolBody(newBookName));
        if (!answer.success()) {
            fail(answer);
            return;
        }
        // The new book is read back to learn which card version and reports the server offers for
        // it.
        answer = ask(bookUrl, DepthZero);
        if (answer.answered() && answer.status == 207)
            if (const auto ms = readMultistatus(answer.body, answer.url); ms && !ms->resources.isEmpty()) {
                take(bookUrl, ms->resources.constFirst());
                return;
            }
        // The book exists by now, so its URL is returned even if it could not be read back; the
        // other fields keep their defaults.
        m_found.url = bookUrl;
    }

    DavClient &m_client;
    const QUrl m_url;
    const QString m_bookName;
    // One body serves all the PROPFIND requests, so any answer can be read as a book, a principal
    // or a pointer to the home.
    const QByteArray m_bookProps =
        propfindBody({QStringLiteral("resourcetype"), QStringLiteral("displayname"),
                      QStringLiteral("current-user-principal"), QStringLiteral("supported-report-set")},
                     {QStringLiteral("supported-address-data"), QStringLiteral("addressbook-home-set")});
    FoundBook m_found;
    QString m_principal;
    QString m_home;
    QUrl m_base;
};

} // namespace

SyncEngine::SyncEngine(AddressBook &book, const QString &dataFolder, DavClient &client, QObject *parent)
    : QObject(parent), m_book(book), m_dataFolder(dataFolder), m_client(client)
{
}

void SyncEngine::cancel()
{
    m_client.cancel();
}

// A transport failure is worded first; the HTTP status counts only when there was none. URLs are
// shown without their user info, so no password reaches a message.
QString SyncEngine::failureText(const DavAnswer &answer)
{
    switch (answer.failure) {
    case DavAnswer::Failure::Refused:
        return QStringLiteral("%1: plain http is used only to this computer (127.0.0.1, ::1, localhost); use "
                              "https.")
            .arg(answer.url.toString(QUrl::RemoveUserInfo));
    case DavAnswer::Failure::Certificate:
        // The single arg() fills both places marked %1.
        return QStringLiteral("the server's certificate is not trusted (SHA-256 fingerprint %1); if it is the "
                              "server's own, link again with --trust-certificate %1.")
            .arg(shownFingerprint(answer.certificate));
    case DavAnswer::Failure::Network:
        return QStringLiteral("the server could not be reached (%1).").arg(answer.errorText);
    case DavAnswer::Failure::TooLarge:
        return QStringLiteral("the server's answer is larger than the program takes.");
    case DavAnswer::Failure::TooManyHops:
        return QStringLiteral("the server redirects without end.");
    case DavAnswer::Failure::Cancelled:
        return QStringLiteral("stopped.");
    case DavAnswer::Failure::None:
        break;
    }
    if (answer.status == 401)
        return QStringLiteral("the server refused the user name or password.");
    // The URL goes in last, so percent escapes in it, such as %20, are not taken for place
    // markers.
    return QStringLiteral("the server answered %1 for %2.")
        .arg(answer.status)
        .arg(answer.url.toString(QUrl::RemoveUserInfo));
}

FoundBook SyncEngine::findBook(const QUrl &url, const QString &bookName, const QString &newBookName)
{
    return BookFinder(m_client, url, bookName).find(newBookName);
}

// Runs at most three passes, stopping early when one fails or asks for no other. Outcome and
// message are the last pass's, while a failed pass still adds its counts.
SyncResult SyncEngine::sync(const SyncLink &link, bool confirmDeletions)
{
    // A second pass settles what the first met on the way (a card changed
    // while it was being written); the counts add up, the conflicts are the
    // last pass's.
    SyncResult total;
    for (int pass = 0; pass < 3; ++pass) {
        bool again = false;
        SyncResult result = syncOnce(link, confirmDeletions, again);
        total.outcome = result.outcome;
        total.message = result.message;
        total.counts.received += result.counts.received;
        total.counts.sent += result.counts.sent;
        total.counts.deletedHere += result.counts.deletedHere;
        total.counts.deletedThere += result.counts.deletedThere;
        // Assigned, not added: two conflicts still open in a second pass stay two and do not
        // become four.
        total.counts.conflicts = result.counts.conflicts;
        if (!result.ok() || !again)
            break;
    }
    return total;
}

// The pass reports through `again` whether another one is needed; the caller resets it before each
// call.
SyncResult SyncEngine::syncOnce(const SyncLink &link, bool confirmDeletions, bool &again)
{
    return SyncPass(*this, m_book, m_dataFolder, m_client, link, confirmDeletions, again).run();
}

} // namespace karteko
