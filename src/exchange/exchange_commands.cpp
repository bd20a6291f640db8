#include "exchange/exchange_commands.h"

#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/name_order.h"

#include <QDir>
#include <QFileInfo>

namespace karteko {
namespace {

constexpr int Failure = 2;

// The data folder made current for as long as it lives.
class FolderScope
{
public:
    explicit FolderScope(const QString &folder) : m_previous(QDir::currentPath())
    {
        m_ok = folder.isEmpty() || QDir::setCurrent(folder);
    }
    ~FolderScope() { QDir::setCurrent(m_previous); }
    FolderScope(const FolderScope &) = delete;
    FolderScope &operator=(const FolderScope &) = delete;
    bool ok() const { return m_ok; }

private:
    QString m_previous;
    bool m_ok = true;
};

int fail(QTextStream &err, const QString &message)
{
    err << message << Qt::endl;
    return Failure;
}

// Whether a path is one of the program's own files in the data folder.
bool isOwnFile(const QString &absolutePath)
{
    const QFileInfo info(absolutePath);
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(QDir::currentPath()).canonicalFilePath())
        return false;
    const QString name = info.fileName().toLower();
    return name == CatalogueFileName || isDataFileName(name);
}

class CommandTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::Exchange)
public:
    static QString noFolder(const QString &folder) { return tr("%1: there is no such folder.").arg(folder); }
};

} // namespace

int runExportCommand(const ExportOptions &options, QTextStream &out, QTextStream &err)
{
    const QString path = QFileInfo(options.file).absoluteFilePath();
    const FolderScope scope(options.folder);
    if (!scope.ok())
        return fail(err, CommandTexts::noFolder(options.folder));
    if (isOwnFile(path))
        return fail(
            err,
            QStringLiteral("%1 is one of the program's own data files; export to another name.").arg(options.file));

    std::optional<ExchangeFormat> format;
    const QString formatName = options.format.toLower();
    if (formatName == u"vcard4" || formatName == u"vcard")
        format = ExchangeFormat::VCard4;
    else if (formatName == u"vcard3")
        format = ExchangeFormat::VCard3;
    else if (formatName == u"csv")
        format = ExchangeFormat::CsvComma;
    else if (formatName.isEmpty())
        format = formatForFileName(path);
    else
        return fail(err, QStringLiteral("Unknown format \"%1\": use vcard4, vcard3 or csv.").arg(options.format));
    if (!format)
        return fail(err, QStringLiteral("%1: the format cannot be told from the name; give --format vcard4, vcard3 "
                                        "or csv.")
                             .arg(options.file));
    if (*format == ExchangeFormat::CsvComma) {
        const QString separator = options.separator;
        if (separator == u";")
            format = ExchangeFormat::CsvSemicolon;
        else if (!separator.isEmpty() && separator != u",")
            return fail(err, QStringLiteral("Unknown separator \"%1\": use , or ;.").arg(separator));
    }

    Disk disk;
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    int group = 0;
    if (!options.allGroups && !options.group.isEmpty()) {
        group = groupNamed(catalogue, options.group);
        if (group == 0)
            return fail(err, QStringLiteral("There is no group named \"%1\".").arg(options.group));
    }
    const QList<ExportItem> items =
        exportItems(disk, catalogue, options.allGroups ? ExportScope::AllGroups : ExportScope::Group, group);
    if (!disk.save(path, exportBytes(items, *format, options.allGroups)))
        return fail(err, QStringLiteral("%1: the file cannot be written; nothing was written.").arg(options.file));
    out << QStringLiteral("written %1").arg(items.size()) << Qt::endl;
    return 0;
}

int runImportCommand(const ImportOptions &options, QTextStream &out, QTextStream &err)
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
    const ReadOutcome read = readExchangeFile(path, map ? &*map : nullptr);
    if (!read.ok()) {
        QString message = ExchangeTexts::problem(read, path);
        if (read.problem == ReadProblem::UnknownHeader)
            message += QStringLiteral(" Give --columns, for example --columns name,1,2,-,3.");
        return fail(err, message);
    }

    Disk disk;
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    ImportTarget target;
    target.fileGroups = options.allGroups;
    if (!options.allGroups && !options.group.isEmpty()) {
        // A group made by name follows the New group rules: a stored name of
        // at most 26 characters.
        bool replaced = false, shortened = false;
        target.newGroupName = storableLine(options.group, MaxGroupNameLength, replaced, shortened);
    }
    const ImportPlan plan = planImport(disk, catalogue, read.contacts, target);
    const ImportCommitResult result = commitImport(disk, catalogue, plan);
    if (result.outcome == ImportCommit::TooManyGroups)
        return fail(err, QStringLiteral("Too many groups: at most 9999 groups; nothing was imported."));
    if (result.outcome == ImportCommit::ChangedOnDisk)
        return fail(err, QStringLiteral("A file of the data folder was changed by another program meanwhile; "
                                        "nothing was imported."));
    if (result.outcome != ImportCommit::Done)
        return fail(err, QStringLiteral("The data folder cannot be written; nothing was imported."));
    out << QStringLiteral("imported %1, duplicates %2, shortened %3, characters replaced %4, skipped %5")
               .arg(result.imported)
               .arg(plan.count(&ImportedEntry::duplicate))
               .arg(plan.count(&ImportedEntry::shortened))
               .arg(plan.count(&ImportedEntry::replaced))
               .arg(plan.skipped)
        << Qt::endl;
    return 0;
}

} // namespace karteko
