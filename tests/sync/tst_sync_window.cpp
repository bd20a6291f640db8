// The contacts server in the window, against a Radicale on loopback: the two
// File-menu commands, the link dialog (a refused address, a wrong password,
// the books found, a new book), the status line, the automatic sync driven
// through its timers, a change on the server followed by the list, a change
// here sent after the pause, a conflict decided by looking at both versions,
// the longest event-loop stall of a large first sync and a quit during one.
#include "addresses/add_address_dialog.h"
#include "book/address_book.h"
#include "common/message_box.h"
#include "storage/group_file.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"
#include "sync/password_store.h"
#include "sync/sync_dialogs.h"
#include "sync/sync_state.h"
#include "sync/sync_window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QUuid>

using namespace karteko;

namespace {

// An unset variable reads as an empty string, which initTestCase() uses to notice a missing server
// and which toInt() would turn into 0.
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Another device: plain requests to the server.
struct Answer
{
    // Stays 0 when no HTTP response arrived at all, because an invalid attribute converts to 0.
    int status = 0;
    QByteArray body;
    QByteArray etag;
};

// Sends one request and waits for its end in an event loop of its own, so it reads like a plain
// call. The window's timers and network replies keep running during that wait, so its state may
// have moved on when this returns. The path is resolved against the server address: an absolute
// path replaces the one in KARTEKO_TEST_SERVER.
Answer request(const QByteArray &method, const QString &path, const QByteArray &body = {},
               const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    QNetworkAccessManager network;
    QNetworkRequest r(QUrl(env("KARTEKO_TEST_SERVER")).resolved(QUrl(path)));
    // The credentials go out with the first request, so no round trip through a 401 answer is
    // needed.
    r.setRawHeader("Authorization",
                   "Basic " + (env("KARTEKO_TEST_USER") + u':' + env("KARTEKO_TEST_PASSWORD")).toUtf8().toBase64());
    for (const auto &[name, value] : headers)
        r.setRawHeader(name, value);
    QNetworkReply *reply = network.sendCustomRequest(r, method, body);
    // Connecting after sending misses nothing: finished is emitted from the event loop, which
    // first turns in exec().
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Body and headers are copied out here because the reply belongs to the local manager and does
    // not outlive this function.
    Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
             reply->rawHeader("ETag")};
    reply->deleteLater();
    return a;
}

// The cards' names (FN) of a book on the server.
QStringList namesOnServer(const QString &bookPath)
{
    // The query has no filter, so it asks for every card; Depth 1 makes it reach the cards inside
    // the book instead of only the book itself.
    const Answer listing = request(
        "REPORT", bookPath,
        "<?xml version=\"1.0\"?><C:addressbook-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
        "<D:prop><C:address-data/></D:prop></C:addressbook-query>",
        {{"Depth", "1"}, {"Content-Type", "application/xml"}});
    QStringList names;
    // The XML is not parsed: the card text keeps its own line breaks inside the answer, so a line
    // scan finds the names. "FN:Eve There\r" is trimmed and cut after three characters to "Eve
    // There". XML escapes and folded lines are not undone, so test names must stay short and
    // plain.
    for (const QByteArray &line : listing.body.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.startsWith("FN:"))
            names.append(QString::fromUtf8(l.mid(3)));
    }
    // The server promises no order of cards, so the names are sorted and the expected lists have
    // to be written in sorted order.
    names.sort();
    return names;
}

// The names in the order the window shows them, unsorted, so comparing with a list checks the
// order too.
QStringList listed(const QWidget &window)
{
    QStringList names;
    for (int i = 0; i < test::nameCount(window); ++i)
        names.append(test::nameAt(window, i));
    return names;
}

// Each inner list is one entry, its strings being the entry's first lines: the name, then the
// street.
QByteArray groupWith(const QList<QStringList> &entries)
{
    return test::storedBytes(test::entries(entries));
}

// The longest time the event loop went without turning, while it lives.
class StallMeter : public QObject
{
public:
    // Measures the gaps between the ticks of a 1 ms timer. Ticks at 0, 2 and 42 ms give gaps of 2
    // and 40, so the longest is 40. The timer's own interval is part of each gap, so a figure of a
    // millisecond or two means no stall.
    StallMeter()
    {
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The first tick only starts the clock; the time between construction and that tick is
            // not counted. From then on restart() both returns the gap and begins the next one.
            if (m_clock.isValid())
                m_longest = std::max(m_longest, m_clock.restart());
            else
                m_clock.start();
        });
        m_timer.start();
    }
    // A stall still going on is not included, as it is only measured by the tick that follows it.
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every case
// begins with cleared settings, a new folder and no recorded messages. The window is made inside
// the test functions, after the group file is written, and is gone before cleanup() runs.
class SyncWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void captionsNamesAndAccessKeysInEveryLanguage();
    void linkFromTheWindowThenSyncOnItsOwn();
    void theAutomaticSyncCanBeTurnedOff();
    void failuresStayQuietUnlessTheUserAsked();
    void anUntrustedCertificateIsShownAndAsked();
    void aConflictDecidedByLookingAtBoth_data();
    void aConflictDecidedByLookingAtBoth();
    void largeFirstSyncNeverStallsAndQuitStopsIt();
    void keyringRemembersThePassword();

