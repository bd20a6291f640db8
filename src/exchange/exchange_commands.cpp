/*
 * Runs the export and import commands without a window: each takes filled-in options, writes its
 * result to one stream and its error to another, and returns 0 or the failure code. Both make the
 * file's path absolute first, then switch to the data folder, then load the catalogue there, so
 * that order has to stay. Export checks the target and the format before it reads the items, and
 * builds all the bytes before it saves. Import streams contacts into a planner and commits the
 * finished plan only when the whole read went well.
 */
#include "exchange/exchange_commands.h"

#include "common/settings_store.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/name_order.h"
#include "storage/output_file.h"
#include "storage/output_groups.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace karteko {
namespace {

constexpr int Failure = 2;

// The data folder made current for as long as it lives.
class FolderScope
{
public:
    // The previous folder is taken in the initializer, before the body changes it. An empty name
    // means no change and counts as success.
    explicit FolderScope(const QString &folder) : m_previous(QDir::currentPath())
    {
        m_ok = folder.isEmpty() || QDir::setCurrent(folder);
    }
    // Runs on every way out of a command, early returns and exceptions included, so the caller
    // gets its working folder back.
    ~FolderScope() { QDir::setCurrent(m_previous); }
    // A copy would switch the folder back a second time, at a moment nobody expects.
    FolderScope(const FolderScope &) = delete;
    FolderScope &operator=(const FolderScope &) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_previous;
    bool m_ok = true;
};

// Gives back the failure code so that a caller can report and leave in one statement; Qt::endl
// also flushes the stream.
int fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return Failure;
}

// The format the options ask for, or none with `problem` said.
std::optional<ExchangeFormat> exportFormat(const ExportOptions &options, const QString &path, QString &problem)
{
    std::optional<ExchangeFormat> format;
    // Lower case is for comparing only; the error message quotes the option as it was typed.
    const QString formatName = options.format.toLower();
    if (formatName == u"vcard4" || formatName == u"vcard")
        format = ExchangeFormat::VCard4;
    else if (formatName == u"vcard3")
        format = ExchangeFormat::VCard3;
    else if (formatName == u"csv")
        format = ExchangeFormat::CsvComma;
    else if (formatName.isEmpty())
        format = formatForFileName(path);
    else {
        problem = QStringLiteral("Unknown format \"%1\": use vcard4, vcard3 or csv.").arg(options.format);
        return std::nullopt;
    }
    // Only the guess from the file name can leave this empty, as the named formats have set it and
    // an unknown name has returned.
    if (!format) {
        problem = QStringLiteral("%1: the format cannot be told from the name; give --format vcard4, vcard3 or csv.")
                      .arg(options.file);
        return std::nullopt;
    }
    // The separator is looked at for CsvComma alone: ";" turns it into CsvSemicolon, "," or
    // nothing leaves it, and anything else is refused. With a vCard format it is ignored without a
    // message.
    if (*format == ExchangeFormat::CsvComma) {
        const QString separator = options.separator;
        if (separator == u";")
            format = ExchangeFormat::CsvSemicolon;
        else if (!separator.isEmpty() && separator != u",") {
            problem = QStringLiteral("Unknown separator \"%1\": use , or ;.").arg(separator);
            return std::nullopt;
        }
    }
    return format;
}

class CommandTexts
{
    // Makes tr() look its texts up under the context karteko::Exchange instead of this class's own
    // name.
    Q_DECLARE_TR_FUNCTIONS(karteko::Exchange)
public:
    static QString noFolder(const QString &folder) { return tr("%1: there is no such folder.").arg(folder); }
};

} // namespace

int runExportCommand(const ExportOptions &options, QTextStream &out, QTextStream &err)
{
    // Named from the working folder, ".." left for the system to take after
    // any link, as a shell would.
    const QString path = QDir::current().absoluteFilePath(options.file);
    // Must follow the line that makes the path absolute: with the shell in /a and the data in /b,
    // "out.csv" has to mean /a/out.csv.
    const FolderScope scope(options.folder);
    if (!scope.ok())
        return fail(err, CommandTexts::noFolder(options.folder));
    const QString settingsFile = SettingsStore::userFilePath();
    const OutputTarget target = resolveOutputFile(path, settingsFile);
    if (!target.ok())
        return fail(err, OutputFileTexts::refusal(options.file, target.problem));

    QString problem;
    const std::optional<ExchangeFormat> format = exportFormat(options, path, problem);
    if (!format)
        return fail(err, problem);

    Disk disk;
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    // Stays 0 when no group is named or all are asked for. From groupNamed, 0 means no match,
    // which ends the command.
    int group = 0;
    if (!options.allGroups && !options.group.isEmpty()) {
        group = groupNamed(catalogue, options.group);
        if (group == 0)
            return fail(err, QStringLiteral("There is no group named \"%1\".").arg(options.group));
    }
    const ExportRead read =
        exportItems(disk, catalogue, options.allGroups ? ExportScope::AllGroups : ExportScope::Group, group);
    if (read.unread)
        return fail(err, OutputGroupTexts::unread(*read.unread));
    // Tells two failures apart: set by the save, it means the target was refused; left at None,
    // the writing itself failed.
    OutputProblem refused = OutputProblem::None;
    const QByteArray bytes = exportBytes(read.items, *format, options.allGroups);
    if (!saveOutputFile(disk, path, settingsFile, bytes, &refused)) {
        if (refused != OutputProblem::None)
            return fail(err, OutputFileTexts::refusal(options.file, refused));
        return fail(err, ExchangeTexts::notExported(options.file, whyNotWritten(target.path, bytes.size())));
    }
    out << QStringLiteral("written %1").arg(read.items.size()) << Qt::endl;
    return 0;
}

