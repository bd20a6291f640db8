#include "exchange/exchange_window_commands.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/busy_pointer.h"
#include "common/captions.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/settings_store.h"
#include "common/state_views.h"
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/output_file.h"
#include "storage/output_groups.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <limits>
#include <new>

namespace karteko {
namespace {

// Holds the one responder in a function-local static, made at the first call. It is handed out by
// reference, so setResponder can assign to it and ask sees the change.
ExchangeFileDialog::Responder &responder()
{
    static ExchangeFileDialog::Responder answer;
    return answer;
}

// The longest column map the settings keep.
constexpr qsizetype MaxRememberedMap = 4096;

// A map from the settings: the form of columns that hold something, or the
// one of every column that earlier versions kept.
ColumnMap rememberedColumnMap(const QString &text, qsizetype columns)
{
    if (text.contains(u':') || text.isEmpty())
        return ColumnMap::fromRememberedText(text, columns);
    ColumnMap map = parseColumnMap(text).value_or(ColumnMap{});
    map.columns.resize(columns, ColumnMap::Holds::Nothing);
    return map;
}

// The settings key of a header: the same header, the same map.
QString headerKey(const QStringList &header)
{
    // The line feed keeps cell borders in the hash: the cells "a" and "b" give another key than
    // the single cell "ab". SHA-1 in hex gives 40 characters however long the header is, and a
    // renamed or moved column gives a new key.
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
        return number("%n entry written to %1.", QT_TR_N_NOOP("%n entries written to %1."), count)
            .arg(QDir::toNativeSeparators(file));
    }
    QString allFiles() const { return text(QT_TR_NOOP("All files (*)")); }
    QString reading(const QString &file) const { return text(QT_TR_NOOP("Reading %1…")).arg(file); }
    QString checking(qsizetype entries) const
    {
        return number("Checking %n entry…", QT_TR_N_NOOP("Checking %n entries…"), entries);
    }
    QString saving(qsizetype entries) const
    {
        return number("Saving %n entry…", QT_TR_N_NOOP("Saving %n entries…"), entries);
    }
    QString outOfMemory() const
    {
        return text(QT_TR_NOOP("There is not enough memory to import this file; nothing was imported."));
    }

private:
    QString text(const char *source) const { return captionText(m_state, "karteko::ExchangeWindow", source); }
    // A count in words: in English as designed while no language is chosen.
    QString number(const char *one, const char *many, qsizetype n) const
    {
        if (languageOf(m_state.languageCode) == Language::None)
            return QString::fromUtf8(n == 1 ? one : many).replace(QLatin1String("%n"), QString::number(n));
        return countText("karteko::ExchangeWindow", one, many, n);
    }
    const AppState &m_state;
};

} // namespace

ImportProgress::ImportProgress(QWidget *over, const AppState &state, Step step, qsizetype entries,
                               const QString &fileName)
    : m_dialog(over)
{
    m_dialog.setObjectName(QStringLiteral("frmprogress"));
    m_dialog.setWindowTitle(WindowTexts(state).importTitle());
    m_dialog.setCancelButtonText(cancelCaption(state));
    m_dialog.setWindowModality(Qt::WindowModal);
    // Shown by the clock below, never by the dialog's own guess of what is left.
    m_dialog.setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
    m_dialog.setRange(0, 1000);
    m_dialog.setValue(0);
    const WindowTexts texts(state);
    switch (step) {
    case Step::Reading:
        m_dialog.setLabelText(texts.reading(QFileInfo(fileName).fileName()));
        break;
    case Step::Checking:
        m_dialog.setLabelText(texts.checking(entries));
        break;
    case Step::Saving:
        m_dialog.setLabelText(texts.saving(entries));
        break;
    }
    m_clock.start();
}

int &ImportProgress::shownAfter()
{
    static int ms = 1000;
    return ms;
}

void ImportProgress::setShownAfter(int ms)
{
    shownAfter() = ms;
}

ReadProgress ImportProgress::callback()
{
    return [this](qint64 done, qint64 total) {
        if (!m_dialog.isVisible() && m_clock.elapsed() >= shownAfter())
            m_dialog.show();
        if (m_dialog.isVisible()) {
            m_dialog.setValue(total > 0 ? int(std::min<qint64>(done * 1000 / total, 999)) : 0);
            QCoreApplication::processEvents(); // the dialog is drawn, and Cancel can be pressed
        }
        return !m_dialog.wasCanceled();
    };
}