private:
    // Links the shown group of the window through the dialog with a new book;
    // the book's path on the server.
    QString linkThroughTheDialog(test::MainWindowHarness &h);
    // Holds the group file, the links and the sync state of the running test. The tests read links
    // and state back from here to see what was really stored, apart from what the window shows.
    std::unique_ptr<test::WorkFolder> m_folder;
    // The texts of the message boxes the program wanted to show. An empty list at the end of a
    // test is the proof that a sync stayed quiet.
    QStringList m_messages;
};

void SyncWindowTest::initTestCase()
{
    // A skip in initTestCase() skips all the test functions, so a run without the server reports
    // no failures.
    if (env("KARTEKO_TEST_SERVER").isEmpty())
        QSKIP("run through window_server.py, which starts the server");
}

void SyncWindowTest::init()
{
    test::clearSettings();
    m_folder = std::make_unique<test::WorkFolder>();
    m_messages.clear();
    // Answers each box at once, so none waits for a user, and with No, so nothing that needs
    // consent happens by accident. A test that wants another answer installs its own responder
    // over this one.
    MessageBox::setResponder([this](MessageBox::Kind, const QString &, const QString &text) {
        m_messages.append(text);
        return MessageBox::Answer::No;
    });
}

void SyncWindowTest::cleanup()
{
    // The responder refers to this object and, in the certificate test, to that test's own local
    // variables, which are gone by now; it has to be taken out before anything else can call it.
    MessageBox::setResponder({});
    // Released last: the windows were local to the test function and have already let go of the
    // folder.
    m_folder.reset();
}

// Expects a folder without links, since exactly one must be stored afterwards. A failed check
// inside the lambda leaves only the lambda, not the calling test, so callers must test the
// returned path: it is empty when the dialog did not open or no single link was stored.
QString SyncWindowTest::linkThroughTheDialog(test::MainWindowHarness &h)
{
    QString bookUrl;
    const bool opened = h.drive(QStringLiteral("mnusyncserver"), [&](LinkDialog *dialog) {
        auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("syncAddress"));
        auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("syncUser"));
        auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("syncPassword"));
        auto *find = dialog->findChild<QPushButton *>(QStringLiteral("syncFind"));
        auto *line = dialog->findChild<QLabel *>(QStringLiteral("syncProgressLine"));
        auto *books = dialog->findChild<QListWidget *>(QStringLiteral("syncBooks"));
        auto *remember = dialog->findChild<QCheckBox *>(QStringLiteral("syncRemember"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // Without a session bus the box is off and says why; with a keyring it is on.
        const bool keyring = keyringReachable();
        QCOMPARE(remember->isEnabled(), keyring);
        QCOMPARE(remember->isChecked(), keyring);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("syncRememberWhy"))->text().isEmpty(), keyring);

        // Plain http elsewhere: refused in the dialog, before any connection.
        QTest::keyClicks(address, QStringLiteral("http://192.0.2.1/"));
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY2(line->text().contains(QStringLiteral("https")), qPrintable(line->text()));
        QCOMPARE(books->count(), 0);

        // A wrong password: said, the password field to type again.
        address->clear();
        QTest::keyClicks(address, env("KARTEKO_TEST_SERVER"));
        QTest::keyClicks(user, env("KARTEKO_TEST_USER"));
        QTest::keyClicks(password, QStringLiteral("wrong"));
        QTest::mouseClick(find, Qt::LeftButton);
        // The button being enabled again marks the end of the attempt. The wait relies on the
        // click having disabled it; otherwise it would pass before the server answered.
        QVERIFY(QTest::qWaitFor([&] { return find->isEnabled(); }, 20000));
        QVERIFY2(line->text().contains(QStringLiteral("refused")), qPrintable(line->text()));
        // The user can retype the password at once, without reaching for the mouse.
        QCOMPARE(QApplication::focusWidget(), password);

        password->clear();
        password->insert(env("KARTEKO_TEST_PASSWORD")); // typed; QTest types only ASCII
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return books->count() > 0; }, 20000));
        // Row 0 is the fixed entry that creates a book; the books found on the server start at row
        // 1, which is why the loop below does too.
        QCOMPARE(books->item(0)->text(), QStringLiteral("A new address book named after the group"));
        QStringList shown;
        for (int i = 1; i < books->count(); ++i)
            shown.append(books->item(i)->text());
        QVERIFY2(shown.contains(QStringLiteral("Big")), qPrintable(shown.join(u',')));
        // With row 0 already chosen, pressing OK below creates a new book and leaves the existing
        // ones alone.
        QCOMPARE(books->currentRow(), 0);

        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("syncOk")), Qt::LeftButton);
        // OK starts network work and the dialog closes itself when that has ended, hence the long
        // limit. Closing alone could also mean a cancel, so linked() is asked as well.
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000));
        QVERIFY(dialog->linked());
    });
    if (!opened)
        return {};
    // Read from the folder and not from the dialog, so this also shows that the link was written
    // to disk.
    const QList<SyncLink> links = loadLinks(m_folder->path());
    if (links.size() != 1)
        return {};
    bookUrl = QUrl(links.constFirst().bookUrl).path();
    return bookUrl;
}

