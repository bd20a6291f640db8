/*
 * Shows the two windows of the sync: one links a group with an address book or ends its link, the
 * other settles contacts changed on both sides. The link dialog does no network work itself: it
 * hands jobs to the scheduler and goes on when the scheduler's finished signal brings the outcome,
 * with m_finding and m_linking telling which answer it waits for. Finding books must come before
 * linking, because the link is made from the chosen row of the list found. The conflicts dialog
 * reads the saved sync state and writes each choice back into it; the next sync carries the choice
 * out.
 */
#include "sync/sync_dialogs.h"

#include "common/accessible_names.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_look.h"
#include "common/message_box.h"
#include "storage/disk.h"
#include "sync/card_rule.h"
#include "sync/password_store.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QSslCertificate>

namespace karteko {
namespace {

// Must stay equal to the context written in the QT_TRANSLATE_NOOP calls. Those only mark a text
// for translation; the lookup at run time uses this string, and a difference would leave the
// captions untranslated.
const char *const Context = "karteko::SyncWindow";

QPushButton *namedButton(const QString &name)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. With this off, the button set as default explicitly answers Enter.
    button->setAutoDefault(false);
    return button;
}

QLabel *namedLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    return label;
}

} // namespace

QString SyncTexts::text(const char *source) const
{
    return captionText(m_state, Context, source);
}

// Shows the owner, issuer and dates of the first certificate in the PEM data, with the fingerprint
// as given by the caller. When the data holds no certificate, an empty one is used and its names
// appear as "-". The answer is only returned; keeping the fingerprint is up to the caller.
bool askTrustCertificate(QWidget *parent, const AppState &state, const QByteArray &pem, const QString &fingerprint)
{
    const SyncTexts t(state);
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem, QSsl::Pem);
    const QSslCertificate certificate = certificates.isEmpty() ? QSslCertificate() : certificates.constFirst();
    auto names = [](const QStringList &list) { return list.isEmpty() ? QStringLiteral("-") : list.join(u", "); };
    const QLocale locale;
    const QString text =
        t.text(
             QT_TRANSLATE_NOOP("karteko::SyncWindow",
                               "The server's certificate is not one the system trusts.\n\nOwner: %1\nIssuer: %2\nValid "
                               "from %3 to %4\nSHA-256 fingerprint: %5\n\nTrust this one certificate for this link?"))
            .arg(names(certificate.subjectInfo(QSslCertificate::CommonName)),
                 names(certificate.issuerInfo(QSslCertificate::CommonName)),
                 locale.toString(certificate.effectiveDate(), QLocale::ShortFormat),
                 locale.toString(certificate.expiryDate(), QLocale::ShortFormat), shownFingerprint(fingerprint));
    return MessageBox::askYesNo(parent, t.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Contacts server")), text);
}

// --- the link dialog ----------------------------------------------------

LinkDialog::LinkDialog(AppState &state, SyncScheduler &scheduler, const QString &groupFile, const QString &groupName,
                       QWidget *parent)
    : QDialog(parent), m_state(state), m_scheduler(scheduler), m_texts(state), m_groupFile(groupFile),
      m_groupName(groupName)
{
    setObjectName(QStringLiteral("frmsynclink"));
    applyDialogLook(this);
    setFixedDialogFrame(this);
    setWindowTitle(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Contacts server")) + QStringLiteral(" - ") +
                   groupName);
    // The layout is chosen once, when the dialog is made. The input fields and the Find and O.K.
    // buttons exist only in the unlinked form, which code shared by both must allow for.
    if (const std::optional<SyncLink> link = scheduler.linkOf(groupFile))
        buildLinked(*link);
    else
        buildUnlinked();
    // The signal also reports jobs that this dialog did not start, such as an automatic sync;
    // takeOutcome picks out its own.
    connect(&scheduler, &SyncScheduler::finished, this, &LinkDialog::takeOutcome);
}