bool commitPreviewedImport(StateViews &window, QWidget *over, const ImportPlan &plan, qsizetype &imported,
                           const std::function<QString(int)> &groupName)
{
    const LocalizedMessages &messages = window.state().messages;
    using Outcome = CommittedImport::Outcome;
    Outcome outcome;
    ImportCommitResult result;
    {
        const BusyPointer busy;
        ImportProgress progress(over, window.state(), ImportProgress::Step::Saving, plan.checkedCount());
        outcome = window.book().applyImport([&](Disk &disk, const GroupCatalogue &catalogue) {
            result = commitImport(disk, catalogue, plan, progress.callback());
            imported = result.imported;
            CommittedImport committed{Outcome::CannotWrite, result.catalogue, result.catalogueStamp};
            switch (result.outcome) {
            case ImportCommit::Done:
                committed.outcome = Outcome::Done;
                break;
            case ImportCommit::TooManyGroups:
                committed.outcome = Outcome::TooManyGroups;
                break;
            case ImportCommit::PastLimit:
                committed.outcome = Outcome::PastLimit;
                break;
            case ImportCommit::ChangedOnDisk:
                committed.outcome = Outcome::ChangedOnDisk;
                break;
            case ImportCommit::PartlyImported:
                committed.outcome = Outcome::PartlyImported;
                break;
            case ImportCommit::CannotWrite:
            case ImportCommit::Cancelled:
                break; // nothing changed
            }
            return committed;
        });
    }
    switch (outcome) {
    case Outcome::TooManyGroups:
        MessageBox::error(over, messages.msgErrorTitle, messages.msgTooManyGroups);
        return false;
    case Outcome::PastLimit:
        MessageBox::error(over, messages.msgErrorTitle,
                          ImportTexts::limit(result.limit.kind, groupName(result.limit.group)));
        return false;
    case Outcome::PartlyImported:
        // Some groups keep entries (their files were changed by another
        // program after the import saved them): the book shows the files as
        // they are now.
        MessageBox::error(over, messages.msgErrorTitle, ImportTexts::partlyImported(result.kept, result.listedEmpty));
        return false;
    case Outcome::CannotWrite:
        // Stopped by the user: everything is as it was, and nothing to tell.
        if (result.outcome != ImportCommit::Cancelled)
            MessageBox::error(
                over, messages.msgErrorTitle,
                ImportTexts::notWritten(result, result.failedGroup >= 0 ? groupName(result.failedGroup) : QString()));
        return false;
    case Outcome::ChangedOnDisk:
        // Another program changed a file since it was read: nothing was
        // written; the book has read the files again.
        window.reportFailedSave(over, SaveOutcome::ChangedOnDisk);
        return false;
    case Outcome::Done:
        break;
    }
    return true;
}

void ExchangeFileDialog::setResponder(Responder answer)
{
    responder() = std::move(answer);
}

QString ExchangeFileDialog::ask(StateViews &window, Kind kind, const QString &title, const QString &suggested,
                                const QString &filter)
{
    // A responder that is set answers in place of the real dialog and gets neither title nor
    // filter.
    if (responder())
        return responder()(kind, suggested);
    return kind == Kind::Save ? QFileDialog::getSaveFileName(&window.widget(), title, suggested, filter)
                              : QFileDialog::getOpenFileName(&window.widget(), title, suggested, filter);
}

bool isExchangeFileName(const QString &path)
{
    return exchangeKindOfName(path) != ExchangeKind::None;
}

