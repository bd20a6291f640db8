// The sync's pieces without a server: an entry written back into a phone's
// card, the multistatus answers as servers write them, which addresses may
// be talked to, fingerprints, and the state's file.
#include "book/address_book.h"
#include "storage/disk.h"
#include "support/test_fixture.h"
#include "sync/card_rule.h"
#include "sync/dav_client.h"
#include "sync/dav_xml.h"
#include "sync/edit_journal.h"
#include "sync/entry_pairing.h"
#include "sync/sync_engine.h"
#include "sync/sync_state.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace karteko;

// The data tables carry these two types as column values, which QTest stores through the metatype
// system; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(karteko::AddressRecord)
Q_DECLARE_METATYPE(karteko::Edits)

namespace {

// Fills the record from its first line on and leaves the others as a new record has them. The
// index is not checked, so the caller must give no more values than the record has lines.
AddressRecord lines(std::initializer_list<QString> values)
{
    AddressRecord record;
    int i = 0;
    for (const QString &value : values)
        record.lines[size_t(i++)] = value;
    return record;
}

// Lets the cards below be written with a plain \n. The text must not hold \r\n already, or it
// would become \r\r\n; an escaped \\n inside a card is a backslash and a letter, and stays as it
// is.
QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// A server on loopback that answers each request with the next canned
// answer (none: it stays silent) and keeps what it was sent.
class CannedServer : public QObject
{
public:
    // Listens on a port the system picks, which url() reads back. The server lives on the test's
    // own thread, so it can answer only while the client's blocking send() runs an event loop.
    explicit CannedServer(QList<QByteArray> answers) : m_answers(std::move(answers))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }
    // The path must begin with a slash, since it is put right after the port.
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    QList<QByteArray> requests; // each whole, head and body

private:
    // Cuts whole requests out of the bytes that have arrived; a part of one stays in m_pending
    // until the rest comes. The connections share that one buffer, so requests must come one after
    // the other, not side by side.
    void read(QTcpSocket *socket)
    {
        m_pending += socket->readAll();
        for (;;) {
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Stays 0 when there is no Content-Length line, and the request then ends at its blank
            // line.
            qsizetype length = 0;
            // Splitting at \n leaves a \r at the end of each line, which trimmed() removes. The
            // header's name with its colon is 15 characters, so "Content-Length: 42\r" gives 42.
            for (const QByteArray &line : m_pending.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's \r\n\r\n: with `end` at 100 and a body of 42 bytes, the
            // request is whole once 146 bytes are there.
            if (m_pending.size() < end + 4 + length)
                return;
            requests.append(m_pending.left(end + 4 + length));
            m_pending.remove(0, end + 4 + length);
            // An empty list is how the timeout and cancel tests keep a request waiting.
            if (!m_answers.isEmpty())
                socket->write(m_answers.takeFirst());
        }
    }

    QTcpServer m_server;
    QList<QByteArray> m_answers;
    QByteArray m_pending;
};

// Content-Length is counted from the body, so the client knows where the answer ends while the
// connection stays open. Each line in `headers` must bring its own \r\n, because the blank line
// that ends the head follows directly.
QByteArray answer(const char *status, const QByteArray &headers = {}, const QByteArray &body = {})
{
    return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
           headers + "\r\n" + body;
}

} // namespace

// QTest runs the private slots in turn; a slot whose name ends in _data fills the table for its
// namesake, which then runs once for each row. The tests that keep sync state on disk set
// XDG_STATE_HOME to a temporary folder first, before anything is saved.
class TestSyncCore : public QObject
{
    Q_OBJECT
private slots:
    void writeBack_data();
    void writeBack();
    void newCardHasOneUid();
    void multistatus_data();
    void multistatus();
    void refusesDeclarations_data();
    void refusesDeclarations();
    void serverAddresses_data();
    void serverAddresses();
    void fingerprints();
    void stateRoundTripAndDamage();
    void pairing_data();
    void pairing();
    void journalOfTheBooksEdits();
    void redirectsKeepTheMethodAndBody();
    void aSilentServerTimesOut();
    void cancelStopsTheRequest();
    void plainHttpElsewhereIsNeverConnected();
    void aRedirectOverPlainHttpElsewhereGetsNoPassword();
    void theEngineTellsItsProgressAndStopsWhenCancelled();
};

