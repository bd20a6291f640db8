/*
 * Reads multistatus XML into DavResource values and builds the XML bodies of the requests.
 * readMultistatus() checks the root, then one reader passes down through readResponse(),
 * readPropstat() and readProp(). Its position is the state they share: each function starts on an
 * element's start tag and must leave the reader at that element's end, or its caller loses its
 * place. Properties are gathered for one propstat at a time and merged into the resource only when
 * the status is a success. Paths leave here decoded, and multigetBody() encodes them again.
 */
#include "sync/dav_xml.h"

#include <QXmlStreamReader>

namespace karteko {
namespace {

const QString Dav = QString::fromLatin1(DavNamespace);
const QString CardDav = QString::fromLatin1(CardDavNamespace);

bool is(const QXmlStreamReader &xml, const QString &ns, QStringView name)
{
    return xml.namespaceUri() == ns && xml.name() == name;
}

// "HTTP/1.1 404 Not Found" as 404; 0 when it is no status line.
int statusCode(const QString &line)
{
    // simplified() turns runs of white space and line breaks into single blanks, so the code is
    // the second part. A second part that is no number gives 0 as well, since toInt() returns 0 on
    // failure.
    const QStringList parts = line.simplified().split(u' ');
    if (parts.size() < 2)
        return 0;
    return parts[1].toInt();
}

// Visits every element inside the current one, read up to its end.
template <typename Visit> void forEachDescendant(QXmlStreamReader &xml, Visit visit)
{
    // Starts at 1 for the element the reader stands on, so its own end tag brings the count to 0.
    // The visitor may look at names and attributes but must not advance the reader, or an end tag
    // goes uncounted. On malformed input atEnd() becomes true and ends the loop.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            visit(xml);
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
}

// The first href inside the current element, read up to its end.
QString hrefInside(QXmlStreamReader &xml, const QUrl &base)
{
    QString found;
    // The loop goes on after the first href is found, because the reader has to reach the outer
    // element's end. A current-user-principal holding "unauthenticated" instead of an href gives
    // an empty string.
    while (xml.readNextStartElement()) {
        if (found.isEmpty() && is(xml, Dav, u"href"))
            found = hrefPath(xml.readElementText(QXmlStreamReader::IncludeChildElements), base);
        else
            xml.skipCurrentElement();
    }
    return found;
}

void readProp(QXmlStreamReader &xml, const QUrl &base, DavResource &resource)
{
    // Every branch has to consume its element completely. One left open would have its children
    // taken for properties, or its end tag would end this loop early and lose the properties after
    // it.
    while (xml.readNextStartElement()) {
        if (is(xml, Dav, u"getetag")) {
            resource.etag = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (is(xml, Dav, u"displayname")) {
            resource.displayName = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (is(xml, Dav, u"resourcetype")) {
            while (xml.readNextStartElement()) {
                if (is(xml, Dav, u"collection"))
                    resource.collection = true;
                else if (is(xml, CardDav, u"addressbook"))
                    resource.addressBook = true;
                else if (is(xml, Dav, u"principal"))
                    resource.principal = true;
                // Even an empty element has an end tag to pass; without this the loop would stop
                // after the first type, and an address book listed as collection, then
                // addressbook, would lose its second flag.
                xml.skipCurrentElement();
            }
        } else if (is(xml, Dav, u"current-user-principal")) {
            resource.userPrincipal = hrefInside(xml, base);
        } else if (is(xml, CardDav, u"addressbook-home-set")) {
            resource.homeSet = hrefInside(xml, base);
        } else if (is(xml, CardDav, u"supported-address-data")) {
            // address-data-type elements (Xandikos names them content-type).
            forEachDescendant(xml, [&](QXmlStreamReader &x) {
                const QString type = x.attributes().value(QStringLiteral("content-type")).toString();
                const QString version = x.attributes().value(QStringLiteral("version")).toString();
                // A missing type counts as text/vcard. A version given for another format, such as
                // application/vcard+json, is left out.
                if (!version.isEmpty() && (type.isEmpty() || type.compare(u"text/vcard", Qt::CaseInsensitive) == 0))
                    resource.addressDataVersions.append(version);
            });
        } else if (is(xml, Dav, u"supported-report-set")) {
            // supported-report > report > the report's own element; some
            // servers leave out the report element.
            forEachDescendant(xml, [&](QXmlStreamReader &x) {
                if (is(x, Dav, u"sync-collection"))
                    resource.offersSyncCollection = true;
            });
        } else if (is(xml, CardDav, u"address-data")) {
            // An empty address-data element still sets the optional, so "sent but empty" stays
            // distinct from "not sent". The text is stored as UTF-8 whatever the encoding of the
            // answer.
            resource.addressData = xml.readElementText(QXmlStreamReader::IncludeChildElements).toUtf8();
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readPropstat(QXmlStreamReader &xml, const QUrl &base, DavResource &resource)
{
    // The properties count only when their propstat says 200; the status
    // may come before or after them.
    DavResource found;
    // Stays 0 when the propstat has no readable status, and its properties are then dropped.
    int status = 0;
    while (xml.readNextStartElement()) {
        if (is(xml, Dav, u"prop"))
            readProp(xml, base, found);
        else if (is(xml, Dav, u"status"))
            status = statusCode(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else
            xml.skipCurrentElement();
    }
    // Any 2xx passes. With getetag under 200 and displayname under 404, the etag is merged and the
    // name ignored.
    if (status < 200 || status > 299)
        return;
    // Merging only adds: empty values do not overwrite, flags are or-ed and versions appended, so
    // a second successful propstat cannot erase what the first one gave.
    if (!found.etag.isEmpty())
        resource.etag = found.etag;
    resource.collection = resource.collection || found.collection;
    resource.addressBook = resource.addressBook || found.addressBook;
    resource.principal = resource.principal || found.principal;
    if (!found.displayName.isEmpty())
        resource.displayName = found.displayName;
    if (!found.userPrincipal.isEmpty())
        resource.userPrincipal = found.userPrincipal;
    if (!found.homeSet.isEmpty())
        resource.homeSet = found.homeSet;
    resource.addressDataVersions += found.addressDataVersions;
    resource.offersSyncCollection = resource.offersSyncCollection || found.offersSyncCollection;
    if (found.addressData)
        resource.addressData = found.addressData;
}

DavResource readResponse(QXmlStreamReader &xml, const QUrl &base)
{
    DavResource resource;
    while (xml.readNextStartElement()) {
        if (is(xml, Dav, u"href") && resource.path.isEmpty())
            resource.path = hrefPath(xml.readElementText(QXmlStreamReader::IncludeChildElements), base);
        else if (is(xml, Dav, u"status"))
            resource.status = statusCode(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        else if (is(xml, Dav, u"propstat"))
            readPropstat(xml, base, resource);
        else
            xml.skipCurrentElement();
    }
    return resource;
}

} // namespace

QString hrefPath(const QString &href, const QUrl &base)
{
    // The host is dropped, so relative and absolute hrefs to one resource compare equal: with a
    // base path of "/dav/", both "a%20b.vcf" and the full address of that card become "/dav/a
    // b.vcf".
    const QUrl url = base.resolved(QUrl(href.trimmed(), QUrl::TolerantMode));
    return url.path(QUrl::FullyDecoded);
}

std::optional<Multistatus> readMultistatus(const QByteArray &bytes, const QUrl &base)
{
    QXmlStreamReader xml(bytes);
    Multistatus result;
    bool root = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A document type declaration can stand only before the root element, so this loop meets
        // it before any property is read.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return std::nullopt; // no declarations, no entities of the server's own
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!is(xml, Dav, u"multistatus"))
            return std::nullopt;
        root = true;
        while (xml.readNextStartElement()) {
            if (is(xml, Dav, u"response"))
                result.resources.append(readResponse(xml, base));
            else if (is(xml, Dav, u"sync-token"))
                result.syncToken = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else
                xml.skipCurrentElement();
        }
        break;
    }
    // A document cut short sets the error too. The resources read so far are thrown away, so that
    // a caller cannot take a partial list for the whole collection.
    if (xml.hasError() || !root)
        return std::nullopt;
    return result;
}

QString xmlEscaped(const QString &text)
{
    // The HTML escapes used here, for the ampersand, the angle brackets and the double quote, are
    // also predefined in XML, so they need no declaration.
    return text.toHtmlEscaped();
}

QByteArray propfindBody(const QStringList &davProps, const QStringList &cardDavProps)
{
    QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>");
    // The names go in unescaped, so they must be plain element names: "getetag" becomes the
    // element d:getetag.
    for (const QString &p : davProps)
        body += QStringLiteral("<d:%1/>").arg(p);
    for (const QString &p : cardDavProps)
        body += QStringLiteral("<c:%1/>").arg(p);
    body += QStringLiteral("</d:prop></d:propfind>");
    return body.toUtf8();
}

QByteArray syncCollectionBody(const QString &token)
{
    // Level 1 limits the report to the collection's direct members. Only etags are requested; the
    // cards themselves are what multigetBody() asks for.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>%1</d:sync-token>"
                          "<d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>")
        .arg(xmlEscaped(token))
        .toUtf8();
}

QByteArray multigetBody(const QStringList &paths)
{
    QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<c:addressbook-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                                  "<d:prop><d:getetag/><c:address-data/></d:prop>");
    // The paths are expected decoded, as hrefPath() gives them: "/dav/a b.vcf" is written as
    // "/dav/a%20b.vcf". The slash is exempt from encoding so that the path keeps its segments.
    for (const QString &path : paths)
        body += QStringLiteral("<d:href>%1</d:href>")
                    .arg(xmlEscaped(QString::fromUtf8(QUrl::toPercentEncoding(path, "/"))));
    body += QStringLiteral("</c:addressbook-multiget>");
    return body.toUtf8();
}

QByteArray mkcolBody(const QString &displayName)
{
    // Type and name are set by the one request that creates the collection. Both types are needed,
    // since an address book is a collection as well.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<d:mkcol xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:set><d:prop>"
                          "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
                          "<d:displayname>%1</d:displayname></d:prop></d:set></d:mkcol>")
        .arg(xmlEscaped(displayName))
        .toUtf8();
}

} // namespace karteko
