/*
 * Turns the options of one print into a PDF file and an exit code. A single BulkJob is filled step
 * by step with the sheet, the entries, and the stored layout, sender lines and language; then it
 * is laid out, made into bytes and saved. The helpers that check options hand back a message,
 * empty when all is well, and the command turns that message into the failure code. Each refusal
 * returns before the report, so the line on `out` stands for a file that was saved.
 */
#include "printing/print_pdf_command.h"

#include "common/language.h"
#include "common/settings_store.h"
#include "printing/bulk_print.h"
#include "printing/page_output.h"
#include "storage/catalogue_file.h"
#include "storage/disk.h"
#include "storage/name_order.h"
#include "storage/output_file.h"
#include "storage/output_groups.h"

#include <QTextStream>

namespace karteko {
namespace {

constexpr int Success = 0;
constexpr int Failure = 2;

// Returns the code so that a caller can print the reason and leave in one statement.
int fail(QTextStream &err, const QString &why)
{
    err << "karteko: " << why << '\n';
    err.flush();
    return Failure;
}

// The sheet and first label the options ask for, into `job`; a message when
// they are not one of the sheets.
QString chooseSheet(const PrintPdfOptions &options, BulkJob &job)
{
    // The flag is tested besides the text because a --labels with an empty text must reach the
    // lookup and be refused there, not slip through as an envelope print.
    if (options.labelsGiven || !options.labels.isEmpty()) {
        const auto grid = standardLabelGrid(options.labels);
        if (!grid)
            return QStringLiteral("Unknown label grid \"%1\": use 3x7, 3x8, 2x7 or 2x4.").arg(options.labels);
        job.layout = BulkLayout::Labels;
        job.grid = *grid;
    }
    // This must follow the choice of the grid, which sets the layout and the range checked here.
    // With 21 labels on a sheet, 1 and 21 pass, while -1 and 22 are refused.
    if (options.firstLabel != 0) {
        if (job.layout != BulkLayout::Labels)
            return QStringLiteral("--first-label needs --labels.");
        if (options.firstLabel < 1 || options.firstLabel > job.grid.labelsPerSheet())
            return QStringLiteral("The first label must be from 1 to %1 on a %2 sheet.")
                .arg(job.grid.labelsPerSheet())
                .arg(job.grid.name);
        job.firstLabel = options.firstLabel;
    }
    return {};
}

// The entries to print, group by group in the Groups menu's order, or a
// message: an unknown group, a file that cannot be read, nothing to print.
QString chooseEntries(const PrintPdfOptions &options, const Disk &disk, QList<AddressRecord> &entries)
{
    const GroupCatalogue catalogue = loadSortedCatalogue(disk);
    QList<int> groups{0};
    QString what = QStringLiteral("the built-in group");
    if (options.allGroups) {
        // Without this stop, a catalogue that could not be read might pass for one with few
        // groups, and entries would be left out of the PDF without a word.
        if (const std::optional<UnreadFile> unread = unreadCatalogue(catalogue))
            return OutputGroupTexts::unread(*unread);
        // Group 0 is in the list already; with two user groups it becomes 0, 1, 2.
        for (int k = 1; k <= catalogue.count(); ++k)
            groups.append(k);
        what = QStringLiteral("all groups");
    } else if (!options.group.isEmpty()) {
        // The match is exact and the first of several equal names wins. 0 means not found here, so
        // the built-in group cannot be asked for by name.
        const int group = groupNamed(catalogue, options.group);
        if (group == 0)
            return QStringLiteral("There is no group named \"%1\".").arg(options.group);
        // Replaces the list, so that the built-in group is not printed as well.
        groups = {group};
        what = QStringLiteral("the group \"%1\"").arg(options.group);
    }
    for (int group : groups) {
        const OutputGroupRead read = readGroupForOutput(disk, catalogue, group);
        if (read.unread)
            return OutputGroupTexts::unread(*read.unread);
        entries += read.records;
    }
    // Tested on the sum of all chosen groups: an empty group among others is no failure.
    if (entries.isEmpty())
        return QStringLiteral("There is no entry to print in %1.").arg(what);
    return {};
}

// The line of what was written, with the entries whose labels were cut.
void report(const PrintPdfOptions &options, const BulkJob &job, const BulkPages &pages, QTextStream &out,
            QTextStream &err)
{
    out << QStringLiteral("%1: %2 %3, %4 %5")
               .arg(options.file)
               .arg(pages.pageCount)
               .arg(pages.pageCount == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
               .arg(job.entries.size())
               .arg(job.entries.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
        << '\n';
    // These numbers are places in job.entries, so the job must still hold the entries in the order
    // they were laid out in. The list goes to `err`, yet the command still succeeds.
    const QList<int> shortened = pages.shortenedEntries();
    if (!shortened.isEmpty()) {
        err << "karteko: " << shortened.size() << (shortened.size() == 1 ? " entry does" : " entries do")
            << " not fit a label and " << (shortened.size() == 1 ? "was" : "were") << " shortened:\n";
        for (int e : shortened)
            err << "  " << job.entries[e].name() << '\n';
    }
    out.flush();
    err.flush();
}

} // namespace

int runPrintPdfCommand(const PrintPdfOptions &options, QTextStream &out, QTextStream &err)
{
    Disk disk;
    SettingsStore settings;
    if (options.file.isEmpty())
        return fail(err, QStringLiteral("--print-pdf needs the name of the PDF file to write."));
    // Checked before any group is read, so that a refused name is reported without the work of the
    // layout.
    const OutputTarget target = resolveOutputFile(options.file, settings.filePath());
    if (!target.ok())
        return fail(err, OutputFileTexts::refusal(options.file, target.problem));

    BulkJob job;
    if (const QString problem = chooseSheet(options, job); !problem.isEmpty())
        return fail(err, problem);
    if (const QString problem = chooseEntries(options, disk, job.entries); !problem.isEmpty())
        return fail(err, problem);

    // No entry is selected here: only the layout and the sender lines are taken from the result,
    // and the addressees come from job.entries.
    const PrintSettings stored = loadPrintSettings(settings, nullptr);
    job.printMode = stored.printMode;
    job.senderLines = stored.senderLines;
    // The font follows the language the user chose last, as in the window.
    job.languageCode = languageCodeFromStored(settings.read(LanguageKey, QStringLiteral("E")));

    const BulkPages pages = layOutForPrinting(job);
    const QByteArray pdf = bulkJobAsPdf(job, pages);
    // Empty bytes mean failure, and stopping here keeps an empty file from being saved.
    if (pdf.isEmpty())
        return fail(err, QStringLiteral("The pages could not be made."));
    // Starts as None so that, after a failed save, a refused target can be told from a file that
    // could not be written.
    OutputProblem refused = OutputProblem::None;
    if (!saveOutputFile(disk, options.file, settings.filePath(), pdf, &refused))
        return fail(err, refused != OutputProblem::None ? OutputFileTexts::refusal(options.file, refused)
                                                        : QStringLiteral("%1 cannot be written.").arg(options.file));
    report(options, job, pages, out, err);
    return Success;
}

} // namespace karteko