// A row holds a card, the entry as it is now, and the texts that the merged card must and must not
// contain. The \\n inside a value is vCard's own escape for a line break, not the end of a card's
// line.
void TestSyncCore::writeBack_data()
{
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<AddressRecord>("entry");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("gone");

    // Only the street changed, so the town and the postal code must stay in their fields of ADR,
    // while the label is written anew with both lines. The old street may be left in neither
    // place.
    QTest::newRow("4.0 label and street")
        << crlf("BEGIN:VCARD\nVERSION:4.0\nUID:u1\nFN:Kiss Ádám\nADR;TYPE=home;LABEL=\"Fő u. 1\\n3300 "
                "Eger\":;;Fő u. 1;Eger;;3300;\nTEL:+36 1\nEND:VCARD\n")
        << lines({"Kiss Ádám", "Fő u. 2", "3300 Eger"})
        << QStringList{"UID:u1", "TEL:+36 1", "TYPE=home", ";Eger;;3300;", "LABEL=\"Fő u. 2\\n3300 Eger\""}
        << QStringList{"Fő u. 1"};
    // The entry stands for the home address, and the separate LABEL of the same type must change
    // with it. The work address and its label stay, and so does N, because the name is the same.
    QTest::newRow("3.0 LABEL of the address's type")
        << crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Kiss Ádám\nN:Kiss;Ádám;;;\nADR;TYPE=work:;;Gyár 9;;;;\n"
                "ADR;TYPE=home,pref:;;Fő u. 1;;;;\nLABEL;TYPE=home:Fő u. 1\nLABEL;TYPE=work:Gyár 9\nEND:VCARD\n")
        << lines({"Kiss Ádám", "Fő u. 5"})
        << QStringList{"ADR;TYPE=work:;;Gyár 9;;;;", "LABEL;TYPE=work:Gyár 9", "LABEL;TYPE=home:Fő u. 5",
                       "N:Kiss;Ádám;;;"}
        << QStringList{"Fő u. 1"};
    // The second address is the preferred one, so it takes the new street although another comes
    // first. The prefix item2 ties it to its X-ABLABEL line and must survive the rewriting.
    QTest::newRow("the preferred address, property groups kept")
        << crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Nagy Éva\nitem1.ADR:;;Első 1;;;;\nitem2.ADR;TYPE=pref:;;Másik "
                "2;;;;\nitem2.X-ABLABEL:nyaraló\nEND:VCARD\n")
        << lines({"Nagy Éva", "Másik 3"})
        << QStringList{"item1.ADR:;;Első 1;;;;", "item2.ADR;TYPE=pref:;;Másik 3;;;;", "item2.X-ABLABEL:nyaraló"}
        << QStringList{"Másik 2"};
    // The entry's second line is the organisation here, not a street. ORG must keep its unit,
    // Raktár, which the entry does not show, and ";;Acme" would appear if the organisation had
    // slipped into the address.
    QTest::newRow("the organisation before a work address")
        << crlf("BEGIN:VCARD\nVERSION:4.0\nFN:Tóth Béla\nORG:Acme Kft.;Raktár\nADR;TYPE=work:;;Gyár u. "
                "1;;;;\nEND:VCARD\n")
        << lines({"Tóth Béla", "Acme Kft.", "Gyár u. 2"}) << QStringList{"ORG:Acme Kft.;Raktár", ":;;Gyár u. 2;;;;"}
        << QStringList{"Gyár u. 1", ";;Acme"};
    // The texts to be gone are the bare property names, so neither an emptied ADR line nor a
    // leftover LABEL passes.
    QTest::newRow("no address any more")
        << crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Szabó Éva\nADR:;;Petőfi 3;Szeged;;;\nLABEL:Petőfi 3\nTEL:+36 "
                "2\nEND:VCARD\n")
        << lines({"Szabó Éva"}) << QStringList{"TEL:+36 2", "FN:Szabó Éva"} << QStringList{"ADR", "LABEL"};
    // With no address fields to fit the lines into, both go into the street field, joined by an
    // escaped line break; "6720 Szeged" is not split into code and town.
    QTest::newRow("an address where there was none")
        << crlf("BEGIN:VCARD\nVERSION:4.0\nFN:Szabó Éva\nEMAIL:eva@example.org\nEND:VCARD\n")
        << lines({"Szabó Éva", "Petőfi 3", "6720 Szeged"})
        << QStringList{"EMAIL:eva@example.org", "ADR;LABEL=\"Petőfi 3\\n6720 Szeged\":;;Petőfi 3\\n6720 Szeged;;;;"}
        << QStringList{};
    // The changed name goes whole into the first field of N, with no attempt to split it into
    // family and given name. The address line must come through as it was.
    QTest::newRow("a new name, the address untouched")
        << crlf("BEGIN:VCARD\nVERSION:3.0\nFN:Kovács P.\nN:Kovács;P.;;;\nADR;TYPE=home:;;Fő 1;Pécs;;;\nEND:VCARD\n")
        << lines({"Kovács Péter", "Fő 1", "Pécs"})
        << QStringList{"FN:Kovács Péter", "N:Kovács Péter;;;;", "ADR;TYPE=home:;;Fő 1;Pécs;;;"}
        << QStringList{"Kovács P."};
    // The new name is written as plain UTF-8, so the encoding and charset parameters must go
    // together with the old value; left in place, they would have the name decoded wrongly. The
    // bare HOME of version 2.1 stays.
    QTest::newRow("quoted-printable of another program")
        << crlf("BEGIN:VCARD\nVERSION:2.1\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Kov=C3=A1cs\nADR;HOME:;;Fő "
                "1;;;;\nEND:VCARD\n")
        << lines({"Kovács Ödön", "Fő 1"}) << QStringList{"FN:Kovács Ödön", "ADR;HOME:;;Fő 1;;;;"}
        << QStringList{"QUOTED-PRINTABLE", "=C3"};
}