void LinkDialog::buildLinked(const SyncLink &link)
{
    auto *layout = new QVBoxLayout(this);
    QLabel *shown = namedLabel(QStringLiteral("syncLinkedTo"));
    // Address and user name are data from outside; as plain text they cannot be taken for markup
    // by the label.
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    // Address and user are filled in by one call of arg with two values. In two calls, a percent
    // sign followed by digits in the address could be taken for a place to fill.
    shown->setText(
        link.user.isEmpty()
            ? m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "This group is linked with the address book %1."))
                  .arg(link.bookUrl)
            : m_texts
                  .text(
                      QT_TRANSLATE_NOOP("karteko::SyncWindow", "This group is linked with the address book %1 as %2."))
                  .arg(link.bookUrl, link.user));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lets the keyboard reach the text, so that it can be selected, copied and read out by a
    // screen reader.
    shown->setFocusPolicy(Qt::StrongFocus);
    shown->setAccessibleName(shown->text());
    layout->addWidget(shown);
    QLabel *stays = namedLabel(QStringLiteral("syncEndNote"));
    stays->setText(m_texts.text(QT_TRANSLATE_NOOP(
        "karteko::SyncWindow", "Ending the link keeps the entries here and the cards on the server.")));
    stays->setWordWrap(true);
    layout->addWidget(stays);
    layout->addWidget(automaticBox());
    auto *buttons = new QHBoxLayout;
    QPushButton *end = namedButton(QStringLiteral("syncEndLink"));
    end->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "&End the link")));
    end->setAccessibleName(withoutAccessKeys(end->text()));
    QPushButton *close = namedButton(QStringLiteral("syncClose"));
    close->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Clo&se")));
    close->setAccessibleName(withoutAccessKeys(close->text()));
    // Enter closes the window; ending the link takes a deliberate press of the other button.
    close->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(end);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A running job is cancelled before the link is taken away from under it. When the link cannot
    // be ended, the dialog stays open after the message, so the user can try again.
    connect(end, &QPushButton::clicked, this, [this] {
        if (m_scheduler.busy())
            m_scheduler.cancel();
        if (!m_scheduler.endLink(m_groupFile)) {
            MessageBox::error(
                this, m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Contacts server")),
                m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow",
                                               "The link cannot be ended: the sync state cannot be written.")));
            return;
        }
        accept();
    });
}

