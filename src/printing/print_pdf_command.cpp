#include "printing/print_pdf_command.h"

#include "common/language.h"
#include "common/settings_store.h"
#include "printing/bulk_print.h"
#include "printing/page_output.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/name_order.h"

#include <QFileInfo>
#include <QTextStream>

namespace karteko {
namespace {

constexpr int Success = 0;
constexpr int Failure = 2;

int fail(QTextStream &err, const QString &why)
{
    err << "karteko: " << why << '\n';
    err.flush();
    return Failure;
}

} // namespace

int runPrintPdfCommand(const PrintPdfOptions &options, QTextStream &out, QTextStream &err)
{
    Disk disk;
    SettingsStore settings;
    if (options.file.isEmpty())
        return fail(err, QStringLiteral("--print-pdf needs the name of the PDF file to write."));
    if (QFileInfo(options.file).isDir())
        return fail(err, QStringLiteral("%1 is a folder, not a file.").arg(options.file));

    BulkJob job;
    if (!options.labels.isEmpty()) {
        const auto grid = standardLabelGrid(options.labels);
        if (!grid)
            return fail(err,
                        QStringLiteral("Unknown label grid \"%1\": use 3x7, 3x8, 2x7 or 2x4.").arg(options.labels));
        job.layout = BulkLayout::Labels;
        job.grid = *grid;
    }
    if (options.firstLabel != 0) {
        if (job.layout != BulkLayout::Labels)
            return fail(err, QStringLiteral("--first-label needs --labels."));
        if (options.firstLabel < 1 || options.firstLabel > job.grid.labelsPerSheet())
            return fail(err, QStringLiteral("The first label must be from 1 to %1 on a %2 sheet.")
                                 .arg(job.grid.labelsPerSheet())
                                 .arg(job.grid.name));
        job.firstLabel = options.firstLabel;
    }

    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    QList<ListedEntry> entries;
    QString what;
    if (options.allGroups) {
        entries = entriesOfAllGroups(disk, catalogue);
        what = QStringLiteral("all groups");
    } else if (options.group.isEmpty()) {
        entries = entriesOfGroup(disk, catalogue, 0);
        what = QStringLiteral("the built-in group");
    } else {
        const int group = groupNamed(catalogue, options.group);
        if (group == 0)
            return fail(err, QStringLiteral("There is no group named \"%1\".").arg(options.group));
        entries = entriesOfGroup(disk, catalogue, group);
        what = QStringLiteral("the group \"%1\"").arg(options.group);
    }
    if (entries.isEmpty())
        return fail(err, QStringLiteral("There is no entry to print in %1.").arg(what));

    const PrintSettings stored = loadPrintSettings(settings, nullptr);
    job.printMode = stored.printMode;
    job.senderLines = stored.senderLines;
    // The font follows the language the user chose last, as in the window.
    job.languageCode = languageCodeFromStored(settings.read(LanguageKey));
    for (const ListedEntry &listed : entries)
        job.entries.append(listed.entry);

    const BulkPages pages = layOutForPrinting(job);
    const QByteArray pdf = bulkJobAsPdf(job, pages);
    if (pdf.isEmpty())
        return fail(err, QStringLiteral("The pages could not be made."));
    if (!disk.save(options.file, pdf))
        return fail(err, QStringLiteral("%1 cannot be written.").arg(options.file));

    out << QStringLiteral("%1: %2 %3, %4 %5")
               .arg(options.file)
               .arg(pages.pageCount)
               .arg(pages.pageCount == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
               .arg(job.entries.size())
               .arg(job.entries.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
        << '\n';
    const QList<int> shortened = pages.shortenedEntries();
    if (!shortened.isEmpty()) {
        err << "karteko: " << shortened.size() << (shortened.size() == 1 ? " entry does" : " entries do")
            << " not fit a label and " << (shortened.size() == 1 ? "was" : "were") << " shortened:\n";
        for (int e : shortened)
            err << "  " << job.entries[e].name() << '\n';
    }
    out.flush();
    err.flush();
    return Success;
}

} // namespace karteko