// Checks the merged card twice: as text, for what must stay and go, and by reading it again, which
// catches a card that looks right but would import as another entry.
void TestSyncCore::writeBack()
{
    QFETCH(QByteArray, card);
    QFETCH(AddressRecord, entry);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, gone);
    const std::optional<AddressRecord> before = cardLines(card);
    // A failed QVERIFY leaves the test, so the optional is not read when it is empty.
    QVERIFY(before);
    // A long line may be folded, that is, broken by \r\n and a space, and a fold could split a
    // text that the loops below look for.
    const QByteArray merged = mergedCard(card, *before, entry);
    // Unfolded, for the look at its lines.
    const QString text = QString::fromUtf8(QByteArray(merged).replace("\r\n ", ""));
    for (const QString &k : kept)
        QVERIFY2(text.contains(k), qPrintable(k + QStringLiteral(" missing in\n") + text));
    for (const QString &g : gone)
        QVERIFY2(!text.contains(g), qPrintable(g + QStringLiteral(" still in\n") + text));
    // Read back by the import rule, the card gives the entry.
    const std::optional<AddressRecord> read = cardLines(merged);
    QVERIFY(read);
    QCOMPARE(read->lines, entry.lines);
}

void TestSyncCore::newCardHasOneUid()
{
    const QByteArray card = newCard(lines({"Kiss Ádám", "Fő u. 1"}), VCardVersion::V3, QStringLiteral("urn:uuid:x"));
    // The line break belongs to the searched text, so only a property at the start of a line is
    // counted.
    QCOMPARE(card.count("\r\nUID:"), 1);
    QVERIFY(card.contains("\r\nUID:urn:uuid:x\r\n"));
    QVERIFY(card.startsWith("BEGIN:VCARD\r\nVERSION:3.0\r\n"));
    QCOMPARE(uidOfCard(card), QStringLiteral("urn:uuid:x"));
    QCOMPARE(cardLines(card)->lines, lines({"Kiss Ádám", "Fő u. 1"}).lines);
    QVERIFY(randomCardUid().startsWith(QStringLiteral("urn:uuid:")));
    // "urn:uuid:" is 9 characters and a UUID without braces 36: 32 digits and 4 hyphens.
    QCOMPARE(randomCardUid().size(), 9 + 36);
}

