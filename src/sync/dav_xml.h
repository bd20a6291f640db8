// The multistatus answers of a contacts server (WebDAV, CardDAV and the
// collection synchronisation report), read by namespace, whatever prefixes
// and order the server uses.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace karteko {

inline constexpr char DavNamespace[] = "DAV:";
inline constexpr char CardDavNamespace[] = "urn:ietf:params:xml:ns:carddav";

// One resource of a multistatus answer: what its successful properties
// said. `status` is the response's own status (a deleted member of a
// sync-collection answer is 404), 0 when it has none.
struct DavResource
{
    QString path; // the href, percent-decoded, reduced to its path
    int status = 0;
    QString etag; // as the server gives it, quotes included
    bool collection = false;
    bool addressBook = false;
    bool principal = false;
    QString displayName;
    QString userPrincipal;             // current-user-principal, a path
    QString homeSet;                   // addressbook-home-set, a path
    QStringList addressDataVersions;   // supported-address-data, e.g. "3.0", "4.0"
    bool offersSyncCollection = false; // supported-report-set names sync-collection
    std::optional<QByteArray> addressData;
};

struct Multistatus
{
    QList<DavResource> resources;
    QString syncToken;
};

// An href (relative or absolute) as the path it names, percent-decoded.
QString hrefPath(const QString &href, const QUrl &base);

// The multistatus of the bytes; none when they are not one (malformed XML, a
// document type declaration, another root).
std::optional<Multistatus> readMultistatus(const QByteArray &bytes, const QUrl &base);

// The request bodies.
QByteArray propfindBody(const QStringList &davProps, const QStringList &cardDavProps);
QByteArray syncCollectionBody(const QString &token);
QByteArray multigetBody(const QStringList &paths);
QByteArray mkcolBody(const QString &displayName);

// Text escaped for XML character data.
QString xmlEscaped(const QString &text);

} // namespace karteko