// Builds the form from top to bottom, with `row` as the next free grid row. At first just Find can
// be used: the list and O.K. wait until books have been found.
void LinkDialog::buildUnlinked()
{
    auto *grid = new QGridLayout(this);
    int row = 0;
    // Puts a caption in column 0 and its field across columns 1 and 2, then moves `row` on, which
    // is captured by reference. The label is tied to the field so that its access key leads there.
    auto field = [&](const QString &name, const char *caption, QLineEdit *edit) {
        QLabel *label = namedLabel(name + QStringLiteral("Label"));
        label->setText(m_texts.text(caption));
        edit->setObjectName(name);
        labelFor(label, edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
        ++row;
    };
    m_address = new QLineEdit;
    m_address->setPlaceholderText(QStringLiteral("https://"));
    m_address->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 48);
    field(QStringLiteral("syncAddress"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "Server &address:"), m_address);
    m_user = new QLineEdit;
    field(QStringLiteral("syncUser"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "&User name:"), m_user);
    m_password = new QLineEdit;
    m_password->setEchoMode(QLineEdit::Password);
    field(QStringLiteral("syncPassword"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "&Password:"), m_password);

    m_remember = new QCheckBox(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "&Remember the password")));
    m_remember->setObjectName(QStringLiteral("syncRemember"));
    m_remember->setAccessibleName(withoutAccessKeys(m_remember->text()));
    grid->addWidget(m_remember, row++, 1, 1, 2);
    m_rememberWhy = namedLabel(QStringLiteral("syncRememberWhy"));
    m_rememberWhy->setWordWrap(true);
    // Asked once, when the form is built. A box disabled here also counts as unchecked later,
    // since makeLink and takeOutcome look at isEnabled as well as isChecked.
    if (keyringReachable()) {
        m_remember->setChecked(true);
        m_rememberWhy->hide();
    } else {
        m_remember->setChecked(false);
        m_remember->setEnabled(false);
        m_rememberWhy->setText(m_texts.text(QT_TRANSLATE_NOOP(
            "karteko::SyncWindow", "No keyring can be reached: the password is kept for this session only.")));
        m_remember->setAccessibleDescription(m_rememberWhy->text());
    }
    grid->addWidget(m_rememberWhy, row++, 1, 1, 2);

    m_find = namedButton(QStringLiteral("syncFind"));
    m_find->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "&Find address books")));
    m_find->setAccessibleName(withoutAccessKeys(m_find->text()));
    m_find->setDefault(true);
    m_cancelFind = namedButton(QStringLiteral("syncCancelFind"));
    m_cancelFind->setText(cancelCaption(m_state));
    m_cancelFind->setAccessibleName(withoutAccessKeys(m_cancelFind->text()));
    m_cancelFind->setEnabled(false);
    grid->addWidget(m_find, row, 1);
    grid->addWidget(m_cancelFind, row++, 2);
    m_progressLine = namedLabel(QStringLiteral("syncProgressLine"));
    // This line also shows messages that come back from a search, so it must not interpret markup.
    m_progressLine->setTextFormat(Qt::PlainText);
    m_progressLine->setWordWrap(true);
    m_progressLine->setAccessibleName(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Progress")));
    grid->addWidget(m_progressLine, row++, 0, 1, 3);

    QLabel *booksLabel = namedLabel(QStringLiteral("syncBooksLabel"));
    booksLabel->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Address &books:")));
    m_bookList = new QListWidget;
    m_bookList->setObjectName(QStringLiteral("syncBooks"));
    m_bookList->setEnabled(false);
    labelFor(booksLabel, m_bookList);
    grid->addWidget(booksLabel, row, 0, Qt::AlignTop);
    grid->addWidget(m_bookList, row++, 1, 1, 2);
    grid->addWidget(automaticBox(), row++, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    m_ok = namedButton(QStringLiteral("syncOk"));
    m_ok->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "O.K.")));
    m_ok->setAccessibleName(m_ok->text());
    QPushButton *close = namedButton(QStringLiteral("syncClose"));
    close->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Clo&se")));
    close->setAccessibleName(withoutAccessKeys(close->text()));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(close);
    grid->addLayout(buttons, row, 0, 1, 3);

    connect(m_find, &QPushButton::clicked, this, &LinkDialog::findBooks);
    connect(m_cancelFind, &QPushButton::clicked, this, &LinkDialog::cancelFinding);
    connect(m_ok, &QPushButton::clicked, this, &LinkDialog::makeLink);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bookList, &QListWidget::currentRowChanged, this, &LinkDialog::updateButtons);
    // Books and a trusted certificate belong to the address they were found at, so typing another
    // address discards both. textEdited reports typing by the user only, not text set by the
    // program.
    connect(m_address, &QLineEdit::textEdited, this, [this] {
        m_books.clear();
        m_bookList->clear();
        m_pinned.clear();
        updateButtons();
    });
    updateButtons();
}