// Each row is an answer with a single response. A status of 0 is expected where the response has
// none of its own; the status inside a propstat only decides whether the property counts.
void TestSyncCore::multistatus_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("etag");
    QTest::addColumn<QString>("token");

    // The href is expected decoded, "a%20b.vcf" as "a b.vcf", while the quotes are part of the
    // etag and stay. The propstat's status comes after the etag, so the etag can be judged only
    // once the propstat has been read to its end.
    QTest::newRow("Radicale's prefixes, status after prop")
        << QByteArray("<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\"><response><href>/anna/b/a%20b.vcf</href>"
                      "<propstat><prop><getetag>\"e1\"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat>"
                      "</response><sync-token>http://radicale.org/ns/sync/x</sync-token></multistatus>")
        << "/anna/b/a b.vcf" << 0 << "\"e1\""
        << "http://radicale.org/ns/sync/x";
    // An absolute href is cut down to its path, and %C3%A9 is the UTF-8 form of é. The prefix is
    // the sender's choice; what counts is the namespace it is bound to.
    QTest::newRow("numbered prefixes, status first, absolute href")
        << QByteArray("<ns0:multistatus xmlns:ns0=\"DAV:\"><ns0:response><ns0:href>http://127.0.0.1:8/u/%C3%A9.vcf"
                      "</ns0:href><ns0:propstat><ns0:status>HTTP/1.1 200 OK</ns0:status><ns0:prop><ns0:getetag>"
                      "\"e2\"</ns0:getetag></ns0:prop></ns0:propstat></ns0:response></ns0:multistatus>")
        << QString::fromUtf8("/u/é.vcf") << 0 << "\"e2\""
        << "";
    // The status stands directly under the response, so it speaks of the resource itself: the card
    // is no longer there.
    QTest::newRow("a deleted member")
        << QByteArray("<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/u/gone.vcf</d:href><d:status>HTTP/1.1 "
                      "404 Not Found</d:status></d:response><d:sync-token>t2</d:sync-token></d:multistatus>")
        << "/u/gone.vcf" << 404 << ""
        << "t2";
    // Here the 404 belongs to the propstat: the resource exists and only the property is lacking.
    // So the status stays 0, and the etag must be dropped although its text is there.
    QTest::newRow("a property the server does not have")
        << QByteArray("<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/u/</d:href><d:propstat><d:prop>"
                      "<d:getetag>\"not-this\"</d:getetag></d:prop><d:status>HTTP/1.1 404 Not Found</d:status>"
                      "</d:propstat></d:response></d:multistatus>")
        << "/u/" << 0 << ""
        << "";
}

void TestSyncCore::multistatus()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, etag);
    QFETCH(QString, token);
    const std::optional<Multistatus> ms = readMultistatus(xml, QUrl(QStringLiteral("http://127.0.0.1:8/u/")));
    QVERIFY(ms);
    QCOMPARE(ms->resources.size(), 1);
    QCOMPARE(ms->resources[0].path, path);
    QCOMPARE(ms->resources[0].status, status);
    QCOMPARE(ms->resources[0].etag, etag);
    QCOMPARE(ms->syncToken, token);
}

// These answers must give no result at all, which a caller can tell from a valid answer that lists
// nothing.
void TestSyncCore::refusesDeclarations_data()
{
    QTest::addColumn<QByteArray>("xml");
    // A document that declares an entity is refused whole, not read with the entity left out.
    QTest::newRow("external entity") << QByteArray(
        "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<multistatus xmlns=\"DAV:\"><response><href>&x;</href></response></multistatus>");
    // Well-formed, as a login page may be, so only a look at the root element tells it from a real
    // answer.
    QTest::newRow("another root") << QByteArray("<html><body>Login</body></html>");
    // Breaks off after an href has begun, so whatever was read before the error must be thrown
    // away.
    QTest::newRow("cut short") << QByteArray("<multistatus xmlns=\"DAV:\"><response><href>/a</hr");
    QTest::newRow("not XML") << QByteArray("Internal Server Error");
}

void TestSyncCore::refusesDeclarations()
{
    QFETCH(QByteArray, xml);
    QVERIFY(!readMultistatus(xml, QUrl(QStringLiteral("http://127.0.0.1/"))));
}

// The rule under test: https may go to any host, plain http only to this machine.
void TestSyncCore::serverAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https anywhere") << "https://dav.example.org/" << true;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:5232/" << true;
    QTest::newRow("http to 127.8.9.10") << "http://127.8.9.10/" << true;
    QTest::newRow("http to ::1") << "http://[::1]:5232/" << true;
    // Host names do not depend on upper or lower case.
    QTest::newRow("http to localhost") << "http://LocalHost/" << true;
    QTest::newRow("http elsewhere") << "http://dav.example.org/" << false;
    QTest::newRow("http to a LAN address") << "http://192.168.1.2/" << false;
    // This is a host name, not an address; comparing only the beginning of the text would let it
    // through.
    QTest::newRow("http to a name that starts like loopback") << "http://127.0.0.1.example.org/" << false;
    QTest::newRow("http to localhost's lookalike") << "http://localhost.example.org/" << false;
    // The host would do, but the scheme counts as well.
    QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
}