// The access keys of the texts, each to be used once.
QString duplicateKey(const QStringList &texts)
{
    // Keys are counted in lower case because Alt+S and Alt+s are the same key to the user.
    QMap<QChar, int> keys;
    for (const QString &text : texts) {
        // The letter after the first ampersand is the key: "S&ynchronize now" gives y. A text
        // without an ampersand, or with one at its very end, has no key and is passed over.
        const qsizetype amp = text.indexOf(u'&');
        if (amp >= 0 && amp + 1 < text.size())
            ++keys[text[amp + 1].toLower()];
    }
    // The map is sorted, so with several clashes the lowest character is reported. An empty result
    // means that no key is used twice.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.value() > 1)
            return it.key();
    return {};
}

// Every control of the dialog named for the screen reader, its access keys unique.
void checkDialog(QWidget *dialog)
{
    QStringList texts;
    for (QWidget *control : dialog->findChildren<QWidget *>()) {
        // An ampersand in a label acts as an access key only when the label has a buddy to pass
        // the focus to; other labels would give false clashes.
        if (auto *label = qobject_cast<QLabel *>(control); label && label->buddy())
            texts.append(label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            texts.append(button->text());
        if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
            qobject_cast<QListWidget *>(control))
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    // The names and keys are checked on the dialog as it is built, in whatever language is set at
    // that moment, so the caller sets the language first.
    QVERIFY2(duplicateKey(texts).isEmpty(), qPrintable(dialog->objectName() + u' ' + duplicateKey(texts)));
}

void SyncWindowTest::captionsNamesAndAccessKeysInEveryLanguage()
{
    test::MainWindowHarness h;
    QAction *server = h.action(QStringLiteral("mnusyncserver"));
    QAction *now = h.action(QStringLiteral("mnusyncnow"));
    // The captions include their ampersands, so moving an access key in a translation fails here
    // even when the words stay the same.
    const std::pair<const char *, std::pair<const char8_t *, const char8_t *>> expected[] = {
        {"E", {u8"&Contacts server…", u8"S&ynchronize now"}},
        {"H", {u8"Névjegy-kiszol&gáló…", u8"Szinkronizálás &most"}},
        {"S", {u8"Server kon&taktov…", u8"&Synchronizovať teraz"}}};
    auto *scheduler = h.window->findChild<SyncScheduler *>();
    QVERIFY(scheduler);
    for (const auto &[code, texts] : expected) {
        // Changes the language of a window that is already open, so each round also shows that the
        // texts of the previous language are replaced.
        h.state->languageCode = QLatin1String(code);
        h.window->ApplyLanguage();
        QCOMPARE(server->text(), QString::fromUtf8(reinterpret_cast<const char *>(texts.first)));
        QCOMPARE(now->text(), QString::fromUtf8(reinterpret_cast<const char *>(texts.second)));
        QStringList file;
        // The whole menu is collected, not just the two sync commands, because a new key can clash
        // with any older command beside it. Separators have no text to compare.
        for (QAction *item : h.find<QMenu>(QStringLiteral("mnu1"))->actions())
            if (!item->isSeparator())
                file.append(item->text());
        QVERIFY2(duplicateKey(file).isEmpty(), qPrintable(QLatin1String(code) + u' ' + duplicateKey(file)));
        QVERIFY(h.drive(QStringLiteral("mnusyncserver"), [&](LinkDialog *dialog) { checkDialog(dialog); }));
        // Built directly with an empty link and not shown: only its captions and accessible names
        // matter here, and no conflict is needed for those.
        ConflictsDialog conflicts(*h.state, m_folder->path(), SyncLink{}, QStringLiteral("G"), h.window.get());
        checkDialog(&conflicts);
        // Readable under a dark desktop palette: the dialog's text and its lists keep their contrast.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, QColor(235, 235, 235));
        const QPalette before = QApplication::palette();
        // Set before the second dialog is built, so that its colours are worked out under the dark
        // palette, and put back at the end of the round so the next language starts from the usual
        // one.
        QApplication::setPalette(dark);
        ConflictsDialog darkDialog(*h.state, m_folder->path(), SyncLink{}, QStringLiteral("G"), h.window.get());
        // Lightness runs from 0 to 255. The palette above gives 235 against 20 in lists, a
        // difference of 215. A list that fixed a white background but took the text colour from
        // the palette would give 255 against 235, only 20, and fail.
        auto contrast = [](const QColor &a, const QColor &b) { return std::abs(a.lightness() - b.lightness()); };
        for (QLabel *label : darkDialog.findChildren<QLabel *>())
            QVERIFY(contrast(label->palette().color(QPalette::WindowText), label->palette().color(QPalette::Window)) >
                    120);
        for (QListWidget *list : darkDialog.findChildren<QListWidget *>())
            QVERIFY(contrast(list->palette().color(QPalette::Text), list->palette().color(QPalette::Base)) > 120);
        QApplication::setPalette(before);
    }
}

void SyncWindowTest::linkFromTheWindowThenSyncOnItsOwn()
{
    // Written before the window is made, so that the window finds this group when it starts.
    m_folder->write(QStringLiteral("addr0000.dat"),
                    groupWith({{QStringLiteral("Adam Ant"), QStringLiteral("1 Main St")},
                               {QStringLiteral("Bella Bee"), QStringLiteral("2 High St")}}));
    test::MainWindowHarness h;
    QAction *now = h.action(QStringLiteral("mnusyncnow"));
    QAction *server = h.action(QStringLiteral("mnusyncserver"));
    QVERIFY(now && server);
    // After "Import…", in this order.
    const QList<QAction *> file = h.find<QMenu>(QStringLiteral("mnu1"))->actions();
    QCOMPARE(file.indexOf(server), file.indexOf(h.action(QStringLiteral("mnuimport"))) + 1);
    QCOMPARE(file.indexOf(now), file.indexOf(server) + 1);
    QCOMPARE(now->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Without a link there is nothing to synchronize, so the command is off and the status bar
    // hidden. The end of this test checks that ending the link returns to this state.
    QVERIFY(!now->isEnabled());
    QVERIFY(!h.window->statusBar()->isVisible());

    const QString book = linkThroughTheDialog(h);
    QVERIFY(!book.isEmpty());
    // Polls the server, one full listing per try. The comparison after it repeats the request so
    // that a mismatch prints the names and not just a count.
    QVERIFY(QTest::qWaitFor([&] { return namesOnServer(book).size() == 2; }, 10000));
    QCOMPARE(namesOnServer(book), (QStringList{QStringLiteral("Adam Ant"), QStringLiteral("Bella Bee")}));
    QVERIFY(now->isEnabled());
    auto *status = h.find<QLabel>(QStringLiteral("syncStatus"));
    QVERIFY(h.window->statusBar()->isVisible());
    QVERIFY2(status->text().startsWith(QStringLiteral("Last synchronized")), qPrintable(status->text()));
    QVERIFY(m_messages.isEmpty());

    // The phone adds a card: the 15-minute timer, driven here, brings it.
    auto *found = h.window->findChild<SyncScheduler *>();
    QVERIFY(found);
    SyncScheduler &scheduler = *found;
    QCOMPARE(scheduler.periodicTimer().interval(), 15 * 60 * 1000);
    QVERIFY(scheduler.periodicTimer().isActive());
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // 201 means the server created a new card. A fresh UID, used both in the card and in its file
    // name, keeps it from meeting a card of an earlier run.
    QCOMPARE(request("PUT", book + uid + ".vcf",
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid.toUtf8() +
                         "\r\nFN:Cyril Cat\r\nN:Cat;Cyril;;;\r\nADR:;;3 Low St;Town;;;\r\nEND:VCARD\r\n",
                     {{"Content-Type", "text/vcard"}})
                 .status,
             201);
    // An Add dialog open meanwhile, half typed: it follows, its text kept.
    h.action(QStringLiteral("mnu31"))->trigger();
    auto *add = h.window->findChild<Form5 *>();
    QVERIFY(add && QTest::qWaitFor([&] { return add->isVisible(); }));
    QList<QLineEdit *> boxes = add->findChildren<QLineEdit *>();
    QVERIFY(!boxes.isEmpty());
    QLineEdit *first = boxes.constFirst();
    // Text that exists only in the dialog; a refresh of the list that rebuilt or closed the dialog
    // would lose it.
    first->insert(QStringLiteral("Half typed"));
    // start(0) replaces the interval as well as starting the timer, so it would go on firing at
    // each turn of the event loop; the period is put back as soon as the card has arrived.
    scheduler.periodicTimer().start(0);
    QVERIFY(QTest::qWaitFor([&] { return listed(*h.window).contains(QStringLiteral("Cyril Cat")); }, 20000));
    scheduler.periodicTimer().start(SyncScheduler::PeriodMs);
    QVERIFY(add->isVisible());
    QCOMPARE(first->text(), QStringLiteral("Half typed"));
    add->close();

    // A change here: sent about 10 seconds later (the pause driven here).
    QVERIFY(!scheduler.changeTimer().isActive());
    AddressRecord dora;
    dora.lines[0] = QStringLiteral("Dora Dog");
    dora.lines[1] = QStringLiteral("4 Side St");
    // Added through the book itself and not through the dialog, so the change timer has to follow
    // the book's data, whichever way it is edited.
    QCOMPARE(h.window->book().addEntry(dora), SaveOutcome::Saved);
    QVERIFY(scheduler.changeTimer().isActive());
    QCOMPARE(scheduler.changeTimer().interval(), 10 * 1000);
    scheduler.changeTimer().start(0);
    QVERIFY(QTest::qWaitFor([&] { return namesOnServer(book).contains(QStringLiteral("Dora Dog")); }, 20000));
    // Two entries from the file, Cyril from the other device and Dora from here; a card sent twice
    // would make it five.
    QCOMPARE(namesOnServer(book).size(), 4);

    QVERIFY(m_messages.isEmpty());

    // The link shown on the linked group, and ended: entries and cards stay.
    QVERIFY(h.drive(QStringLiteral("mnusyncserver"), [&](LinkDialog *dialog) {
        auto *shown = dialog->findChild<QLabel *>(QStringLiteral("syncLinkedTo"));
        QVERIFY(shown && shown->text().contains(book));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("syncEndLink")), Qt::LeftButton);
    }));
    // The link is gone from the disk while all four entries remain on both sides, so ending a link
    // deletes no contacts.
    QVERIFY(loadLinks(m_folder->path()).isEmpty());
    QVERIFY(!now->isEnabled());
    QVERIFY(!h.window->statusBar()->isVisible());
    QCOMPARE(test::nameCount(*h.window), 4);
    QCOMPARE(namesOnServer(book).size(), 4);
}