// Makes the box used by both forms of the dialog. A click takes effect at once, in the scheduler
// and in the settings, and is not undone by closing the dialog.
QCheckBox *LinkDialog::automaticBox()
{
    auto *box = new QCheckBox(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Synchronize &on its own")));
    box->setObjectName(QStringLiteral("syncAutomatic"));
    box->setAccessibleName(withoutAccessKeys(box->text()));
    box->setToolTip(m_texts.text(QT_TRANSLATE_NOOP(
        "karteko::SyncWindow", "At start, every 15 minutes and shortly after a change to a linked group.")));
    // Set before the signal is connected, so that showing the present value does not write it to
    // the settings.
    box->setChecked(m_scheduler.automatic());
    connect(box, &QCheckBox::toggled, this, [this](bool on) {
        m_scheduler.setAutomatic(on);
        m_state.settings.write(AutomaticSyncKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    return box;
}

// Derives the state of the buttons from m_finding, m_linking and the list. It has to be called
// after each change of these, as nothing else keeps the buttons in step.
void LinkDialog::updateButtons()
{
    if (!m_ok)
        return;
    m_find->setEnabled(!m_finding && !m_linking);
    m_cancelFind->setEnabled(m_finding);
    m_bookList->setEnabled(!m_finding && m_bookList->count() > 0);
    m_ok->setEnabled(!m_finding && !m_linking && m_bookList->currentRow() >= 0);
    // Enter follows the next sensible step: it searches until a book is selected, then makes the
    // link.
    m_ok->setDefault(m_ok->isEnabled());
    m_find->setDefault(!m_ok->isEnabled());
}

// Checks the address and starts the search for books. Also called again by takeOutcome after a
// certificate was trusted, with m_pinned then filled. Nothing is sent until both checks of the
// address have passed.
void LinkDialog::findBooks()
{
    QUrl url(m_address->text().trimmed(), QUrl::StrictMode);
    // An address typed without a scheme is tried as https, so "host/dav" becomes https with the
    // host "host" and the path "/dav". An empty field is left alone and fails the check below.
    if (url.scheme().isEmpty() && !m_address->text().trimmed().isEmpty())
        url = QUrl(QStringLiteral("https://") + m_address->text().trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")) {
        m_progressLine->setText(
            m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "This is not the address of a server (https://…).")));
        m_address->setFocus();
        return;
    }
    // Plain http leaves this computer never: refused before any connection.
    if (!allowedServerUrl(url)) {
        m_progressLine->setText(m_texts.text(QT_TRANSLATE_NOOP(
            "karteko::SyncWindow",
            "Plain http is used only to this computer (127.0.0.1, ::1, localhost): the password and the contacts "
            "would cross the network unprotected. Use an https address.")));
        m_address->setFocus();
        return;
    }
    // A name inside the address fills the user field only when that is empty; it does not
    // overwrite what the user typed.
    if (m_user->text().isEmpty() && !url.userName().isEmpty())
        m_user->setText(url.userName());
    // User name and password are sent as fields of the job, so they are removed from the address,
    // which is kept and shown later.
    url.setUserInfo(QString());
    // Kept for makeLink, which uses this address, not the one in the field, when a new book is
    // asked for.
    m_foundAt = url;
    SyncJob job;
    job.kind = SyncJob::Kind::FindBooks;
    job.userStarted = true;
    job.url = url;
    job.user = m_user->text();
    job.password = m_password->text();
    job.pinnedCertificate = m_pinned;
    // Set before the job starts, since takeOutcome ignores a search result while this is false.
    m_finding = true;
    m_bookList->clear();
    m_books.clear();
    m_progressLine->setText(
        m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Looking for the account's address books…")));
    updateButtons();
    // Works only after updateButtons has enabled the button, as a disabled widget cannot take the
    // focus.
    m_cancelFind->setFocus();
    m_scheduler.run(job);
}

void LinkDialog::cancelFinding()
{
    m_scheduler.cancel();
    // The outcome of the cancelled job may still arrive; with the flag cleared, takeOutcome passes
    // over it.
    m_finding = false;
    m_progressLine->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Stopped.")));
    updateButtons();
    m_find->setFocus();
}

// Goes on from the point where findBooks or makeLink left off. A result counts only if its kind
// matches the flag of the step under way; other results from the scheduler leave the dialog
// untouched. Branches that end with their own focus return early, and the rest share the end of
// the block.
void LinkDialog::takeOutcome(const SyncOutcome &outcome)
{
    if (outcome.job.kind == SyncJob::Kind::FindBooks && m_finding) {
        // Cleared first, so that the calls of updateButtons below allow a new search, and so that
        // findBooks can set it again.
        m_finding = false;
        if (outcome.cancelled) {
            m_progressLine->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Stopped.")));
        } else if (!outcome.certificate.isEmpty()) {
            m_progressLine->clear();
            updateButtons();
            if (askTrustCertificate(this, m_state, outcome.certificatePem, outcome.certificate)) {
                m_pinned = outcome.certificate;
                // The same search runs again with the certificate pinned. Returning at once
                // matters: the code at the end would take the focus from the cancel button and
                // give it to Find.
                findBooks();
                return;
            }
            m_progressLine->setText(
                m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "The server's certificate is not trusted.")));
        } else if (outcome.wrongPassword) {
            m_progressLine->setText(m_texts.text(
                QT_TRANSLATE_NOOP("karteko::SyncWindow", "The server refused the user name or password.")));
            updateButtons();
            m_password->setFocus();
            m_password->selectAll();
            return;
        } else if (!outcome.ok) {
            m_progressLine->setText(
                m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "No address books were found: %1"))
                    .arg(outcome.message));
        } else {
            m_books = outcome.books;
            // This entry takes row 0 and shifts the books by one: book k stands in row k + 1, and
            // makeLink counts on that.
            auto *fresh = new QListWidgetItem(
                m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "A new address book named after the group")));
            m_bookList->addItem(fresh);
            for (const AccountBook &book : std::as_const(m_books)) {
                auto *item = new QListWidgetItem(book.displayName);
                item->setToolTip(book.url.toString());
                m_bookList->addItem(item);
            }
            // Selecting a row also fires currentRowChanged, which makes O.K. available without a
            // click in the list.
            m_bookList->setCurrentRow(0);
            m_progressLine->setText(
                m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Address books found on the account: %1."))
                    .arg(m_books.size()));
            updateButtons();
            m_bookList->setFocus();
            return;
        }
        updateButtons();
        m_find->setFocus();
        return;
    }
    if (outcome.job.kind == SyncJob::Kind::Link && m_linking) {
        m_linking = false;
        if (m_progress)
            m_progress->deleteLater();
        // Whether the link exists is read from the outcome's group file, not from `ok`: the link
        // may be made although the first sync failed after it.
        const bool made = !outcome.link.groupFile.isEmpty();
        if (made) {
            m_linked = true;
            // The password is remembered for the session whenever one was typed; the keyring gets
            // it only if the box is usable and checked.
            if (!m_password->text().isEmpty()) {
                m_scheduler.rememberForSession(outcome.link, m_password->text());
                if (m_remember->isEnabled() && m_remember->isChecked())
                    m_scheduler.storeInKeyring(outcome.link, m_password->text());
            }
        }
        // A cancelled job gives no message, since the user knows of it. For a failed one, the text
        // says whether the group is linked in spite of the failure.
        if (!outcome.ok && !outcome.cancelled) {
            const QString title = m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Contacts server"));
            MessageBox::error(
                this, title,
                made ? m_texts
                           .text(QT_TRANSLATE_NOOP("karteko::SyncWindow",
                                                   "The group is linked, but the first synchronization did "
                                                   "not finish: %1 \"Synchronize now\" finishes it."))
                           .arg(outcome.message)
                     : m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "The group could not be linked: %1"))
                           .arg(outcome.message));
        }
        if (made) {
            // Closes even after a failed first sync, because the link exists and this form is for
            // groups without one.
            accept();
            return;
        }
        updateButtons();
        m_ok->setFocus();
    }
}