void TestSyncCore::serverAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(allowedServerUrl(QUrl(url)), allowed);
}

// The normal form is 64 lower-case hex digits without colons, and anything that cannot be brought
// to it gives an empty string. The refused inputs are 62 digits, one pair short, and 64 characters
// that are not hex digits.
void TestSyncCore::fingerprints()
{
    const QString hex = QStringLiteral("ab").repeated(32);
    QCOMPARE(normalFingerprint(QStringLiteral("AB:").repeated(31) + QStringLiteral("AB")), hex);
    QCOMPARE(normalFingerprint(hex.toUpper()), hex);
    QCOMPARE(normalFingerprint(QStringLiteral("ab").repeated(31)), QString());
    QCOMPARE(normalFingerprint(QStringLiteral("zz").repeated(32)), QString());
    // The shown form goes the other way: upper-case pairs with colons between them.
    QCOMPARE(shownFingerprint(hex).left(6), QStringLiteral("AB:AB:"));
}

// Saves a link and its state, reads them back, records a user's choice, and then shows which
// states must not be accepted: another book's and a damaged one.
void TestSyncCore::stateRoundTripAndDamage()
{
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    Disk disk;
    const QString folder = dir.filePath(QStringLiteral("data"));
    SyncLink link;
    link.groupFile = QStringLiteral("addr0000.dat");
    link.bookUrl = QStringLiteral("http://127.0.0.1:1/anna/b/");
    QVERIFY(saveLinks(disk, folder, {link}));
    QCOMPARE(loadLinks(folder).size(), 1);
    SyncState state;
    state.token = QStringLiteral("t");
    LinkedCard card;
    card.href = QStringLiteral("/anna/b/x.vcf");
    card.etag = QStringLiteral("\"e\"");
    card.card = "BEGIN:VCARD\r\nEND:VCARD\r\n";
    card.lines = lines({"Név", "Utca"});
    // A card in conflict carries the server's version as well, and that must come back from the
    // file too.
    card.conflict = true;
    card.theirCard = "theirs";
    state.cards.append(card);
    QVERIFY(saveState(disk, folder, link, state));
    const std::optional<SyncState> read = loadState(folder, link);
    QVERIFY(read);
    QCOMPARE(read->cards.size(), 1);
    QCOMPARE(read->cards[0].lines, card.lines);
    QCOMPARE(read->cards[0].theirCard, QByteArray("theirs"));
    // The user's answer to a conflict is kept for the next sync.
    QVERIFY(decideConflict(disk, folder, link, card.href, ConflictChoice::Both));
    QCOMPARE(loadState(folder, link)->cards[0].choice, ConflictChoice::Both);
    // An href the state does not hold gives false, so a caller learns that its choice was not
    // recorded.
    QVERIFY(!decideConflict(disk, folder, link, QStringLiteral("/anna/b/none.vcf"), ConflictChoice::Server));
    // Another book's state is none of this link's.
    SyncLink other = link;
    // The group file is the same, and the state's file is named after it, so only the book's
    // address can tell that this state belongs to another link.
    other.bookUrl = QStringLiteral("http://127.0.0.1:1/anna/c/");
    QVERIFY(!loadState(folder, other));
    // A damaged file is no state: the next sync is a first sync.
    const QString path = syncStateFolder(folder) + QStringLiteral("/addr0000.dat.state.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray bytes = file.readAll();
    // Half of the JSON is missing, so it is never closed and cannot be parsed.
    file.resize(bytes.size() / 2);
    file.close();
    QVERIFY(!loadState(folder, link));
    // The state holds whole cards, so its folder must be readable by its owner and not by other
    // users.
    QVERIFY(QFileInfo(syncStateFolder(folder)).permissions().testFlag(QFileDevice::ReadOwner));
    QVERIFY(!QFileInfo(syncStateFolder(folder)).permissions().testFlag(QFileDevice::ReadOther));
    qunsetenv("XDG_STATE_HOME");
}

void TestSyncCore::pairing_data()
{
    // One card linked with ("Kiss Ádám", "Fő u. 1") at the last sync.
    QTest::addColumn<QList<AddressRecord>>("records");
    // Pairs of old and new lines, in the order the edits were made.
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<bool>("changedThere"); // the server's card now gives ("Kiss Ádám", "Fő u. 3")
    // The index in `records` of the entry that the card must get, or -1 when none belongs to it.
    QTest::addColumn<int>("paired");
    const AddressRecord old = lines({"Kiss Ádám", "Fő u. 1"});
    const AddressRecord other = lines({"Nagy Éva", "Kert u. 2"});
    QTest::newRow("unchanged") << QList<AddressRecord>{other, old} << Edits{} << false << 1;
    // The namesake comes first, so taking the first entry with an equal name would give 0 instead
    // of 1.
    QTest::newRow("unchanged beats a namesake")
        << QList<AddressRecord>{lines({"Kiss Ádám", "Más u. 9"}), old} << Edits{} << false << 1;
    QTest::newRow("the same name") << QList<AddressRecord>{other, lines({"Kiss Ádám", "Fő u. 2"})} << Edits{} << false
                                   << 1;
    // The name is new but the street is the same, and that is enough to find the entry at 0.
    QTest::newRow("the same address") << QList<AddressRecord>{lines({"Kiss Ádám Dr.", "Fő u. 1"}), other} << Edits{}
                                      << false << 0;
    // Name and street both differ and no edit explains it; a similar spelling must not count as a
    // match.
    QTest::newRow("neither: deleted here")
        << QList<AddressRecord>{lines({"Kis Adam", "Fő u. 9"}), other} << Edits{} << false << -1;
    // The edited entry is the one from the row before, but now the edits lead to it: "Fő u. 1"
    // became "Fő u. 5" and then "Fő u. 9". Only following both steps reaches index 1.
    QTest::newRow("this program's edits, one after the other")
        << QList<AddressRecord>{other, lines({"Kis Adam", "Fő u. 9"})}
        << Edits{{old, lines({"Kis Ádám", "Fő u. 5"})},
                 {lines({"Kis Ádám", "Fő u. 5"}), lines({"Kis Adam", "Fő u. 9"})}}
        << false << 1;
    // Both entries have the card's name and neither has its old lines, so the server's new street
    // decides for index 0.
    QTest::newRow("the server's new lines here already")
        << QList<AddressRecord>{lines({"Kiss Ádám", "Fő u. 3"}), lines({"Kiss Ádám", "Fő u. 2"})} << Edits{} << true
        << 0;
}

void TestSyncCore::pairing()
{
    QFETCH(QList<AddressRecord>, records);
    QFETCH(Edits, edits);
    QFETCH(bool, changedThere);
    QFETCH(int, paired);
    LinkedCard card;
    card.href = QStringLiteral("/b/1.vcf");
    card.lines = lines({"Kiss Ádám", "Fő u. 1"});
    // Runs parallel to the cards, one place for the one card; an empty place means the server's
    // card has not changed.
    QList<std::optional<AddressRecord>> theirs(1);
    if (changedThere)
        theirs[0] = lines({"Kiss Ádám", "Fő u. 3"});
    EntryPairer pairer(records);
    const QList<int> entryOf = pairCards(pairer, {card}, theirs, edits);
    QCOMPARE(entryOf.value(0), paired);
    // A paired entry must be marked as taken, or a second card could be given the same one.
    if (paired >= 0)
        QVERIFY(pairer.taken(paired));
}

// The journal listens to the book and records changed entries of a linked group, as pairs of old
// and new lines. The unlinked change comes first, to show that the link is what switches the
// recording on.
void TestSyncCore::journalOfTheBooksEdits()
{
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    test::WorkFolder work;
    Disk disk;
    AddressBook book(disk);
    book.open();
    QCOMPARE(book.addEntry(lines({"Kiss Ádám", "Fő u. 1"})), SaveOutcome::Saved);
    const QString folder = work.path();
    EditJournal journal(book, folder);
    // Not linked: nothing recorded.
    QCOMPARE(book.modifyEntry(0, lines({"Kiss Ádám", "Fő u. 2"})), SaveOutcome::Saved);
    QVERIFY(loadEdits(folder, QStringLiteral("addr0000.dat")).isEmpty());
    SyncLink link;
    link.groupFile = QStringLiteral("addr0000.dat");
    link.bookUrl = QStringLiteral("http://127.0.0.1:1/b/");
    QVERIFY(saveLinks(disk, folder, {link}));
    // An added entry is not an edit: the count below is 1, for the change that follows.
    QCOMPARE(book.addEntry(lines({"Nagy Éva", "Kert u. 2"})), SaveOutcome::Saved);
    // The name and the address changed at once; the entry moves in name order.
    QCOMPARE(book.modifyEntry(0, lines({"Tóth Ádám", "Fő u. 9"})), SaveOutcome::Saved);
    // Tóth sorts after Nagy, so the changed entry moved from index 0 to 1. A pair of lines still
    // identifies it, where a stored index would now point to Nagy Éva.
    const Edits edits = loadEdits(folder, QStringLiteral("addr0000.dat"));
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits[0].first, lines({"Kiss Ádám", "Fő u. 2"}));
    QCOMPARE(edits[0].second, lines({"Tóth Ádám", "Fő u. 9"}));
    // Index 0 is Nagy Éva after that move. This edit is made after `edits` was loaded, so clearing
    // `edits` must leave it.
    QCOMPARE(book.modifyEntry(0, lines({"Nagy Éva", "Kert u. 3"})), SaveOutcome::Saved);
    QCOMPARE(loadEdits(folder, QStringLiteral("addr0000.dat")).size(), 2);
    // A sync takes what it saw; what came later stays.
    clearEdits(disk, folder, QStringLiteral("addr0000.dat"), edits);
    const Edits left = loadEdits(folder, QStringLiteral("addr0000.dat"));
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].second, lines({"Nagy Éva", "Kert u. 3"}));
    // Nothing of the journal is in the data folder.
    QCOMPARE(work.entries(), QStringList{QStringLiteral("addr0000.dat")});
    qunsetenv("XDG_STATE_HOME");
}