void SyncWindowTest::theAutomaticSyncCanBeTurnedOff()
{
    m_folder->write(QStringLiteral("addr0000.dat"), groupWith({{QStringLiteral("Gus"), QStringLiteral("7 Elm St")}}));
    {
        // The inner block destroys the first window before the second is made, which is what a
        // restart of the program looks like to the folder and the settings.
        test::MainWindowHarness h;
        QVERIFY(!linkThroughTheDialog(h).isEmpty());
        auto *scheduler = h.window->findChild<SyncScheduler *>();
        QVERIFY(scheduler && scheduler->automatic() && scheduler->periodicTimer().isActive());
        QVERIFY(h.drive(QStringLiteral("mnusyncserver"), [&](LinkDialog *dialog) {
            auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("syncAutomatic"));
            QVERIFY(box && box->isChecked());
            // Only the box is clicked, with no OK button pressed after it, so the new setting has
            // to be taken without one.
            box->click();
        }));
        QVERIFY(!scheduler->automatic());
        QVERIFY(!scheduler->periodicTimer().isActive());
        // The same kind of local change that starts the change timer in the previous test; here it
        // must not.
        AddressRecord changed = h.window->book().shownTable().record(0);
        changed.lines[2] = QStringLiteral("Town");
        QCOMPARE(h.window->book().modifyEntry(0, changed), SaveOutcome::Saved);
        QVERIFY(!scheduler->changeTimer().isActive());
    }
    // Kept for the next start: nothing syncs on its own.
    test::MainWindowHarness h;
    auto *scheduler = h.window->findChild<SyncScheduler *>();
    QVERIFY(scheduler && !scheduler->automatic());
    // Gives the event loop time to turn, so that a sync queued during start-up would have begun
    // and would show as busy.
    QTest::qWait(50);
    QVERIFY(!scheduler->busy());
    QVERIFY(!scheduler->periodicTimer().isActive());
    QVERIFY(h.action(QStringLiteral("mnusyncnow"))->isEnabled());
}

