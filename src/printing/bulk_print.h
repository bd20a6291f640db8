// Printing many entries in one job: on envelopes, one entry a page in the
// stored layout, or on sheets of labels. Which entries there are to choose
// from, which of them a filter's words match, which entry goes on which page
// and label, and drawing one page of the job on any surface.
#pragma once

#include "printing/label_sheet.h"
#include "printing/print_settings.h"
#include "storage/address_record.h"
#include "storage/output_groups.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace karteko {

class CurrentGroupTable;
class Disk;
struct GroupCatalogue;

// An entry offered for printing and the group it belongs to (0 the built-in
// group, k user group k).
struct ListedEntry
{
    int group = 0;
    AddressRecord entry;
};

// The entries of one group as its data file holds them, read through the
// disk; none when the file is missing, unreadable or not the group's own.
QList<ListedEntry> entriesOfGroup(const Disk &disk, const GroupCatalogue &catalogue, int group);
// The entries of a table held in memory (the shown group's), as group `group`.
QList<ListedEntry> entriesOfTable(const CurrentGroupTable &table, int group);
// Every group's entries, group by group in the Groups menu's order: the
// built-in group first, then the user groups.
QList<ListedEntry> entriesOfAllGroups(const Disk &disk, const GroupCatalogue &catalogue);

// Which entries the words of `text` match, as the search matches them: with
// names only every word in the name, otherwise each word in one of the lines
// (capitals and small letters a to z alike). A text with no word matches
// nothing.
QList<bool> matchingEntries(const QList<ListedEntry> &entries, const QString &text, bool nameOnly);

enum class BulkLayout { Envelopes, Labels };

// Where an entry of the job is printed: its page (from 0) and, on label
// sheets, its label (0 = top left, row by row; -1 on envelopes).
struct PlacedEntry
{
    int entry = 0;
    int page = 0;
    int label = -1;
    bool operator==(const PlacedEntry &) const = default;
};

// The entries in the order given: one a page on envelopes; on labels from
// label `firstLabel` (1 = top left) of the first sheet on, filling each
// sheet row by row before the next. A first label outside the sheet counts
// as 1.
QList<PlacedEntry> planPages(BulkLayout layout, qsizetype entryCount, const LabelGrid &grid, int firstLabel);
int pageCountOf(const QList<PlacedEntry> &plan);

// Everything one job prints.
struct BulkJob
{
    BulkLayout layout = BulkLayout::Envelopes;
    LabelGrid grid;
    int firstLabel = 1;
    bool outlines = false; // thin outlines of every label of a sheet
    std::uint8_t printMode = 0;
    std::array<QString, SenderLineCount> senderLines;
    QString languageCode = QStringLiteral("E");
    QList<AddressRecord> entries;
};

// The job laid out: the page plan and, on labels, each entry's fitted text.
struct BulkPages
{
    QList<PlacedEntry> plan;
    int pageCount = 0;
    QList<LabelText> labels; // by entry; empty on envelopes
    // The entries whose label text had to be shortened, in job order.
    QList<int> shortenedEntries() const;
};

// Lays the job out, measuring label text on `measure` at the printed size.
BulkPages layOutBulkJob(PrintSurface &measure, const BulkJob &job);
// The same with each entry's label text already fitted (one per entry of the
// job, none on envelopes).
BulkPages layOutBulkJob(const BulkJob &job, QList<LabelText> labels);
// One entry's label text on the job's grid and font.
LabelText fitLabelOf(PrintSurface &measure, const BulkJob &job, const AddressRecord &entry);

// The envelope page of one entry: the job's layout and sender lines, the
// entry's lines with its default addressee lines switched on.
PrintSettings envelopeSettings(const BulkJob &job, const AddressRecord &entry);

// Where the surface's origin lies on the sheet, in millimetres from its
// top-left corner (the printable area's offset). Envelope pages are drawn
// from the surface's origin as a single print is; labels are placed from the
// sheet's corner, so the offset is taken off.
struct SheetOrigin
{
    double left = 0;
    double top = 0;
};

// Draws page `page` of the job; never clears the surface.
void drawBulkPage(PrintSurface &surface, bool forPrinter, const BulkJob &job, const BulkPages &pages, int page,
                  SheetOrigin origin);

// The same lists for an output that must not silently lack a group: the
// first group file (or, for all groups, the catalogue) that exists but cannot
// be read is told in `unread`, left as it is when already set.
QList<ListedEntry> entriesOfGroup(const Disk &disk, const GroupCatalogue &catalogue, int group,
                                  std::optional<UnreadFile> &unread);
QList<ListedEntry> entriesOfAllGroups(const Disk &disk, const GroupCatalogue &catalogue,
                                      std::optional<UnreadFile> &unread);

} // namespace karteko
