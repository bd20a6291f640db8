/*
 * Sends HTTP requests to a server one at a time and returns each outcome as a DavAnswer. send()
 * repeats sendOnce() for redirects; sendOnce() checks the address, decides on the credentials,
 * waits in a nested event loop and sorts the result into one failure kind or an answered status.
 * The cancelled flag, the reply under way and the origin outlive a single call: a client stays
 * cancelled once cancelled, and its first permitted address settles where the user name and
 * password may go later.
 */
#include "sync/dav_client.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>

namespace karteko {
namespace {

// Counts redirects followed, not requests: with hops 0 to 5, one send() makes at most six
// requests.
constexpr int MaxRedirects = 5;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The certificate authorities the user's environment adds to the system's
// (OpenSSL's SSL_CERT_FILE convention): a file of PEM certificates.
QList<QSslCertificate> environmentAuthorities()
{
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (file.isEmpty())
        return {};
    return QSslCertificate::fromPath(file, QSsl::Pem);
}

} // namespace

QByteArray DavAnswer::header(const QByteArray &name) const
{
    // The comparison is exact and sendOnce() stores names in lower case, so a caller must ask for
    // "location", not "Location". The first match wins.
    for (const auto &[key, value] : headers)
        if (key == name)
            return value;
    return {};
}

bool allowedServerUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    if (host == u"localhost")
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString normalFingerprint(const QString &text)
{
    QString hex;
    for (QChar c : text) {
        if (c == u':' || c == u' ')
            continue;
        hex.append(c.toLower());
    }
    // SHA-256 gives 32 bytes, hence 64 hex digits. The length is tested after the separators are
    // dropped, so 95 characters with colons pass as well as 64 without.
    if (hex.size() != 64)
        return {};
    for (QChar c : hex)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return {};
    return hex;
}

QString shownFingerprint(const QString &normal)
{
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < normal.size(); i += 2)
        pairs.append(normal.mid(i, 2).toUpper());
    return pairs.join(u':');
}

DavClient::DavClient(const DavSettings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_network(std::make_unique<QNetworkAccessManager>())
{
    // No cookies, no cache, no proxy of the desktop: every answer is the server's.
    m_network->setProxy(QNetworkProxy::NoProxy);
}

DavClient::~DavClient()
{
    cancel();
}

void DavClient::cancel()
{
    // Nothing resets this flag. sendOnce() reads it before sending and again after its loop ends,
    // where it turns the aborted reply's error into Cancelled.
    m_cancelled = true;
    if (m_current)
        m_current->abort();
}

DavAnswer DavClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                          const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QUrl target = url;
    for (int hop = 0;; ++hop) {
        DavAnswer answer = sendOnce(method, target, body, headers);
        if (!answer.answered() || !isRedirect(answer.status))
            return answer;
        const QByteArray location = answer.header("location");
        // A redirect without a Location cannot be followed, so the caller gets the 3xx itself:
        // answered() is true for it, success() is not.
        if (location.isEmpty())
            return answer;
        if (hop >= MaxRedirects) {
            answer.failure = DavAnswer::Failure::TooManyHops;
            return answer;
        }
        // A relative Location such as "/dav/" keeps the scheme, host and port of the address that
        // sent it. The new target passes through the address check in sendOnce() again, so a
        // redirect to plain http on another computer ends as Refused.
        target = target.resolved(QUrl::fromEncoded(location));
    }
}