// Starts the job that makes the link and runs the first sync, and shows its progress. The dialog
// stays open meanwhile; takeOutcome closes it or lets the user try again.
void LinkDialog::makeLink()
{
    const int row = m_bookList->currentRow();
    if (row < 0)
        return;
    SyncJob job;
    job.kind = SyncJob::Kind::Link;
    job.userStarted = true;
    job.newBook = row == 0;
    // Row 0 asks for a new book at the address searched. Other rows are one ahead of the list of
    // books, so row 2 means m_books[1].
    job.url = row == 0 ? m_foundAt : m_books[row - 1].url;
    job.groupFile = m_groupFile;
    job.groupName = m_groupName;
    job.user = m_user->text();
    job.password = m_password->text();
    job.rememberPassword = m_remember->isEnabled() && m_remember->isChecked();
    job.pinnedCertificate = m_pinned;
    m_linking = true;
    updateButtons();

    // The first sync, with its progress.
    m_progress = new QProgressDialog(this);
    m_progress->setObjectName(QStringLiteral("syncProgressDialog"));
    m_progress->setWindowTitle(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Contacts server")));
    m_progress->setLabelText(
        m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Synchronizing %1…")).arg(m_groupName));
    m_progress->setCancelButtonText(cancelCaption(m_state));
    // An empty range shows a busy bar until the first progress with a total arrives.
    m_progress->setRange(0, 0);
    // Shows the window at once; by default QProgressDialog waits a few seconds first.
    m_progress->setMinimumDuration(0);
    // Without this and the next line the window would reset and hide itself when the bar is full,
    // although the job may not have ended. takeOutcome removes it.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // Blocks the link dialog beneath, so that its fields cannot be changed while the job runs.
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setAccessibleName(m_progress->labelText());
    // Tied to the progress window as receiver, so the connection ends with it. The scheduler
    // counts in 64 bits and the bar in int, hence the limits; a total of 0 leaves the bar busy.
    connect(&m_scheduler, &SyncScheduler::progress, m_progress, [bar = m_progress](qint64 done, qint64 total) {
        if (total > 0 && bar) {
            bar->setRange(0, int(std::min<qint64>(total, 1'000'000)));
            bar->setValue(int(std::min<qint64>(done, total)));
        }
    });
    // Only asks the scheduler to stop. The dialog still waits for the finished signal, which
    // clears m_linking.
    connect(m_progress, &QProgressDialog::canceled, &m_scheduler, &SyncScheduler::cancel);
    m_progress->show();
    m_scheduler.run(job);
}

// --- the conflicts dialog -------------------------------------------------

ConflictsDialog::ConflictsDialog(AppState &state, const QString &dataFolder, const SyncLink &link,
                                 const QString &groupName, QWidget *parent)
    : QDialog(parent), m_state(state), m_texts(state), m_dataFolder(dataFolder), m_link(link)
{
    setObjectName(QStringLiteral("frmsyncconflicts"));
    applyDialogLook(this);
    setWindowTitle(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Changed on both sides")) +
                   QStringLiteral(" - ") + groupName);
    // Takes the conflicts that still need an answer; those already decided wait for the next sync.
    // If the state cannot be loaded the list stays empty, and a server card that gives no entry is
    // shown as an empty record.
    if (const std::optional<SyncState> loaded = loadState(dataFolder, link))
        for (const LinkedCard &card : loaded->cards)
            if (card.conflict && card.choice == ConflictChoice::Undecided)
                m_conflicts.append({card.href, card.ourLines, cardLines(card.theirCard).value_or(AddressRecord())});

    auto *grid = new QGridLayout(this);
    QLabel *intro = namedLabel(QStringLiteral("syncConflictsIntro"));
    intro->setWordWrap(true);
    intro->setText(m_texts.text(QT_TRANSLATE_NOOP(
        "karteko::SyncWindow",
        "These contacts were changed here and on the server since the last synchronization. Choose which version "
        "to keep; the marked lines differ.")));
    grid->addWidget(intro, 0, 0, 1, 3);
    // Builds one column of the window: the caption in grid row 1 and its list in row 2. The list
    // is returned so that the caller can keep it.
    auto list = [&](const QString &name, const char *caption, int column) {
        QLabel *label = namedLabel(name + QStringLiteral("Label"));
        label->setText(m_texts.text(caption));
        auto *view = new QListWidget;
        view->setObjectName(name);
        labelFor(label, view);
        grid->addWidget(label, 1, column);
        grid->addWidget(view, 2, column);
        return view;
    };
    m_list = list(QStringLiteral("syncConflictList"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "C&ontacts:"), 0);
    m_ours = list(QStringLiteral("syncThisComputer"),
                  QT_TRANSLATE_NOOP("karteko::SyncWindow", "This &computer's version:"), 1);
    m_theirs =
        list(QStringLiteral("syncServer"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "The ser&ver's version:"), 2);
    for (QListWidget *view : {m_ours, m_theirs})
        view->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 36);
    // Row n of the list stands for m_conflicts[n]; showConflict and decide rely on the same order.
    // An entry without a name here is listed under the server's name.
    for (const Conflict &c : std::as_const(m_conflicts))
        m_list->addItem(c.ours.name().isEmpty() ? c.theirs.name() : c.ours.name());

    auto *buttons = new QHBoxLayout;
    const QList<QPair<QString, const char *>> choices = {
        {QStringLiteral("syncKeepOurs"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "Keep &this computer's")},
        {QStringLiteral("syncKeepTheirs"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "Keep the &server's")},
        {QStringLiteral("syncKeepBoth"), QT_TRANSLATE_NOOP("karteko::SyncWindow", "Keep &both")},
    };
    // Must stand in the same order as `choices`, because button i gives answer i.
    const ConflictChoice answers[] = {ConflictChoice::ThisComputer, ConflictChoice::Server, ConflictChoice::Both};
    for (int i = 0; i < 3; ++i) {
        QPushButton *button = namedButton(choices[i].first);
        button->setText(m_texts.text(choices[i].second));
        button->setAccessibleName(withoutAccessKeys(button->text()));
        // The answer is copied into the function, as the array is gone once the constructor
        // returns.
        connect(button, &QPushButton::clicked, this, [this, choice = answers[i]] { decide(choice); });
        buttons->addWidget(button);
        m_choices.append(button);
    }
    buttons->addStretch();
    QPushButton *later = namedButton(QStringLiteral("syncLater"));
    later->setText(m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "&Later")));
    later->setAccessibleName(withoutAccessKeys(later->text()));
    // Closing with this button reports acceptance if at least one choice was saved, otherwise
    // rejection.
    connect(later, &QPushButton::clicked, this, [this] { m_decided ? accept() : reject(); });
    buttons->addWidget(later);
    grid->addLayout(buttons, 3, 0, 1, 3);
    connect(m_list, &QListWidget::currentRowChanged, this, &ConflictsDialog::showConflict);
    // Done after the connection above, so that selecting the first row fills both versions through
    // showConflict.
    if (!m_conflicts.isEmpty())
        m_list->setCurrentRow(0);
    m_list->setFocus();
}

