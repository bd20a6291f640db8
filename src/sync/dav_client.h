// One connection to a contacts server: requests sent one at a time and
// waited for, redirects followed by hand with the same method and body, the
// transport checked (https, or http to this computer only), a certificate
// pinned by its fingerprint, a time limit on every transfer and a size limit
// on every answer.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace karteko {

struct DavSettings
{
    QString user;
    QString password;          // in memory only; sent to the first request's host only
    QString pinnedCertificate; // SHA-256 fingerprint, hex without colons, lower case; empty: none
    int transferTimeoutMs = 60'000;
    qint64 maxAnswerBytes = qint64(256) << 20;
};

struct DavAnswer
{
    enum class Failure {
        None,
        Refused,     // the address is not one the program may talk to (plain http elsewhere)
        Network,     // no connection, a dropped one, a time-out
        Certificate, // a certificate not trusted (fingerprint in `certificate`)
        TooLarge,    // more bytes than any answer may have
        TooManyHops, // redirects without end
        Cancelled,   // stopped by the user
    };
    Failure failure = Failure::None;
    int status = 0; // the HTTP status when the server answered
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case
    QUrl url;                                     // where the answer came from, after redirects
    QString errorText;                            // for Network
    QString certificate;                          // for Certificate: its SHA-256 fingerprint
    QByteArray certificatePem;                    // for Certificate: the certificate itself, to be shown

    bool answered() const { return failure == Failure::None; }
    bool success() const { return answered() && (status == 200 || status == 201 || status == 204); }
    QByteArray header(const QByteArray &name) const;
};

// Whether the program may talk to this address: https anywhere, http only to
// a loopback address (127.0.0.0/8, ::1, localhost).
bool allowedServerUrl(const QUrl &url);

// "ab:cd:…" or "ABCD…" as lower-case hex without colons; empty when it is not
// a SHA-256 fingerprint.
QString normalFingerprint(const QString &text);
// Hex with colons, as the message shows it.
QString shownFingerprint(const QString &normal);

class DavClient : public QObject
{
    Q_OBJECT
public:
    explicit DavClient(const DavSettings &settings, QObject *parent = nullptr);
    ~DavClient() override;

    // Sends the request and waits for its answer in an event loop of its own
    // (a window stays responsive and may cancel); redirects are followed with
    // the same method and body (at most a few).
    DavAnswer send(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
                   const QList<QPair<QByteArray, QByteArray>> &headers = {});

    // Stops the request under way and every later one.
    void cancel();
    bool cancelled() const { return m_cancelled; }

    // Requests sent so far (redirects counted).
    int requestCount() const { return m_requests; }

private:
    DavAnswer sendOnce(const QByteArray &method, const QUrl &url, const QByteArray &body,
                       const QList<QPair<QByteArray, QByteArray>> &headers);

    DavSettings m_settings;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_current;
    bool m_cancelled = false;
    int m_requests = 0;
    // Where the user name and password go: the scheme, host and port of the
    // first request, and over https another host it leads to; plain http to
    // another place gets none of them.
    QUrl m_origin;
};

} // namespace karteko