// A redirect followed as a GET, or without its body, would lose the question that was asked, so
// the second request is checked as the server received it.
void TestSyncCore::redirectsKeepTheMethodAndBody()
{
    // Location is only a path, so it leads back to this server, and the second request gets the
    // second answer.
    CannedServer server({answer("301 Moved Permanently", "Location: /anna/\r\n"),
                         answer("207 Multi-Status", "Content-Type: application/xml\r\n",
                                "<multistatus xmlns=\"DAV:\"><response><href>/anna/</href></response></multistatus>")});
    DavClient client(DavSettings{});
    const QByteArray body = propfindBody({QStringLiteral("current-user-principal")}, {});
    const DavAnswer got =
        client.send("PROPFIND", server.url(QStringLiteral("/.well-known/carddav")), body, {{"Depth", "0"}});
    QCOMPARE(got.status, 207);
    // The address that finally answered, not the one first asked.
    QCOMPARE(got.url.path(), QStringLiteral("/anna/"));
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(server.requests[1].startsWith("PROPFIND /anna/ HTTP/1.1\r\n"));
    QVERIFY(server.requests[1].endsWith(body));
    QVERIFY(server.requests[1].contains("Depth: 0"));
    // With an Expect header a client may hold its body back until the server sends an interim
    // answer, which this one does not do.
    QVERIFY(!server.requests[1].toLower().contains("expect:"));
}