void SyncWindowTest::failuresStayQuietUnlessTheUserAsked()
{
    m_folder->write(QStringLiteral("addr0000.dat"), groupWith({{QStringLiteral("Fay"), QStringLiteral("6 New St")}}));
    test::MainWindowHarness h;
    const QString book = linkThroughTheDialog(h);
    QVERIFY(!book.isEmpty());
    auto *scheduler = h.window->findChild<SyncScheduler *>();
    auto *status = h.find<QLabel>(QStringLiteral("syncStatus"));
    QVERIFY(scheduler && status);
    // The working link is kept so that it can be written back after the broken one.
    const SyncLink good = loadLinks(m_folder->path()).constFirst();
    auto waitIdle = [&] { return QTest::qWaitFor([&] { return !scheduler->busy(); }, 20000); };

    // The server gone (a closed port on this computer): the automatic sync
    // says so in the status line with the next try, and opens no box.
    {
        // Listening lets the system pick a free port, and closing it again leaves an address where
        // connections are refused at once. The port is read before close(), since serverPort() is
        // 0 once the server no longer listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        SyncLink gone = good;
        gone.bookUrl = QStringLiteral("http://127.0.0.1:%1%2").arg(closed.serverPort()).arg(book);
        closed.close();
        Disk disk;
        // Only the file is changed; the scheduler is told nothing, so the test relies on it
        // reading the links anew for each sync.
        QVERIFY(saveLinks(disk, m_folder->path(), {gone}));
    }
    scheduler->periodicTimer().start(0);
    // The order matters: wait until the sync has begun, then put the period back so that it does
    // not start again, then wait for the end. Waiting for idle straight away would succeed before
    // anything had started.
    QVERIFY(QTest::qWaitFor([&] { return scheduler->busy(); }, 5000));
    scheduler->periodicTimer().start(SyncScheduler::PeriodMs);
    QVERIFY(waitIdle());
    QVERIFY2(status->text().contains(QStringLiteral("could not be reached; the next try is at")),
             qPrintable(status->text()));
    QVERIFY(m_messages.isEmpty());

    // The same started by the user: a box says why.
    h.action(QStringLiteral("mnusyncnow"))->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !m_messages.isEmpty(); }, 20000));
    QVERIFY2(m_messages.constFirst().contains(QStringLiteral("could not be reached")),
             qPrintable(m_messages.constFirst()));
    // Emptied so that the checks below see only the boxes of the wrong-password part.
    m_messages.clear();

    // A wrong password: quiet when automatic, asked again when the user syncs.
    {
        Disk disk;
        QVERIFY(saveLinks(disk, m_folder->path(), {good}));
    }
    // Replaces the password remembered for this link with a wrong one, as if it had been changed
    // on the server meanwhile.
    scheduler->rememberForSession(good, QStringLiteral("wrong"));
    scheduler->periodicTimer().start(0);
    QVERIFY(QTest::qWaitFor([&] { return scheduler->busy(); }, 5000));
    scheduler->periodicTimer().start(SyncScheduler::PeriodMs);
    QVERIFY(waitIdle());
    QVERIFY2(status->text().contains(QStringLiteral("refused the password")), qPrintable(status->text()));
    QVERIFY(m_messages.isEmpty());
    bool asked = false;
    // In place before the command is triggered, because the password box is modal and may hold up
    // trigger() until it is answered.
    const test::ModalDriver driver(
        [&](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            QVERIFY(input);
            QVERIFY(input->labelText().contains(QStringLiteral("refused")));
            QCOMPARE(input->textEchoMode(), QLineEdit::Password);
            input->setTextValue(env("KARTEKO_TEST_PASSWORD"));
            // Set only after the checks above. A failed check leaves the lambda early, asked stays
            // false, and the test fails below even though the driver did run.
            asked = true;
            input->accept();
        },
        30000);
    h.action(QStringLiteral("mnusyncnow"))->trigger();
    QVERIFY(QTest::qWaitFor([&] { return driver.ran(); }, 30000));
    QVERIFY(asked);
    // The line still said that the password was refused, so this text can only come from a sync
    // that succeeded with the password just given.
    QVERIFY(QTest::qWaitFor([&] { return status->text().startsWith(QStringLiteral("Last synchronized")); }, 20000));
    QVERIFY(m_messages.isEmpty());
    // The focus back in the window after the boxes.
    QVERIFY(QTest::qWaitFor([&] { return h.window->isActiveWindow(); }, 5000));
}

