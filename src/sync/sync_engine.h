// Keeps a group in step with an address book on a contacts server: finds the
// book (discovery, or a new one), and runs the two-way sync through the
// address book object and the program's one checked save. Requests go one at
// a time; progress is told as it goes and `cancel` stops at the next request.
#pragma once

#include "storage/address_record.h"
#include "sync/dav_client.h"
#include "sync/sync_state.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace karteko {

class AddressBook;

struct SyncCounts
{
    int received = 0;
    int sent = 0;
    int deletedHere = 0;
    int deletedThere = 0;
    int conflicts = 0;
};

struct SyncResult
{
    enum class Outcome { Done, Failed, TooManyDeletions, Cancelled };
    Outcome outcome = Outcome::Failed;
    QString message; // why it failed, one sentence
    SyncCounts counts;
    bool ok() const { return outcome == Outcome::Done; }
};

// The book a link is made with.
struct FoundBook
{
    QUrl url; // empty when none was found or made (`message` says why)
    QString message;
    QString cardVersion = QStringLiteral("4.0");
    bool syncCollection = false;
};

class SyncEngine : public QObject
{
    Q_OBJECT
public:
    // `dataFolder` is the working folder the book reads.
    SyncEngine(AddressBook &book, const QString &dataFolder, DavClient &client, QObject *parent = nullptr);

    // The account's book named `bookName` (display name or last path
    // segment); without a name the URL's own book when it is one, else a new
    // book named `newBookName`.
    FoundBook findBook(const QUrl &url, const QString &bookName, const QString &newBookName);

    // One sync of the linked group: a first sync when its state is missing
    // or damaged (nothing is deleted on either side then). Without
    // `confirmDeletions` a sync that would delete more than half of the
    // linked contacts (and at least 10) on either side changes nothing.
    // Conflicts the user has answered (decideConflict) are settled.
    SyncResult sync(const SyncLink &link, bool confirmDeletions);

    // How many cards went past at most per batched request.
    static constexpr int BatchSize = 100;

    // The user's words for a failed request.
    static QString failureText(const DavAnswer &answer);

public slots:
    void cancel();

signals:
    // `done` of `total` cards fetched or sent in the current step.
    void progress(qint64 done, qint64 total);

private:
    SyncResult syncOnce(const SyncLink &link, bool confirmDeletions, bool &again);

    AddressBook &m_book;
    QString m_dataFolder;
    DavClient &m_client;
};

} // namespace karteko