void TestSyncCore::aSilentServerTimesOut()
{
    CannedServer server({});
    DavSettings settings;
    settings.transferTimeoutMs = 300;
    DavClient client(settings);
    QElapsedTimer timer;
    timer.start();
    const DavAnswer got = client.send("PROPFIND", server.url(QStringLiteral("/")));
    QCOMPARE(got.failure, DavAnswer::Failure::Network);
    // The limit set is 300 ms; the ten seconds only leave room for a slow machine.
    QVERIFY(timer.elapsed() < 10'000);
}

void TestSyncCore::cancelStopsTheRequest()
{
    CannedServer server({});
    DavClient client(DavSettings{});
    // The timer fires inside send(), whose event loop runs while it waits. The 100 ms let the
    // request reach the server first, which the count at the end relies on.
    QTimer::singleShot(100, &client, &DavClient::cancel);
    const DavAnswer got = client.send("REPORT", server.url(QStringLiteral("/b/")));
    QCOMPARE(got.failure, DavAnswer::Failure::Cancelled);
    // And every request after it.
    QCOMPARE(client.send("GET", server.url(QStringLiteral("/b/x.vcf"))).failure, DavAnswer::Failure::Cancelled);
    // The GET never arrived: a cancel holds for the client from then on, not just for the request
    // it interrupted.
    QCOMPARE(server.requests.size(), 1);
}

void TestSyncCore::plainHttpElsewhereIsNeverConnected()
{
    DavClient client(DavSettings{});
    // The address is from a range reserved for documentation. Refused rather than Network, with a
    // count of 0, shows that it was turned down before anything was sent.
    const DavAnswer got = client.send("PROPFIND", QUrl(QStringLiteral("http://192.0.2.1/")));
    QCOMPARE(got.failure, DavAnswer::Failure::Refused);
    QCOMPARE(client.requestCount(), 0);
}

void TestSyncCore::aRedirectOverPlainHttpElsewhereGetsNoPassword()
{
    // Plain http to another place than the first request's gets no password.
    CannedServer elsewhere(
        {answer("207 Multi-Status", "Content-Type: application/xml\r\n", "<multistatus xmlns=\"DAV:\"/>")});
    // Made second, because its answer needs the port that `elsewhere` has been given. The two
    // servers differ only in their ports, and that already makes them different places.
    CannedServer first(
        {answer("302 Found", "Location: " + elsewhere.url(QStringLiteral("/dav/")).toEncoded() + "\r\n")});
    DavSettings settings;
    settings.user = QStringLiteral("anna");
    settings.password = QStringLiteral("secret");
    DavClient client(settings);
    QCOMPARE(client.send("PROPFIND", first.url(QStringLiteral("/"))).status, 207);
    QCOMPARE(first.requests.size(), 1);
    // The login goes out with the very first request, without waiting for the server to ask for
    // it.
    QVERIFY(first.requests[0].contains("Authorization: Basic"));
    QCOMPARE(elsewhere.requests.size(), 1);
    QVERIFY(!elsewhere.requests[0].contains("Authorization"));
    // Looks for the encoded login itself too, in case it travels under another header.
    QVERIFY(!elsewhere.requests[0].contains(QByteArray("anna:secret").toBase64()));
}

void TestSyncCore::theEngineTellsItsProgressAndStopsWhenCancelled()
{
    // A book of 150 cards whose cards never come: the window's Cancel ends the wait.
    QByteArray listing = "<multistatus xmlns=\"DAV:\">";
    for (int i = 0; i < 150; ++i)
        listing += "<response><href>/b/" + QByteArray::number(i) +
                   ".vcf</href><propstat><prop><getetag>\"e\"</getetag></prop><status>HTTP/1.1 200 OK</status>"
                   "</propstat></response>";
    listing += "<sync-token>t1</sync-token></multistatus>";
    // Only the listing has an answer, so the request for the cards waits until the cancel.
    CannedServer server({answer("207 Multi-Status", "Content-Type: application/xml\r\n", listing)});
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    test::WorkFolder work;
    // Written without the program's own writer, so the comparison at the end starts from known
    // bytes.
    work.write(QStringLiteral("addr0000.dat"), test::storedBytes(test::entry({"Kiss Ádám", "Fő u. 1"})));
    Disk disk;
    AddressBook book(disk);
    book.open();
    DavClient client(DavSettings{});
    SyncEngine engine(book, work.path(), client);
    QList<QPair<qint64, qint64>> told;
    // The cancel comes from a timer, not from within the signal, so that the engine has gone on to
    // ask for the cards by then.
    connect(&engine, &SyncEngine::progress, &engine, [&](qint64 done, qint64 total) {
        told.append({done, total});
        QTimer::singleShot(50, &engine, &SyncEngine::cancel);
    });
    SyncLink link;
    link.groupFile = QStringLiteral("addr0000.dat");
    link.bookUrl = server.url(QStringLiteral("/b/")).toString();
    link.syncCollection = true;
    // A cancelled sync must leave the group's file as it was, byte for byte.
    const QByteArray before = work.read(QStringLiteral("addr0000.dat"));
    const SyncResult result = engine.sync(link, false);
    QCOMPARE(result.outcome, SyncResult::Outcome::Cancelled);
    QVERIFY(!told.isEmpty());
    // The first report comes before any card has arrived, with the total taken from the listing.
    QCOMPARE(told.first(), (QPair<qint64, qint64>{0, 150}));
    QCOMPARE(server.requests.size(), 2); // the listing, the first batch of cards
    QVERIFY(server.requests[1].contains("addressbook-multiget"));
    QCOMPARE(work.read(QStringLiteral("addr0000.dat")), before);
    qunsetenv("XDG_STATE_HOME");
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the declaration.
KARTEKO_CORE_TEST_MAIN(TestSyncCore)
#include "tst_sync_core.moc"