void runExport(StateViews &window)
{
    AppState &state = window.state();
    AddressBook &book = window.book();
    const WindowTexts texts(state);
    ExportDialog dialog(window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ExchangeFormat format = dialog.format();
    const bool vcard = format == ExchangeFormat::VCard4 || format == ExchangeFormat::VCard3;
    const QString filter = (vcard ? QStringLiteral("vCard (*.vcf)") : QStringLiteral("CSV (*.csv)")) +
                           QStringLiteral(";;") + texts.allFiles();
    // Opened where the user keeps documents (or where the last output went),
    // never in the data folder, with the shown group's name proposed.
    const QString suggested =
        QDir(outputStartFolder())
            .filePath(proposedExportName(dialog.scope() != ExportScope::AllGroups && book.shownGroup() > BuiltInGroup
                                             ? book.shownGroupName()
                                             : QString(),
                                         vcard));
    const QString path =
        ExchangeFileDialog::ask(window, ExchangeFileDialog::Kind::Save, texts.exportTitle(), suggested, filter);
    if (path.isEmpty())
        return;
    auto refuse = [&](OutputProblem problem) {
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle, OutputFileTexts::refusal(path, problem));
    };
    if (const OutputTarget target = resolveOutputFile(path, state.settings.filePath()); !target.ok())
        return refuse(target.problem);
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
    ExportRead read;
    bool saved = false;
    OutputProblem refused = OutputProblem::None;
    qint64 size = 0;
    {
        const BusyPointer busy;
        read = exportItems(book.disk(), book.catalogue(), dialog.scope(), book.shownGroup(), entry ? &*entry : nullptr);
        if (!read.unread) {
            const QByteArray bytes = exportBytes(read.items, format, dialog.scope() == ExportScope::AllGroups);
            size = bytes.size();
            saved = saveOutputFile(state.disk, path, state.settings.filePath(), bytes, &refused);
        }
    }
    if (read.unread) {
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle, OutputGroupTexts::unread(*read.unread));
        return;
    }
    if (refused != OutputProblem::None)
        return refuse(refused);
    if (!saved) {
        // Which file, and why: the disk is full, its folder is gone.
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle,
                          ExchangeTexts::notExported(QDir::toNativeSeparators(path), whyNotWritten(path, size)));
        return;
    }
    MessageBox::information(&window.widget(), texts.exportTitle(), texts.written(read.items.size(), path));
    window.widget().activateWindow();
}

namespace {

void importFile(StateViews &window, const QString &given)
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
        ImportProgress progress(&window.widget(), state, ImportProgress::Step::Reading, 0, path);
        read = readExchangeFile(path, nullptr, progress.callback());
    }
    if (read.problem == ReadProblem::Cancelled)
        return;
    if (read.problem == ReadProblem::UnknownHeader) {
        const QString key = headerKey(read.header);
        ColumnMapDialog columns(window, read.header,
                                rememberedColumnMap(state.settings.read(importColumnsKey(key)), read.header.size()),
                                read.firstRows);
        if (columns.exec() != QDialog::Accepted)
            return;
        const ColumnMap map = columns.map();
        // Only the columns that hold something are kept, and only a map of a
        // few of them: the settings stay small whatever the file.
        const QString remembered = map.toRememberedText();
        if (remembered.size() <= MaxRememberedMap)
            state.settings.write(importColumnsKey(key), remembered);
        const BusyPointer busy;
        ImportProgress progress(&window.widget(), state, ImportProgress::Step::Reading, 0, path);
        read = readExchangeFile(path, &map, progress.callback());
        if (read.problem == ReadProblem::Cancelled)
            return;
    }
    if (!read.ok()) {
        MessageBox::error(&window.widget(), state.messages.msgErrorTitle, ExchangeTexts::problem(read, path));
        return;
    }
    ImportPreviewDialog preview(window, std::move(read.contacts), read.namesGroups);
    if (preview.cancelled())
        return;
    // Told once the preview has closed, over the main window, which then
    // gets the keyboard back whatever the window manager does.
    if (preview.exec() == QDialog::Accepted)
        MessageBox::information(&window.widget(), texts.importTitle(), preview.importedText());
    window.widget().activateWindow();
}

} // namespace

void runImport(StateViews &window, const QString &given)
{
    // Memory may run out on a file of any size: that is a message, and a
    // commit under way has put back whatever it had saved.
    try {
        importFile(window, given);
    } catch (const std::bad_alloc &) {
        MessageBox::error(&window.widget(), window.state().messages.msgErrorTitle,
                          WindowTexts(window.state()).outOfMemory());
        window.widget().activateWindow();
    }
}

} // namespace karteko
