/*
 * Turns address entries into printed pages in steps that hand plain values on. Entries are
 * gathered from group files or a table in memory, and a filter's words yield one flag per entry. A
 * job's chosen entries are then given a page and label each, with fitted text for label sheets,
 * and finally one page at a time is drawn. Laying out must come before drawing, because drawing
 * takes both positions and fitted texts from the laid-out pages. Entry indexes tie these together,
 * so the job's entries must keep their order in between.
 */
#include "printing/bulk_print.h"

#include "common/entry_match.h"
#include "common/search_state.h"
#include "common/search_words.h"
#include "storage/catalogue_file.h"
#include "storage/group_file.h"
#include "storage/group_table.h"
#include "storage/stored_text.h"

#include <algorithm>

namespace karteko {

QList<ListedEntry> entriesOfGroup(const Disk &disk, const GroupCatalogue &catalogue, int group)
{
    QList<ListedEntry> listed;
    const QString fileName = ownDataFile(catalogue, group);
    if (fileName.isEmpty())
        return listed;
    const QList<AddressRecord> records = loadGroupTable(disk, fileName).records();
    listed.reserve(records.size());
    for (const AddressRecord &record : records)
        listed.append({group, record});
    return listed;
}

QList<ListedEntry> entriesOfTable(const CurrentGroupTable &table, int group)
{
    QList<ListedEntry> listed;
    const QList<AddressRecord> records = table.records();
    listed.reserve(records.size());
    for (const AddressRecord &record : records)
        listed.append({group, record});
    return listed;
}

QList<ListedEntry> entriesOfAllGroups(const Disk &disk, const GroupCatalogue &catalogue)
{
    QList<ListedEntry> listed;
    // Group 0 is the built-in one and is not part of the count, hence the inclusive bound: with
    // two user groups the loop reads 0, 1 and 2.
    for (int group = 0; group <= catalogue.count(); ++group)
        listed.append(entriesOfGroup(disk, catalogue, group));
    return listed;
}

QList<bool> matchingEntries(const QList<ListedEntry> &entries, const QString &text, bool nameOnly)
{
    // Starts all false and at full length, so every early return or skipped entry still leaves one
    // flag per entry, which callers index by list row.
    QList<bool> matches(entries.size(), false);
    SearchState search;
    splitSearchWords(text, nameOnly, search);
    if (search.wordCount == 0)
        return matches;
    const SearchWords words(search, SearchWalk::FindNext);
    if (words.unmatchable())
        return matches;
    QByteArray stored;
    for (qsizetype e = 0; e < entries.size(); ++e) {
        // The entry's lines as a data file holds them, folded as the search
        // folds them; a line no file could hold matches nothing.
        std::array<qsizetype, LinesPerEntry + 1> starts{};
        // One buffer serves every entry. Line starts are kept as offsets because appending can
        // move the buffer, which would leave pointers or views into it dangling.
        stored.clear();
        bool storable = true;
        for (int i = 0; i < LinesPerEntry && storable; ++i) {
            starts[size_t(i)] = stored.size();
            storable = appendStoredLine(entries[e].entry.lines[size_t(i)], stored);
            if (storable)
                stored.chop(2); // the line end
        }
        if (!storable)
            continue;
        // The extra last offset closes the final line, so each line's length is the next start
        // minus its own, empty lines included.
        starts[LinesPerEntry] = stored.size();
        foldStoredBytes(stored.data(), stored.size());
        // The views are made only after all appending and folding is done; they point into the
        // buffer and hold until the next entry clears it.
        std::array<QByteArrayView, LinesPerEntry> lines;
        for (int i = 0; i < LinesPerEntry; ++i)
            lines[size_t(i)] =
                QByteArrayView(stored.constData() + starts[size_t(i)], starts[size_t(i) + 1] - starts[size_t(i)]);
        matches[e] = MatchEntry(lines, words);
    }
    return matches;
}

QList<PlacedEntry> planPages(BulkLayout layout, qsizetype entryCount, const LabelGrid &grid, int firstLabel)
{
    QList<PlacedEntry> plan;
    plan.reserve(entryCount);
    // At least 1, since the slot is divided by this number below.
    const int perSheet = std::max(grid.labelsPerSheet(), 1);
    const int first = firstLabel >= 1 && firstLabel <= perSheet ? firstLabel - 1 : 0;
    for (qsizetype e = 0; e < entryCount; ++e) {
        if (layout == BulkLayout::Envelopes) {
            plan.append({int(e), int(e), -1});
        } else {
            // Slots count labels across all sheets. With 24 labels a sheet and first label 23,
            // entries 0 and 1 take slots 22 and 23 on page 0, and entry 2 takes slot 24, which is
            // page 1, label 0.
            const qsizetype slot = first + e;
            plan.append({int(e), int(slot / perSheet), int(slot % perSheet)});
        }
    }
    return plan;
}

int pageCountOf(const QList<PlacedEntry> &plan)
{
    // Relies on the plan running in page order, so that its last entry is on the last page; pages
    // count from 0, hence the added 1.
    return plan.isEmpty() ? 0 : plan.constLast().page + 1;
}

QList<int> BulkPages::shortenedEntries() const
{
    QList<int> shortened;
    // The indexes returned count within the job's entries, not within the list the user chose
    // from. On envelopes there are no labels, so the result is empty.
    for (qsizetype e = 0; e < labels.size(); ++e)
        if (labels[e].shortened())
            shortened.append(int(e));
    return shortened;
}

LabelText fitLabelOf(PrintSurface &measure, const BulkJob &job, const AddressRecord &entry)
{
    return fitLabelText(measure, printFontName(job.languageCode), defaultAddresseeLines(entry), job.grid.labelWidth,
                        job.grid.labelHeight);
}

BulkPages layOutBulkJob(const BulkJob &job, QList<LabelText> labels)
{
    BulkPages pages;
    pages.plan = planPages(job.layout, job.entries.size(), job.grid, job.firstLabel);
    pages.pageCount = pageCountOf(pages.plan);
    // Texts passed in for an envelope job are dropped. For labels the list must run parallel to
    // the job's entries, as drawing looks texts up by entry index.
    if (job.layout == BulkLayout::Labels)
        pages.labels = std::move(labels);
    return pages;
}

BulkPages layOutBulkJob(PrintSurface &measure, const BulkJob &job)
{
    QList<LabelText> labels;
    // Measuring is skipped for envelopes, where no fitted text is used; the other overload then
    // does the actual layout.
    if (job.layout == BulkLayout::Labels) {
        labels.reserve(job.entries.size());
        for (const AddressRecord &entry : job.entries)
            labels.append(fitLabelOf(measure, job, entry));
    }
    return layOutBulkJob(job, std::move(labels));
}

PrintSettings envelopeSettings(const BulkJob &job, const AddressRecord &entry)
{
    PrintSettings print;
    print.printMode = job.printMode;
    print.senderLines = job.senderLines;
    bool allFilled = true;
    for (int i = 0; i < AddresseeLineCount; ++i) {
        print.addresseeLines[size_t(i)] = entry.lines[size_t(i)];
        allFilled = allFilled && !entry.lines[size_t(i)].isEmpty();
        print.addresseePrint[size_t(i)] = allFilled;
    }
    return print;
}

void drawBulkPage(PrintSurface &surface, bool forPrinter, const BulkJob &job, const BulkPages &pages, int page,
                  SheetOrigin origin)
{
    // The plan runs in page order: the page's entries lie together.
    const auto first = std::lower_bound(pages.plan.cbegin(), pages.plan.cend(), page,
                                        [](const PlacedEntry &placed, int p) { return placed.page < p; });
    if (job.layout == BulkLayout::Envelopes) {
        // The search gives the first entry at or after the page, so a page without entries yields
        // the end or a later page's entry; the comparison keeps such a page blank.
        if (first != pages.plan.cend() && first->page == page)
            DrawLayout(surface, forPrinter, envelopeSettings(job, job.entries[first->entry]), job.languageCode);
        return;
    }
    const double scale = forPrinter ? 1.0 : surface.fontScale();
    const QString fontName = printFontName(job.languageCode);
    // Outlines cover the whole sheet, including labels before the first one used and those left
    // over after the last entry. They are drawn before the texts, which therefore lie on top.
    if (job.outlines)
        for (int label = 0; label < job.grid.labelsPerSheet(); ++label) {
            const MillimetreRect r = labelRect(job.grid, label);
            surface.drawRectangle(
                {r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top}, std::nullopt);
        }
    for (auto placed = first; placed != pages.plan.cend() && placed->page == page; ++placed) {
        const MillimetreRect r = labelRect(job.grid, placed->label);
        // The text starts one inset inside the label's corner, then moves back by the surface's
        // origin. A label edge at 12 mm with an origin of 5 mm lands at 7 mm on the surface, plus
        // the inset.
        drawLabelText(surface, scale, fontName, pages.labels[placed->entry], r.left + LabelInset - origin.left,
                      r.top + LabelInset - origin.top);
    }
}

QList<ListedEntry> entriesOfGroup(const Disk &disk, const GroupCatalogue &catalogue, int group,
                                  std::optional<UnreadFile> &unread)
{
    QList<ListedEntry> listed;
    const OutputGroupRead read = readGroupForOutput(disk, catalogue, group);
    // Only the first failure is kept, so a caller going through several groups with the same
    // variable reports the earliest one.
    if (read.unread && !unread)
        unread = read.unread;
    listed.reserve(read.records.size());
    for (const AddressRecord &record : read.records)
        listed.append({group, record});
    return listed;
}

QList<ListedEntry> entriesOfAllGroups(const Disk &disk, const GroupCatalogue &catalogue,
                                      std::optional<UnreadFile> &unread)
{
    // The catalogue is checked before any group, so its failure takes precedence over a group
    // file's. The loop still goes through the groups after a failure; the caller must look at
    // `unread` before relying on the list.
    if (!unread)
        unread = unreadCatalogue(catalogue);
    QList<ListedEntry> listed;
    for (int group = 0; group <= catalogue.count(); ++group)
        listed.append(entriesOfGroup(disk, catalogue, group, unread));
    return listed;
}

} // namespace karteko