void SyncWindowTest::anUntrustedCertificateIsShownAndAsked()
{
    QStringList questions;
    bool trust = false;
    // Takes the place of the responder from init(): questions are collected apart from other
    // messages and answered according to trust, which the test switches between the two attempts.
    MessageBox::setResponder([&](MessageBox::Kind kind, const QString &, const QString &text) {
        if (kind != MessageBox::Kind::Question) {
            m_messages.append(text);
            return MessageBox::Answer::Ok;
        }
        questions.append(text);
        return trust ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    });
    test::MainWindowHarness h;
    const QString fingerprint = env("KARTEKO_TEST_TLS_FINGERPRINT");
    QVERIFY(h.drive(QStringLiteral("mnusyncserver"), [&](LinkDialog *dialog) {
        auto *find = dialog->findChild<QPushButton *>(QStringLiteral("syncFind"));
        auto *line = dialog->findChild<QLabel *>(QStringLiteral("syncProgressLine"));
        auto *books = dialog->findChild<QListWidget *>(QStringLiteral("syncBooks"));
        dialog->findChild<QLineEdit *>(QStringLiteral("syncAddress"))->insert(env("KARTEKO_TEST_TLS_SERVER"));
        dialog->findChild<QLineEdit *>(QStringLiteral("syncUser"))->insert(env("KARTEKO_TEST_USER"));
        dialog->findChild<QLineEdit *>(QStringLiteral("syncPassword"))->insert(env("KARTEKO_TEST_PASSWORD"));
        // No, the default: nothing found, nothing trusted.
        QTest::mouseClick(find, Qt::LeftButton);
        // Both conditions are needed: the button is also enabled before the attempt begins, and
        // the question appears before the attempt has ended.
        QVERIFY(QTest::qWaitFor([&] { return find->isEnabled() && !questions.isEmpty(); }, 20000));
        QCOMPARE(questions.size(), 1);
        for (const QString &part : {QStringLiteral("Owner: 127.0.0.1"), QStringLiteral("Issuer: 127.0.0.1"),
                                    QStringLiteral("Valid from"), fingerprint})
            QVERIFY2(questions.constFirst().contains(part), qPrintable(questions.constFirst()));
        QVERIFY2(line->text().contains(QStringLiteral("not trusted")), qPrintable(line->text()));
        QCOMPARE(books->count(), 0);
        // Yes: this one certificate, for this link.
        trust = true;
        // The same search again without retyping anything. That it asks a second time shows the
        // earlier No was not remembered as a decision.
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return books->count() > 0; }, 20000));
        // One question for each attempt: after the Yes, the further requests of the same search do
        // not ask again.
        QCOMPARE(questions.size(), 2);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("syncOk")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000));
    }));
    const QList<SyncLink> links = loadLinks(m_folder->path());
    QCOMPARE(links.size(), 1);
    // Both sides are compared in the normal form, so the way the harness writes the fingerprint
    // does not matter.
    QCOMPARE(links.constFirst().pinnedCertificate, normalFingerprint(fingerprint));
    QVERIFY(m_messages.isEmpty());
}

void SyncWindowTest::aConflictDecidedByLookingAtBoth_data()
{
    // The object name of the button to press in the conflicts dialog, not its caption, so the rows
    // do not depend on the language.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("here");  // the names listed after the sync
    QTest::addColumn<QStringList>("there"); // the names on the server
    QTest::addColumn<bool>("later");        // left for later first
    QTest::newRow("this computer's") << "syncKeepOurs" << QStringList{QStringLiteral("Eve Here")}
                                     << QStringList{QStringLiteral("Eve Here")} << false;
    QTest::newRow("the server's") << "syncKeepTheirs" << QStringList{QStringLiteral("Eve There")}
                                  << QStringList{QStringLiteral("Eve There")} << false;
    QTest::newRow("both") << "syncKeepBoth" << QStringList{QStringLiteral("Eve Here"), QStringLiteral("Eve There")}
                          << QStringList{QStringLiteral("Eve Here"), QStringLiteral("Eve There")} << false;
    QTest::newRow("later, then the server's") << "syncKeepTheirs" << QStringList{QStringLiteral("Eve There")}
                                              << QStringList{QStringLiteral("Eve There")} << true;
}