// Fills both lists line by line for the selected contact. Without a selection (row -1) it empties
// them and disables the choice buttons.
void ConflictsDialog::showConflict(int row)
{
    m_ours->clear();
    m_theirs->clear();
    for (QPushButton *button : std::as_const(m_choices))
        button->setEnabled(row >= 0);
    if (row < 0 || row >= m_conflicts.size())
        return;
    const Conflict &c = m_conflicts[row];
    const QString differs = m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "differs"));
    // Both lists get every line, empty ones too, so that row n on the left and row n on the right
    // are the same line of the entry.
    for (int i = 0; i < LinesPerEntry; ++i) {
        const QString ours = c.ours.lines[size_t(i)];
        const QString theirs = c.theirs.lines[size_t(i)];
        const bool marked = ours != theirs;
        for (auto [view, text] : {std::pair{m_ours, ours}, std::pair{m_theirs, theirs}}) {
            // The difference is marked by a sign in the text as well as by the font. Equal lines
            // get three spaces instead, to keep the texts roughly aligned.
            auto *item = new QListWidgetItem((marked ? QStringLiteral("\u25B6 ") : QStringLiteral("   ")) + text);
            if (marked) {
                QFont bold = view->font();
                bold.setBold(true);
                bold.setUnderline(true);
                item->setFont(bold);
                // Tells a screen reader what the sign and the bold type tell the eye.
                item->setData(Qt::AccessibleDescriptionRole, differs);
            }
            item->setData(Qt::UserRole, marked);
            view->addItem(item);
        }
    }
}

