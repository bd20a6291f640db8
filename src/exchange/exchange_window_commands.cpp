#include "exchange/exchange_window_commands.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/captions.h"
#include "common/dialog_support.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "common/state_views.h"
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_files.h"
#include "storage/disk.h"
#include "storage/file_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace karteko {
namespace {

ExchangeFileDialog::Responder &responder()
{
    static ExchangeFileDialog::Responder answer;
    return answer;
}

// The settings key of a header: the same header, the same map.
QString headerKey(const QStringList &header)
{
    return QString::fromLatin1(QCryptographicHash::hash(header.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
}

// What the commands say, in the chosen language (as designed while none is
// chosen).
class WindowTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::ExchangeWindow)
public:
    explicit WindowTexts(const AppState &state) : m_state(state) {}
    QString exportTitle() const { return text(QT_TR_NOOP("Export")); }
    QString importTitle() const { return text(QT_TR_NOOP("Import")); }
    QString written(qsizetype count, const QString &file) const
    {
        return text(QT_TR_NOOP("Entries written to %2: %1.")).arg(count).arg(QDir::toNativeSeparators(file));
    }
    QString ownFile() const
    {
        return text(QT_TR_NOOP("This is one of the program's own data files; choose another name."));
    }
    QString allFiles() const { return text(QT_TR_NOOP("All files (*)")); }

private:
    QString text(const char *source) const { return captionText(m_state, "karteko::ExchangeWindow", source); }
    const AppState &m_state;
};

// A progress dialog that shows only when the reading lasts about a second,
// and whose Cancel stops it.
class ReadingProgress
{
public:
    explicit ReadingProgress(StateViews &window) : m_dialog(&window.widget())
    {
        m_dialog.setObjectName(QStringLiteral("frmprogress"));
        m_dialog.setWindowTitle(WindowTexts(window.state()).importTitle());
        m_dialog.setCancelButtonText(cancelCaption(window.state()));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(1000);
        m_dialog.setRange(0, 1000);
        m_dialog.setValue(0);
    }
    ReadProgress callback()
    {
        return [this](qint64 done, qint64 total) {
            m_dialog.setValue(total > 0 ? int(done * 1000 / total) : 0);
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

// Whether a path is one of the program's own files in the data folder.
bool isOwnFile(const QString &path)
{
    const QFileInfo info(path);
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(QDir::currentPath()).canonicalFilePath())
        return false;
    const QString name = info.fileName().toLower();
    return name == CatalogueFileName || isDataFileName(name);
}

} // namespace

void ExchangeFileDialog::setResponder(Responder answer)
{
    responder() = std::move(answer);
}

QString ExchangeFileDialog::ask(StateViews &window, Kind kind, const QString &title, const QString &suggested,
                                const QString &filter)
{
    if (responder())
        return responder()(kind, suggested);
    return kind == Kind::Save ? QFileDialog::getSaveFileName(&window.widget(), title, suggested, filter)
                              : QFileDialog::getOpenFileName(&window.widget(), title, suggested, filter);
}

bool isExchangeFileName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"vcf" || suffix == u"vcard" || suffix == u"csv";
}

void runExport(StateViews &window)
{
    AppState &state = window.state();
    const WindowTexts texts(state);
    ExportDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ExchangeFormat format = dialog.format();
    const bool vcard = format == ExchangeFormat::VCard4 || format == ExchangeFormat::VCard3;
    const QString filter = (vcard ? QStringLiteral("vCard (*.vcf)") : QStringLiteral("CSV (*.csv)")) +
                           QStringLiteral(";;") + texts.allFiles();
    const QString suggested = QStringLiteral("karteko") + (vcard ? QStringLiteral(".vcf") : QStringLiteral(".csv"));
    const QString path =
        ExchangeFileDialog::ask(window, ExchangeFileDialog::Kind::Save, texts.exportTitle(), suggested, filter);
    if (path.isEmpty())
        return;
    if (isOwnFile(path)) {
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle, texts.ownFile());
        return;
    }
    AddressBook &book = window.book();
    // The selected entry as the list shows it. When its file changed on disk
    // meanwhile, the list is read again and the user chooses again.
    std::optional<AddressRecord> entry;
    if (dialog.scope() == ExportScope::Entry) {
        if (!book.shownGroupAsRead()) {
            window.reportFailedSave(&window.widget(), SaveOutcome::ChangedOnDisk);
            return;
        }
        entry = book.selectedEntry();
    }
    QList<ExportItem> items;
    bool saved = false;
    {
        const BusyPointer busy;
        items =
            exportItems(book.disk(), book.catalogue(), dialog.scope(), book.shownGroup(), entry ? &*entry : nullptr);
        saved = state.disk.save(path, exportBytes(items, format, dialog.scope() == ExportScope::AllGroups));
    }
    if (!saved) {
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle, state.messages.msgCannotWrite);
        return;
    }
    MessageBox::information(&window.widget(), texts.exportTitle(), texts.written(items.size(), path));
    window.widget().activateWindow();
}

void runImport(StateViews &window, const QString &given)
{
    AppState &state = window.state();
    const WindowTexts texts(state);
    QString path = given;
    if (path.isEmpty())
        path = ExchangeFileDialog::ask(window, ExchangeFileDialog::Kind::Open, texts.importTitle(), QString(),
                                       QStringLiteral("vCard, CSV (*.vcf *.vcard *.csv);;") + texts.allFiles());
    if (path.isEmpty())
        return;
    ReadOutcome read;
    {
        const BusyPointer busy;
        ReadingProgress progress(window);
        read = readExchangeFile(path, nullptr, progress.callback());
    }
    if (read.problem == ReadProblem::Cancelled)
        return;
    if (read.problem == ReadProblem::UnknownHeader) {
        const QString key = headerKey(read.header);
        const ColumnMap suggested = parseColumnMap(state.settings.read(importColumnsKey(key))).value_or(ColumnMap{});
        ColumnMapDialog columns(window, read.header, suggested);
        if (columns.exec() != QDialog::Accepted)
            return;
        const ColumnMap map = columns.map();
        state.settings.write(importColumnsKey(key), map.toText());
        const BusyPointer busy;
        ReadingProgress progress(window);
        read = readExchangeFile(path, &map, progress.callback());
        if (read.problem == ReadProblem::Cancelled)
            return;
    }
    if (!read.ok()) {
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle, ExchangeTexts::problem(read, path));
        return;
    }
    ImportPreviewDialog preview(window, std::move(read.contacts), read.namesGroups);
    // Told once the preview has closed, over the main window, which then
    // gets the keyboard back whatever the window manager does.
    if (preview.exec() == QDialog::Accepted)
        MessageBox::information(&window.widget(), texts.importTitle(), preview.importedText());
    window.widget().activateWindow();
}

} // namespace karteko
