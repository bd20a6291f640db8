// The sync's windows: the link dialog (a server's address, the account, its
// address books; or the link a group has, to be ended) and the conflicts
// dialog (both versions side by side, the user's choice for each).
#pragma once

#include "common/settings_store.h"
#include "sync/sync_scheduler.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QProgressDialog;

namespace karteko {

struct AppState;

// "0" turns the automatic sync off: only "Synchronize now" syncs then.
inline const SettingsKey AutomaticSyncKey{QStringLiteral("Sync"), QStringLiteral("Automatic"), QStringLiteral("1")};

// The texts of the sync's windows, in the chosen language (as designed while
// none is chosen).
class SyncTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::SyncWindow)
public:
    explicit SyncTexts(const AppState &state) : m_state(state) {}
    QString text(const char *source) const;

private:
    const AppState &m_state;
};

// Asks whether to trust a certificate the system does not trust: its owner,
// issuer, validity and SHA-256 fingerprint; No is the default.
bool askTrustCertificate(QWidget *parent, const AppState &state, const QByteArray &pem, const QString &fingerprint);

class LinkDialog : public QDialog
{
    Q_OBJECT
public:
    // For the group `groupFile`, named `groupName`.
    LinkDialog(AppState &state, SyncScheduler &scheduler, const QString &groupFile, const QString &groupName,
               QWidget *parent = nullptr);

    // The link made, once O.K. has made one.
    bool linked() const { return m_linked; }

private:
    void buildUnlinked();
    void buildLinked(const SyncLink &link);
    void findBooks();
    void cancelFinding();
    void takeOutcome(const SyncOutcome &outcome);
    void makeLink();
    void updateButtons();
    // "Synchronize on its own": the setting, for every linked group.
    QCheckBox *automaticBox();

    AppState &m_state;
    SyncScheduler &m_scheduler;
    SyncTexts m_texts;
    QString m_groupFile;
    QString m_groupName;
    QString m_pinned; // a certificate the user trusted for this link
    QUrl m_foundAt;   // where the books were found
    QList<AccountBook> m_books;
    bool m_finding = false;
    bool m_linking = false;
    bool m_linked = false;

    QLineEdit *m_address = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_remember = nullptr;
    QLabel *m_rememberWhy = nullptr;
    QPushButton *m_find = nullptr;
    QPushButton *m_cancelFind = nullptr;
    QLabel *m_progressLine = nullptr;
    QListWidget *m_bookList = nullptr;
    QPushButton *m_ok = nullptr;
    QPointer<QProgressDialog> m_progress;
};

// The conflicts of one group: for each, this computer's lines beside the
// server's, the differing ones marked; the user's choices are written to the
// sync state for the next sync.
class ConflictsDialog : public QDialog
{
    Q_OBJECT
public:
    ConflictsDialog(AppState &state, const QString &dataFolder, const SyncLink &link, const QString &groupName,
                    QWidget *parent = nullptr);

    // How many conflicts the group has now.
    int count() const { return int(m_conflicts.size()); }
    // Whether a choice was made (the group is then to be synced at once).
    bool decided() const { return m_decided; }

private:
    struct Conflict
    {
        QString href;
        AddressRecord ours;
        AddressRecord theirs;
    };
    void showConflict(int row);
    void decide(ConflictChoice choice);

    AppState &m_state;
    SyncTexts m_texts;
    QString m_dataFolder;
    SyncLink m_link;
    QList<Conflict> m_conflicts;
    bool m_decided = false;
    QListWidget *m_list = nullptr;
    QListWidget *m_ours = nullptr;
    QListWidget *m_theirs = nullptr;
    QList<QPushButton *> m_choices;
};

} // namespace karteko