// Saves the answer for the selected contact and moves on to the next. No entry and no card is
// changed here: SyncPass::decideChangedHere acts on the saved choice in a later sync.
void ConflictsDialog::decide(ConflictChoice choice)
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_conflicts.size())
        return;
    Disk disk;
    // On failure the contact stays in the list, so the choice can be made again.
    if (!decideConflict(disk, m_dataFolder, m_link, m_conflicts[row].href, choice)) {
        MessageBox::error(this, m_texts.text(QT_TRANSLATE_NOOP("karteko::SyncWindow", "Changed on both sides")),
                          m_texts.text(QT_TRANSLATE_NOOP(
                              "karteko::SyncWindow", "The choice cannot be written: the sync state cannot be saved.")));
        return;
    }
    m_decided = true;
    // The conflict and its list row must go together, or the rows behind would name the wrong
    // contacts.
    m_conflicts.removeAt(row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete m_list->takeItem(row);
    if (m_conflicts.isEmpty()) {
        accept();
        return;
    }
    // Stays at the same position, where the next contact has moved up. After the last of three
    // rows (row 2) is removed, two are left and min(2, 1) selects row 1.
    m_list->setCurrentRow(std::min(row, int(m_conflicts.size()) - 1));
    m_list->setFocus();
}

} // namespace karteko