namespace {

// Kept apart from runImportCommand so that running out of memory anywhere in here unwinds all of
// it, the folder change too, before the message is made.
int importCommand(const ImportOptions &options, QTextStream &out, QTextStream &err)
{
    const QString path = QFileInfo(options.file).absoluteFilePath();
    const FolderScope scope(options.folder);
    if (!scope.ok())
        return fail(err, CommandTexts::noFolder(options.folder));

    std::optional<ColumnMap> map;
    if (!options.columns.isEmpty()) {
        map = parseColumnMap(options.columns);
        if (!map)
            return fail(err, QStringLiteral("Unknown column map \"%1\": give name, 1 to 9, group or - for each "
                                            "column, separated by commas.")
                                 .arg(options.columns));
    }
    Disk disk;
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    ImportTarget target;
    // All groups wins over a group name, which is then not looked at.
    target.fileGroups = options.allGroups;
    if (!options.allGroups && !options.group.isEmpty()) {
        // A group made by name follows the New group rules: a stored name of
        // at most 26 characters.
        bool replaced = false, shortened = false;
        target.newGroupName = storableLine(options.group, MaxGroupNameLength, replaced, shortened);
    }
    // Each contact goes into the plan as it is read, and none is kept: the
    // plan holds the entries in their stored form only.
    ImportPlanner planner(disk, catalogue, target);
    // The planner's answer goes back to the reader as the sink's result; for CSV, false ends the
    // reading there without making it a problem.
    const ReadOutcome read = readExchangeFile(path, map ? &*map : nullptr, {},
                                              [&planner](Contact &&contact) { return planner.add(contact); });
    // Finished even after a failed read, but such a plan is dropped below, before anything is
    // committed.
    ImportPlan plan = planner.finish();
    if (!read.ok()) {
        QString message = ExchangeTexts::problem(read, path);
        if (read.problem == ReadProblem::UnknownHeader)
            message += QStringLiteral(" Give --columns, for example --columns name,1,2,-,3.");
        return fail(err, message);
    }
    const ImportCommitResult result = commitImport(disk, catalogue, plan);
    // Takes an index into the plan's groups, not the catalogue. Catalogue indexes count from 1, so
    // 3 names entries[2]; 0 is the group outside the entries, and a negative one uses the name
    // held in the plan.
    auto groupName = [&](int planGroup) {
        const ImportGroup &group = plan.groups[planGroup];
        return group.catalogueIndex > 0    ? catalogue.entries[group.catalogueIndex - 1].name
               : group.catalogueIndex == 0 ? QStringLiteral("My karteko")
                                           : group.name;
    };
    switch (result.outcome) {
    case ImportCommit::Done:
        break;
    case ImportCommit::PastLimit:
        return fail(err, ImportTexts::limit(result.limit.kind, groupName(result.limit.group)));
    case ImportCommit::TooManyGroups:
        return fail(err, QStringLiteral("Too many groups: at most 9999 groups; nothing was imported."));
    case ImportCommit::ChangedOnDisk:
        return fail(err, QStringLiteral("A file of the data folder was changed by another program meanwhile; "
                                        "nothing was imported."));
    case ImportCommit::PartlyImported:
        return fail(err, ImportTexts::partlyImported(result.kept, result.listedEmpty));
    case ImportCommit::CannotWrite:
    case ImportCommit::Cancelled:
        // A negative failedGroup means no group is to blame, and it must not reach groupName,
        // which would use it as an index.
        return fail(
            err, ImportTexts::notWritten(result, result.failedGroup >= 0 ? groupName(result.failedGroup) : QString()));
    }
    // The imported count comes from the commit, the others from the plan, where count() is told
    // which ImportRow member to go by.
    out << QStringLiteral("imported %1, duplicates %2, shortened %3, characters replaced %4, skipped %5")
               .arg(result.imported)
               .arg(plan.count(&ImportRow::duplicate))
               .arg(plan.count(&ImportRow::shortened))
               .arg(plan.count(&ImportRow::replaced))
               .arg(plan.skipped)
        << Qt::endl;
    return 0;
}

} // namespace

int runImportCommand(const ImportOptions &options, QTextStream &out, QTextStream &err)
{
    // Memory may run out on a file of any size: that is a message, and the
    // commit has put back whatever it had saved.
    try {
        return importCommand(options, out, err);
    } catch (const std::bad_alloc &) {
        return fail(err, QStringLiteral("%1: there is not enough memory to import the file; nothing was imported.")
                             .arg(options.file));
    }
}

} // namespace karteko