DavAnswer DavClient::sendOnce(const QByteArray &method, const QUrl &url, const QByteArray &body,
                              const QList<QPair<QByteArray, QByteArray>> &headers)
{
    DavAnswer answer;
    answer.url = url;
    if (m_cancelled) {
        answer.failure = DavAnswer::Failure::Cancelled;
        return answer;
    }
    // Checked before any connection: plain http leaves this computer never.
    if (!allowedServerUrl(url)) {
        answer.failure = DavAnswer::Failure::Refused;
        return answer;
    }
    QNetworkRequest request(url);
    // If Qt followed redirects itself, the later hops would skip the address check and the
    // credentials decision made here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setTransferTimeout(m_settings.transferTimeoutMs);
    // Set once, and only after the address check, so a refused address cannot become the origin.
    if (m_origin.isEmpty())
        m_origin = url;
    // Over http, localhost on port 8080 and localhost on port 8081 are two origins, and the second
    // gets no Authorization header.
    const bool sameOrigin = url.scheme().compare(m_origin.scheme(), Qt::CaseInsensitive) == 0 &&
                            url.host().compare(m_origin.host(), Qt::CaseInsensitive) == 0 &&
                            url.port(-1) == m_origin.port(-1);
    // Another host gets them only over TLS from TLS (a server's discovery
    // may send its users to another name of its own).
    const bool tlsOnly = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
                         m_origin.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    if ((sameOrigin || tlsOnly) && (!m_settings.user.isEmpty() || !m_settings.password.isEmpty()))
        request.setRawHeader("Authorization",
                             "Basic " + (m_settings.user + u':' + m_settings.password).toUtf8().toBase64());
    request.setRawHeader("User-Agent", "Karteko");
    // The caller's headers are set afterwards and replace earlier values, so a Content-Type among
    // them takes the place of this XML default.
    if (!body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/xml; charset=utf-8"));
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        const QList<QSslCertificate> added = environmentAuthorities();
        if (!added.isEmpty())
            tls.addCaCertificates(added);
        request.setSslConfiguration(tls);
    }

    ++m_requests;
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
    m_current = reply;
    QEventLoop loop;
    bool tooLarge = false;
    QByteArray received;
    // The loop is the context object of these connections: when it is destroyed on return they are
    // cut, so no lambda reaches the locals of a finished call although the reply lives on until
    // deleteLater() takes effect.
    connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        received += reply->readAll();
        if (received.size() > m_settings.maxAnswerBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &errors) {
        // The errors' own certificate is the chain's root: the one that counts
        // is the server's own, the leaf.
        const QSslCertificate leaf = reply->sslConfiguration().peerCertificate();
        const QString fingerprint = QString::fromLatin1(leaf.digest(QCryptographicHash::Sha256).toHex());
        answer.certificate = fingerprint;
        answer.certificatePem = leaf.toPem();
        // Returning without ignoring the errors lets the handshake fail, which becomes
        // Failure::Certificate below with the fingerprint just stored.
        if (m_settings.pinnedCertificate.isEmpty() || fingerprint != m_settings.pinnedCertificate)
            return;
        // Only errors about who issued the certificate can be ignored. One error of another kind
        // leaves before ignoreSslErrors(), so a self-signed certificate that has also expired is
        // refused even when its fingerprint matches.
        QList<QSslError> ignorable;
        for (const QSslError &error : errors) {
            switch (error.error()) {
            case QSslError::SelfSignedCertificate:
            case QSslError::SelfSignedCertificateInChain:
            case QSslError::UnableToGetLocalIssuerCertificate:
            case QSslError::UnableToVerifyFirstCertificate:
            case QSslError::UnableToGetIssuerCertificate:
            case QSslError::CertificateUntrusted:
                ignorable.append(error);
                break;
            default:
                return; // a wrong host name, an expired certificate: refused
            }
        }
        reply->ignoreSslErrors(ignorable);
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A quit() that comes before exec() has no effect, so waiting on a reply already finished
    // would never end.
    if (!reply->isFinished())
        // Every event goes on meanwhile: a window's Cancel reaches cancel().
        loop.exec();
    // An aborted reply is closed and must not be read; otherwise this collects bytes that no
    // readyRead handler took.
    if (reply->isOpen())
        received += reply->readAll();
    m_current = nullptr;

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // The size limit and the cancel come first because both abort the reply, which would otherwise
    // look like a network failure. Qt also reports HTTP error statuses as errors: a 404 is
    // ContentNotFoundError, outside the ranges tested for Network, so it counts as an answer with
    // status 404.
    if (tooLarge || received.size() > m_settings.maxAnswerBytes) {
        answer.failure = DavAnswer::Failure::TooLarge;
    } else if (m_cancelled) {
        answer.failure = DavAnswer::Failure::Cancelled;
    } else if (error == QNetworkReply::SslHandshakeFailedError && !answer.certificate.isEmpty()) {
        answer.failure = DavAnswer::Failure::Certificate;
    } else if (!status.isValid() ||
               (error != QNetworkReply::NoError &&
                (error < QNetworkReply::ContentAccessDenied ||
                 (error >= QNetworkReply::ProtocolUnknownError && error <= QNetworkReply::ProtocolFailure)))) {
        // No answer, or one cut short: the connection's fault, not the server's word.
        answer.failure = DavAnswer::Failure::Network;
        answer.errorText = reply->errorString();
    } else {
        answer.status = status.toInt();
        answer.body = received;
        for (const auto &[name, value] : reply->rawHeaderPairs())
            answer.headers.append({name.toLower(), value});
    }
    // A matching pinned certificate was recorded too; clearing it here keeps the rule that these
    // fields are filled for Failure::Certificate alone.
    if (answer.failure != DavAnswer::Failure::Certificate) {
        answer.certificate.clear();
        answer.certificatePem.clear();
    }
    reply->deleteLater();
    return answer;
}

} // namespace karteko