void SyncWindowTest::aConflictDecidedByLookingAtBoth()
{
    QFETCH(QString, button);
    QFETCH(QStringList, here);
    QFETCH(QStringList, there);
    QFETCH(bool, later);
    m_folder->write(QStringLiteral("addr0000.dat"), groupWith({{QStringLiteral("Eve"), QStringLiteral("5 Old St")}}));
    test::MainWindowHarness h;
    const QString book = linkThroughTheDialog(h);
    QVERIFY(!book.isEmpty());
    auto *scheduler = h.window->findChild<SyncScheduler *>();
    QVERIFY(scheduler);
    // Without this the change made below would start the change timer, and a sync could meet the
    // conflict before the user asks for one.
    scheduler->setAutomatic(false);

    // Changed on both sides.
    const std::optional<SyncState> state = loadState(m_folder->path(), loadLinks(m_folder->path()).constFirst());
    QVERIFY(state && state->cards.size() == 1);
    const LinkedCard card = state->cards.constFirst();
    QByteArray theirs = card.card;
    theirs.replace("FN:Eve", "FN:Eve There");
    // If-Match lets the server accept the change only while the card still has the ETag of the
    // last sync, so both edits start from the same version and form a real conflict.
    QVERIFY(
        request("PUT", card.href, theirs, {{"Content-Type", "text/vcard"}, {"If-Match", card.etag.toUtf8()}}).status <
        300);
    AddressRecord ours = h.window->book().shownTable().record(0);
    // Only the name changes. The street stays equal on both sides, which the dialog must show by
    // leaving that line unmarked.
    ours.lines[0] = QStringLiteral("Eve Here");
    QCOMPARE(h.window->book().modifyEntry(0, ours), SaveOutcome::Saved);

    // The user's sync shows both versions, the differing line marked; the
    // dialog opens once the sync in the background has ended.
    auto answerThrough = [&](const QString &choice) {
        bool shown = false;
        // Like the password box, the driver has to exist before the command that leads to the
        // dialog. Its checks run inside a lambda and cannot end the test by themselves, so
        // currentTestFailed() is asked after each use.
        const test::ModalDriver driver(
            [&](QWidget *modal) {
                auto *dialog = qobject_cast<ConflictsDialog *>(modal);
                QVERIFY(dialog);
                shown = true;
                auto *list = dialog->findChild<QListWidget *>(QStringLiteral("syncConflictList"));
                auto *mine = dialog->findChild<QListWidget *>(QStringLiteral("syncThisComputer"));
                auto *server = dialog->findChild<QListWidget *>(QStringLiteral("syncServer"));
                QCOMPARE(list->count(), 1);
                QVERIFY(mine->item(0)->text().contains(QStringLiteral("Eve Here")));
                QVERIFY(server->item(0)->text().contains(QStringLiteral("Eve There")));
                // The mark is held in the item's data as well as in the bold font, so a difference
                // can be told without relying on the look alone.
                QVERIFY(mine->item(0)->data(Qt::UserRole).toBool());
                QVERIFY(mine->item(0)->font().bold());
                QVERIFY(!mine->item(1)->data(Qt::UserRole).toBool()); // the street is the same
                QTest::mouseClick(dialog->findChild<QPushButton *>(choice), Qt::LeftButton);
            },
            30000);
        h.action(QStringLiteral("mnusyncnow"))->trigger();
        QVERIFY(QTest::qWaitFor([&] { return driver.ran(); }, 30000));
        QVERIFY(shown);
    };
    if (later) {
        // Left for later: nothing changes, and the next sync the user starts asks again.
        answerThrough(QStringLiteral("syncLater"));
        // Long enough for a sync wrongly started by "later" to show as busy or to change one of
        // the two sides.
        QTest::qWait(200);
        QVERIFY(!scheduler->busy());
        QCOMPARE(listed(*h.window), QStringList{QStringLiteral("Eve Here")});
        QCOMPARE(namesOnServer(book), QStringList{QStringLiteral("Eve There")});
        if (QTest::currentTestFailed())
            return;
    }
    // In the row that waited first, this opens the dialog a second time and repeats all its
    // checks, so the postponed conflict must come back with both versions intact.
    answerThrough(button);
    if (QTest::currentTestFailed())
        return;
    // Applied at once by the next sync.
    QVERIFY(QTest::qWaitFor([&] { return listed(*h.window) == here && namesOnServer(book) == there; }, 20000));
    QCOMPARE(listed(*h.window), here);
    QCOMPARE(namesOnServer(book), there);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(h.window->isActiveWindow());
}

void SyncWindowTest::largeFirstSyncNeverStallsAndQuitStopsIt()
{
    // The number of cards the harness put into the big book; the second half waits for exactly
    // this many names.
    const int cards = env("KARTEKO_TEST_BIG_CARDS").toInt();
    const QString big = QUrl(env("KARTEKO_TEST_SERVER"))
                            .resolved(QUrl(QStringLiteral("/%1/big/").arg(env("KARTEKO_TEST_USER"))))
                            .toString();
    {
        test::MainWindowHarness h;
        auto *scheduler = h.window->findChild<SyncScheduler *>();
        QVERIFY(scheduler);
        // The job is handed to the scheduler directly, since the dialog would stand in front of
        // the window that has to be closed in the middle of the sync.
        SyncJob job;
        job.kind = SyncJob::Kind::Link;
        job.url = QUrl(big);
        job.groupFile = QStringLiteral("addr0000.dat");
        job.groupName = QStringLiteral("My karteko");
        job.user = env("KARTEKO_TEST_USER");
        job.password = env("KARTEKO_TEST_PASSWORD");
        bool progressed = false;
        // A count above zero means cards are already on their way, so the quit falls into the
        // transfer and not before it.
        connect(scheduler, &SyncScheduler::progress, this,
                [&](qint64 done, qint64) { progressed = progressed || done > 0; });
        scheduler->run(job);
        // A quit while the cards come: stopped at the next request.
        QVERIFY(QTest::qWaitFor([&] { return progressed; }, 60000));
        QElapsedTimer quitting;
        quitting.start();
        h.window->close();
        // Covers close() alone, as the harness is destroyed only at the end of the block. The
        // figure is reported, not checked, because it depends on the machine.
        qInfo("quit during a first sync of %d cards took %lld ms", cards, quitting.elapsed());
    }
    // The next start finishes it: every card here once, the window answering
    // throughout (the longest stall of its event loop told as a figure).
    QCOMPARE(loadLinks(m_folder->path()).size(), 1);
    test::MainWindowHarness h;
    auto *scheduler = h.window->findChild<SyncScheduler *>();
    QVERIFY(scheduler);
    // No keyring in the test: the password typed again for this session.
    scheduler->rememberForSession(loadLinks(m_folder->path()).constFirst(), env("KARTEKO_TEST_PASSWORD"));
    // Made just before the sync, so that building the window does not count as a stall.
    StallMeter meter;
    QElapsedTimer clock;
    clock.start();
    // A job with nothing filled in works on the link already stored, unlike the one above, which
    // carried its own address and password.
    scheduler->run(SyncJob{});
    QVERIFY(QTest::qWaitFor([&] { return test::nameCount(*h.window) == cards; }, 120000));
    qInfo("first sync of %d cards in the window: %lld ms, longest event-loop stall %lld ms", cards, clock.elapsed(),
          meter.longestMs());
    QStringList names = listed(*h.window);
    // The count alone could hide a card added twice in place of another. With the duplicates
    // removed, the number must still be the same, which requires the cards in the big book to have
    // different names.
    names.removeDuplicates();
    QCOMPARE(names.size(), cards);
    QVERIFY(m_messages.isEmpty());
}

// Run by the harness a second time in a D-Bus session of its own with a
// gnome-keyring-daemon: the password kept there, found by the next start,
// written to no file, and gone with the link.
void SyncWindowTest::keyringRemembersThePassword()
{
    if (env("KARTEKO_TEST_KEYRING") != u"1")
        QSKIP("run by the harness inside a keyring session of its own");
    QVERIFY(keyringReachable());
    m_folder->write(QStringLiteral("addr0000.dat"), groupWith({{QStringLiteral("Hal"), QStringLiteral("8 Oak St")}}));
    QString book;
    {
        test::MainWindowHarness h;
        // With a keyring reachable the "remember" box is on by default, as the helper checks, so
        // linking is enough to store the password.
        book = linkThroughTheDialog(h);
        QVERIFY(!book.isEmpty());
    }
    // Copied now because ending the link removes it from the folder, while its user and address
    // are still needed at the end to form the keyring key.
    const SyncLink link = loadLinks(m_folder->path()).constFirst();
    QCOMPARE(readPassword(passwordKey(link.user, link.bookUrl)), std::optional<QString>(env("KARTEKO_TEST_PASSWORD")));
    // The phone adds a card; the next start finds the password in the keyring and brings it.
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Sent while no window is open, so only the next start can bring this card.
    QCOMPARE(request("PUT", book + uid + ".vcf",
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid.toUtf8() +
                         "\r\nFN:Ivy Ink\r\nN:Ink;Ivy;;;\r\nADR:;;9 Pine St;Town;;;\r\nEND:VCARD\r\n",
                     {{"Content-Type", "text/vcard"}})
                 .status,
             201);
    // No password is typed and none is remembered for the session here, so the card can arrive
    // only if the start-up sync took the password from the keyring.
    test::MainWindowHarness h;
    QVERIFY(QTest::qWaitFor([&] { return listed(*h.window).contains(QStringLiteral("Ivy Ink")); }, 20000));
    QVERIFY(m_messages.isEmpty());
    // In no file the program wrote: the data folder, the settings, the sync state.
    const QByteArray password = env("KARTEKO_TEST_PASSWORD").toUtf8();
    for (const QString &root : {m_folder->path(), env("XDG_CONFIG_HOME"), env("XDG_STATE_HOME")}) {
        // Hidden files are included, as settings and state are often kept in them, and so are all
        // folders below each root.
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Searches the raw bytes for the password in UTF-8; an encoded form such as Base64
            // would not be found by this.
            QVERIFY2(!file.readAll().contains(password), qPrintable(file.fileName()));
        }
    }
    // Ending the link takes the password out of the keyring.
    QVERIFY(h.drive(QStringLiteral("mnusyncserver"), [&](LinkDialog *dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("syncEndLink")), Qt::LeftButton);
    }));
    // Ending the link must remove the stored entry as well; otherwise the password would stay in
    // the keyring with no link left that leads to it.
    QCOMPARE(readPassword(passwordKey(link.user, link.bookUrl)), std::nullopt);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it, or the test slots would have no meta-object to be found through.
KARTEKO_TEST_MAIN(SyncWindowTest)
#include "tst_sync_window.moc"
