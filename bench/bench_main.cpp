// Figures at the program's limits, each set against the floor the machine
// itself sets for the same work, measured in the same run, and a table of how
// the figures grow with the size of a group. Nothing here passes or fails: it
// prints the figures and their ratios.
#include "bench_printing.h"
#include "generators.h"

#include "book/address_book.h"
#include "book/entry_operations.h"
#include "common/search_words.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"
#include "exchange/ten_lines.h"
#include "search/search_walk.h"
#include "storage/catalogue_file.h"
#include "support/storage_support.h"

#include "common/app_state.h"
#include "common/settings_store.h"
#include "mainwindow/main_window.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/line_codec.h"
#include "storage/name_order.h"
#include "storage/stored_text.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

using namespace karteko;

namespace {

// Registers Google Benchmark functions, runs them and prints tables of ratios between their
// figures. The data sets are built once, in function-local statics over temporary folders, and the
// benchmarks reach them through the process's current folder, so code using a relative file name
// must switch folder first. Collector keeps the seconds per iteration under each registered name,
// and main looks the figures up again by the same text. Peak memory is measured apart, by starting
// this same executable as a child with a special argument. Three such arguments make main do one
// other job and return before any benchmark.
constexpr int LargeGroup = 32767;
constexpr int MaxGroups = MaxUserGroups;
// The growth table makes a column from each size, but its last columns look up 1000, 32767 and
// 200000 by literal text, so those three must stay in the list.
const std::vector<int> GrowthSizes{1000, 4000, 16000, 32767, 100000, 200000};

// A group of n entries out of name order, with the runs of equal names that
// real data has (the generator's names repeat about n / 960 times).
QList<AddressRecord> shuffledGroup(int n)
{
    // At 32767 entries a name repeats about 34 times, so the shuffle scatters many equal names
    // through the group.
    QList<AddressRecord> records = bench::centralEuropeanGroup(n);
    // The fixed seed gives the same order on each run, so the figures of two runs are about the
    // same data.
    std::mt19937 random(12345);
    std::shuffle(records.begin(), records.end(), random);
    return records;
}

struct Data
{
    QTemporaryDir empty; // no data at all
    QTemporaryDir large; // a 32767-entry built-in group
    QTemporaryDir full;  // the large built-in group and 9999 groups of 10
    // The built-in group's file exactly as written: the input of the codec benchmarks, the content
    // of the plain writes and the size that the memory figures are set against.
    QByteArray largeBytes;
    CurrentGroupTable largeTable;    // in name order
    CurrentGroupTable unsortedTable; // the same size, out of order
    // The same entries in the same order as the two tables, for the nested-loop versions that work
    // on plain lists.
    QList<AddressRecord> largeRecords, unsortedRecords;
};

Data &data()
{
    // Built on the first call and kept until the process ends, because main registers benchmarks
    // with pointers to its members. The first call also leaves the `full` folder as the current
    // one.
    static Data *d = [] {
        auto *made = new Data;
        QDir::setCurrent(made->large.path());
        bench::writeData(LargeGroup, 0, 0);
        // The name is relative, so this reads from the folder made current two lines above.
        made->largeBytes = *Disk().read(BuiltInGroupFileName);
        made->largeTable = CurrentGroupTable(made->largeBytes);
        // This table is made from bytes, so its file name is set by hand. AddWithSave later saves
        // a table derived from it, and saveGroupTable is handed no other name.
        made->largeTable.fileName = BuiltInGroupFileName;
        made->largeRecords = made->largeTable.records();
        made->unsortedRecords = shuffledGroup(LargeGroup);
        made->unsortedTable = *CurrentGroupTable::fromRecords(made->unsortedRecords);
        made->unsortedTable.fileName = BuiltInGroupFileName;
        QDir::setCurrent(made->full.path());
        bench::writeData(LargeGroup, MaxGroups, 10);
        return made;
    }();
    return *d;
}

// One folder per size of the growth table, with that many entries in the
// built-in group and no user groups.
struct Sized
{
    QTemporaryDir dir;
    CurrentGroupTable sorted, unsorted;
};

Sized &sized(int n)
{
    // Each size is held through a pointer, so the addresses of its folder and tables, which the
    // registered benchmarks keep, stay the same as further sizes are added.
    static std::map<int, std::unique_ptr<Sized>> made;
    auto &slot = made[n];
    // Only the first call for a size writes data and changes the current folder; later calls just
    // return what is there.
    if (!slot) {
        slot = std::make_unique<Sized>();
        QDir::setCurrent(slot->dir.path());
        bench::writeData(n, 0, 0);
        slot->sorted = loadGroupTable(Disk(), BuiltInGroupFileName);
        slot->unsorted = *CurrentGroupTable::fromRecords(shuffledGroup(n));
        slot->unsorted.fileName = BuiltInGroupFileName;
    }
    return *slot;
}

void inFolder(const QTemporaryDir &dir)
{
    // The current folder belongs to the whole process, so the choice lasts until the next switch,
    // also beyond the benchmark that made it.
    QDir::setCurrent(dir.path());
}

AddressRecord newEntry()
{
    AddressRecord added;
    added.lines[0] = QStringLiteral("Nagy Zoltán");
    added.lines[1] = QStringLiteral("Fő utca 1.");
    return added;
}

// A name change in the middle of a group, to a name near the front.
AddressRecord renamed(const CurrentGroupTable &table, qsizetype position)
{
    // This is a copy, so the shared table keeps its own entry.
    AddressRecord changed = table.record(position);
    changed.lines[0] = QStringLiteral("Ágoston Péter");
    return changed;
}

// Decoding whole stored text against copying and against widening the same
// bytes to UTF-16, the floor of any decoder.
void CodecCopy(benchmark::State &state)
{
    const QByteArray &bytes = data().largeBytes;
    // Allocated once, outside the loop, so that the copy is timed without an allocation. The
    // widening and the decoding each make a new string per iteration.
    QByteArray target(bytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), size_t(bytes.size()));
        // Handing out the pointer and then clobbering memory makes the compiler treat the copied
        // bytes as read; otherwise it could drop the memcpy.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // The byte count lets the console report show throughput beside the time.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void CodecWiden(benchmark::State &state)
{
    const QByteArray &bytes = data().largeBytes;
    for (auto _ : state) {
        // Latin-1 maps each byte to one 16-bit unit, so this does no more than allocate twice the
        // size and widen.
        const QString text = QString::fromLatin1(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void CodecDecode(benchmark::State &state)
{
    const QByteArray &bytes = data().largeBytes;
    for (auto _ : state) {
        const QString text = decodeStoredText(bytes);
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// What a real save of the large group encodes after one entry was added: the
// bytes of the new file, made from the table.
void SaveBytes(benchmark::State &state)
{
    // The entry is added before the loop, so only the making of the bytes is timed.
    const AddedEntry added = addEntry(data().largeTable, newEntry());
    for (auto _ : state)
        benchmark::DoNotOptimize(added.table.bytes().constData());
}

// Loading the large group against reading its bytes; the full data set
// (catalogue and large group) against reading both files.
void LoadReadBytes(benchmark::State &state)
{
    inFolder(data().large);
    for (auto _ : state) {
        // The file object lives inside the loop, so the floor includes opening and closing as well
        // as reading.
        QFile file(BuiltInGroupFileName);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll().size());
    }
}

// The disk's own read: the checks of the file, its line count and its stamp.
void LoadDiskRead(benchmark::State &state)
{
    inFolder(data().large);
    const Disk disk;
    for (auto _ : state)
        benchmark::DoNotOptimize(disk.readFile(BuiltInGroupFileName).bytes.size());
}

void LoadTable(benchmark::State &state)
{
    // Uses the same folder and file as the two benchmarks above, since the final table divides
    // this figure by each of theirs.
    inFolder(data().large);
    const Disk disk;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadGroupTable(disk, BuiltInGroupFileName).count());
}

void LoadFullReadBytes(benchmark::State &state)
{
    // The full folder also holds thousands of small group files; only the catalogue and the
    // built-in group are read here, to match LoadFull.
    inFolder(data().full);
    for (auto _ : state)
        for (const QString &name : {CatalogueFileName, BuiltInGroupFileName}) {
            QFile file(name);
            file.open(QIODevice::ReadOnly);
            benchmark::DoNotOptimize(file.readAll().size());
        }
}

void LoadFull(benchmark::State &state)
{
    inFolder(data().full);
    const Disk disk;
    for (auto _ : state) {
        const GroupCatalogue catalogue = loadSortedCatalogue(disk);
        benchmark::DoNotOptimize(catalogue.entries.constData());
        benchmark::DoNotOptimize(loadGroupTable(disk, BuiltInGroupFileName).count());
    }
}

// A whole main window with what it needs. The order of the members matters: `state` takes `disk`
// and `settings`, and `form` takes `state`, so each must be built before the next, and destruction
// runs the other way round. The users of this type make the data folder current before they create
// one.
struct Window
{
    Disk disk;
    SettingsStore settings;
    AppState state{disk, settings};
    Form1 form{state};
};

void LoadWithList(benchmark::State &state)
{
    inFolder(data().large);
    // The window is built once and never shown. Each iteration tells its book that the shown group
    // changed on disk, so the timing covers that path and not the start-up.
    Window window;
    for (auto _ : state)
        window.form.book().applyOutsideChange(AddressBook::ChangedFile::ShownGroup);
}

// The start-up sort of 9999 names in creation order.
void SortFast(benchmark::State &state)
{
    const QList<GroupEntry> created = bench::createdGroups(MaxGroups);
    for (auto _ : state) {
        // A fresh copy per iteration, since otherwise all sorts but the first would get a list
        // already in order. Qt shares the elements until the first change, so the real copying
        // falls inside the timing.
        QList<GroupEntry> entries = created;
        sortGroupsByName(entries);
        benchmark::DoNotOptimize(entries.constData());
    }
}

// Compares each entry with all later ones and swaps when the later name is less. For c, a, b the
// first pass gives a, c, b and the second a, b, c. At 9999 names that is 9999 * 9998 / 2 =
// 49,985,001 comparisons, which is why main registers it for a single iteration.
void SortLiteral(benchmark::State &state)
{
    const QList<GroupEntry> created = bench::createdGroups(MaxGroups);
    for (auto _ : state) {
        QList<GroupEntry> entries = created;
        for (qsizetype i = 0; i + 1 < entries.size(); ++i)
            for (qsizetype j = i + 1; j < entries.size(); ++j)
                if (nameLess(entries[j].name, entries[i].name))
                    std::swap(entries[i], entries[j]);
        benchmark::DoNotOptimize(entries.constData());
    }
}

// Adding one entry to the large group, save included, against a plain write
// of the same bytes and the same write synced to the disk.
void AddWithSave(benchmark::State &state, int n)
{
    // The saves go to a folder of their own, so the shared data sets stay as they were written.
    QTemporaryDir dir;
    inFolder(dir);
    Disk disk;
    // The large group takes the table from data() even when the call comes from the growth series,
    // so add/with_save and growth/add_save/32767 start from the same table.
    CurrentGroupTable table = n == LargeGroup ? data().largeTable : sized(n).sorted;
    // Repeated because data() or sized() may have switched to another folder while building its
    // data.
    inFolder(dir);
    const AddressRecord added = newEntry();
    // The program's own path: each save first checks the file on disk
    // against what was last written (read again and hashed).
    if (!disk.save(BuiltInGroupFileName, table.bytes()))
        state.SkipWithError("save failed");
    // The starting point of the chain of stamps: it describes the file just written, which the
    // first timed save will find.
    FileStamp stamp = disk.readFile(BuiltInGroupFileName).stamp;
    for (auto _ : state) {
        // Each iteration adds to the unchanged `table`, so the group does not grow from round to
        // round and each save writes n + 1 entries.
        AddedEntry result = addEntry(table, added);
        result.table.stamp = stamp;
        // A run marked with an error is left out by Collector, so the ratios that depend on it are
        // not printed.
        if (saveGroupTable(disk, result.table) != SaveOutcome::Saved)
            state.SkipWithError("save failed");
        // The next result is again derived from `table`, which knows nothing of this save, so the
        // stamp is carried over by hand. Without it the check before the next save would compare
        // the file with an outdated stamp.
        stamp = result.table.stamp;
    }
}

void PlainWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    inFolder(dir);
    const QByteArray &bytes = data().largeBytes;
    for (auto _ : state) {
        // Writes without asking for a sync, so the bytes may still be in the system's cache when
        // the iteration ends.
        QFile file(BuiltInGroupFileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
    }
}

void PlainWriteSynced(benchmark::State &state)
{
    QTemporaryDir dir;
    inFolder(dir);
    const QByteArray &bytes = data().largeBytes;
    for (auto _ : state) {
        QFile file(BuiltInGroupFileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        // Qt's own buffer must reach the kernel first, as fdatasync only covers data the kernel
        // already has.
        file.flush();
        ::fdatasync(file.handle());
        file.close();
    }
}

// A name change in the middle of a group, against the nested loops.
void ModifyFast(benchmark::State &state, const CurrentGroupTable *table)
{
    // For 32767 entries this is position 16383, with as many entries before it as after it.
    const qsizetype position = table->count() / 2;
    const AddressRecord changed = renamed(*table, position);
    for (auto _ : state)
        benchmark::DoNotOptimize(modifyEntry(*table, position, changed).position);
}

void ModifyLiteral(benchmark::State &state, const QList<AddressRecord> *group)
{
    // The same middle position and the same new name as in ModifyFast, so that both do the same
    // change.
    const qsizetype position = group->size() / 2;
    AddressRecord changed = (*group)[position];
    changed.lines[0] = QStringLiteral("Ágoston Péter");
    for (auto _ : state) {
        // The write on the next line separates this copy from the shared list, so the copying of
        // the list is part of the time. The group itself stays unchanged for the next iteration.
        QList<AddressRecord> records = *group;
        records[position] = changed;
        // Follows the changed entry through the sort. The loops make 32767 * 32766 / 2 =
        // 536,821,761 comparisons for the large group, hence the single iteration in main.
        qsizetype pos = position;
        for (qsizetype v = 0; v + 1 < records.size(); ++v)
            for (qsizetype w = v + 1; w < records.size(); ++w)
                if (nameLess(records[w].name(), records[v].name())) {
                    // A swap moves the followed entry only if it is one of the two. With pos 5,
                    // swapping 2 and 5 gives 2; swapping 2 and 7 after that gives 7; swapping 3
                    // and 4 leaves it alone.
                    pos = pos == v ? w : pos == w ? v : pos;
                    std::swap(records[v], records[w]);
                }
        benchmark::DoNotOptimize(pos);
    }
}

// A find-first miss over every group, against opening, reading and closing
// the same files.
void FindFirstMiss(benchmark::State &state, const QTemporaryDir *dir)
{
    inFolder(*dir);
    const Disk disk;
    // The catalogue is used in the order it is read, without the start-up sort, and is loaded
    // outside the timing.
    const GroupCatalogue catalogue{readCatalogue(disk), {}};
    SearchState search;
    // A miss is needed to make the walk go through everything. Should the generated data ever
    // contain this word, the check in the loop marks the run as failed.
    splitSearchWords(QStringLiteral("Xylofon"), false, search);
    for (auto _ : state)
        if (FindFirst(disk, catalogue, search))
            state.SkipWithError("found what is not there");
}

void ReadEveryGroup(benchmark::State &state)
{
    inFolder(data().full);
    const GroupCatalogue catalogue{readCatalogue(Disk()), {}};
    for (auto _ : state) {
        qsizetype total = 0;
        // Number 0 is the built-in group and g from 1 upwards is entry g - 1 of the catalogue, so
        // the loop runs up to and including count(): 9999 user groups make 10,000 files.
        for (int g = 0; g <= catalogue.count(); ++g) {
            QFile file(g == 0 ? BuiltInGroupFileName : catalogue.entries[g - 1].fileName);
            if (file.open(QIODevice::ReadOnly))
                total += file.readAll().size();
        }
        benchmark::DoNotOptimize(total);
    }
}

// Start-up to the shown main window, in this process.
void StartUp(benchmark::State &state, const QTemporaryDir *dir)
{
    inFolder(*dir);
    for (auto _ : state) {
        // Made inside the loop, so building the window and taking it down are both part of the
        // figure.
        Window window;
        window.form.show();
        // Showing only queues work; the pending events must be handled here for the layout and the
        // first drawing to count.
        QApplication::processEvents();
    }
}

// The Groups menu at 9999 groups: its first opening in a fresh window (the
// items are built then), and a later one.
void GroupsMenuFirstOpening(benchmark::State &state)
{
    inFolder(data().full);
    for (auto _ : state) {
        // Only the popup and its events are timed. Building the window, hiding the menu and
        // destroying the window happen while the clock is stopped.
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        window->form.show();
        QApplication::processEvents();
        // The menu is looked up by object name and used at once, so this text must match the name
        // the window gives it; findChild returns null when nothing matches.
        QMenu *menu = window->form.findChild<QMenu *>(QStringLiteral("mnu2"));
        state.ResumeTiming();
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        state.PauseTiming();
        menu->hide();
        QApplication::processEvents();
        // Destroyed while the timing is paused, so that the next iteration meets a menu that has
        // never been opened.
        window.reset();
        state.ResumeTiming();
    }
}

void GroupsMenuLaterOpening(benchmark::State &state)
{
    inFolder(data().full);
    Window window;
    window.form.show();
    QMenu *menu = window.form.findChild<QMenu *>(QStringLiteral("mnu2"));
    // One opening before the loop gets the building of the items out of the way. Inside the loop
    // the hiding is timed too, unlike in the first-opening benchmark.
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    menu->hide();
    QApplication::processEvents();
    for (auto _ : state) {
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        menu->hide();
        QApplication::processEvents();
    }
}

// Collects each run's time per iteration for the ratio table.
class Collector : public benchmark::ConsoleReporter
{
public:
    // Keyed by the name given at registration, without the suffixes the library adds for settings
    // such as a fixed iteration count. So "sort9999/literal" is found under just that text.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Failed runs and runs without iterations are left out, which later reads as a missing
        // figure. If a name is reported more than once, the last one stays.
        for (const Run &run : runs)
            if (run.iterations > 0 && !run.error_occurred)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() * 1e-9 *
                                                      (run.time_unit == benchmark::kNanosecond    ? 1
                                                       : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                       : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                                                  : 1e9);
        // The base class still prints its usual console lines; collecting comes on top of that.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The peak resident memory of this process, in KiB.
long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line has the form "VmHWM: 51200 kB". Dropping the six characters of the label and
    // trimming leaves "51200 kB", and the part before the space becomes the number. The result is
    // -1 if the file cannot be opened or has no such line.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Started as a child: the main window over `folder`, then the peak memory.
int measurePeakMemory(const QString &folder)
{
    QDir::setCurrent(folder);
    {
        // The window is gone before the figure is read, which does no harm: the kernel keeps the
        // highest value reached.
        Window window;
        window.form.show();
        QApplication::processEvents();
    }
    // The parent turns the whole standard output into one number, so nothing else may be printed
    // there.
    std::printf("%ld\n", peakMemoryKiB());
    return 0;
}

// The exchange: a file of 32767 cards read into ten lines each, against
// reading its bytes; 32767 entries exported, against writing the same bytes.
struct ExchangeData
{
    QTemporaryDir folder;
    QString cards;       // 32767 vCard 4.0 cards of the large group
    QByteArray exported; // the bytes an export of the large group writes
};

ExchangeData &exchangeData()
{
    // Built on the first call, which main makes before the benchmarks run, so the work is not
    // timed in any of them. It leaves the large group's folder as the current one.
    static ExchangeData *d = [] {
        auto *made = new ExchangeData;
        inFolder(data().large);
        const QList<ExportItem> items = exportItems(Disk(), GroupCatalogue{}, ExportScope::Group, 0).items;
        made->exported = exportBytes(items, ExchangeFormat::VCard4, false);
        // A full path inside the temporary folder, so the import benchmarks work whatever the
        // current folder is.
        made->cards = made->folder.filePath(QStringLiteral("cards.vcf"));
        QFile file(made->cards);
        // The card file holds exactly the exported bytes, so the import reads back what the export
        // made.
        if (file.open(QIODevice::WriteOnly))
            file.write(made->exported);
        return made;
    }();
    return *d;
}

void ImportReadBytes(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(exchangeData().cards);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

void ImportReadCards(benchmark::State &state)
{
    for (auto _ : state) {
        // The timing covers both steps, reading the file into contacts and turning each contact
        // into an entry.
        const ReadOutcome outcome = readExchangeFile(exchangeData().cards);
        qsizetype entries = 0;
        // Each contact that gives an entry adds 1, so a single card that gives none leaves the sum
        // below 32767 and fails the run.
        for (const Contact &contact : outcome.contacts)
            entries += entryFromContact(contact).has_value();
        if (entries != LargeGroup)
            state.SkipWithError("not every card was read");
    }
}

void ExportGroup(benchmark::State &state)
{
    inFolder(data().large);
    Disk disk;
    const QString target = exchangeData().folder.filePath(QStringLiteral("export.vcf"));
    for (auto _ : state) {
        // The items are gathered anew each time, so the figure covers collecting, formatting and
        // saving.
        const QList<ExportItem> items = exportItems(disk, GroupCatalogue{}, ExportScope::Group, 0).items;
        if (!disk.save(target, exportBytes(items, ExchangeFormat::VCard4, false)))
            state.SkipWithError("the export was not saved");
    }
}

void ExportPlainWrite(benchmark::State &state)
{
    const QString target = exchangeData().folder.filePath(QStringLiteral("plain.vcf"));
    for (auto _ : state) {
        QFile file(target);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Writes the bytes prepared by exchangeData(), so no formatting is part of this floor.
        file.write(exchangeData().exported);
        file.close();
    }
}

void ExportPlainWriteSynced(benchmark::State &state)
{
    const QString target = exchangeData().folder.filePath(QStringLiteral("synced.vcf"));
    for (auto _ : state) {
        QFile file(target);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(exchangeData().exported);
        // As in PlainWriteSynced, the flush has to come before the sync.
        file.flush();
        ::fdatasync(file.handle());
        file.close();
    }
}

long childPeakMemory(const QString &folder)
{
    // A separate process is needed because the peak of this one already includes all the benchmark
    // data and can never go down again.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory=") + folder});
    // Waits two minutes at most. Output that is not a number, or no output, turns into 0 below.
    child.waitForFinished(120000);
    return child.readAllStandardOutput().trimmed().toLong();
}

// --write-data=FOLDER:ENTRIES:GROUPS writes a data set for the start-up script.
int writeDataSet(const QString &request)
{
    // "set:1000:5" gives the folder `set` with 1000 entries in the built-in group and 5 user
    // groups of 10. A colon within the folder name makes more than three parts and ends with exit
    // code 2, as does a folder that cannot be made.
    const QStringList parts = request.split(QLatin1Char(':'));
    if (parts.size() != 3 || !QDir().mkpath(parts[0]))
        return 2;
    QDir::setCurrent(parts[0]);
    bench::writeData(parts[1].toInt(), parts[2].toInt(), 10);
    return 0;
}

// --menu-cold=FOLDER: ten fresh windows over the folder, each opening the
// Groups menu once; for a profiler.
int openMenusCold(const QString &folder)
{
    QDir::setCurrent(folder);
    for (int i = 0; i < 10; ++i) {
        Window window;
        window.form.show();
        QApplication::processEvents();
        QMenu *menu = window.form.findChild<QMenu *>(QStringLiteral("mnu2"));
        QElapsedTimer clock;
        clock.start();
        // Called directly so that filling the menu can be timed apart from showing it. The popup
        // time is the difference between the two readings of the same clock.
        window.form.fillGroupsMenu();
        const qint64 fill = clock.nsecsElapsed();
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        const qint64 shown = clock.nsecsElapsed();
        menu->hide();
        QApplication::processEvents();
        std::fprintf(stderr, "fill %.1f ms, popup %.1f ms\n", fill / 1e6, (shown - fill) / 1e6);
        clock.restart();
    }
    return 0;
}

qint64 fileSize(const QTemporaryDir &dir, const QString &name)
{
    return QFileInfo(dir.filePath(name)).size();
}

int main(int argc, char **argv)
{
    // Handled first and with a QCoreApplication only, so writing a data set needs no display
    // platform. The number 13 is the length of the option's text, and what follows it is the
    // request.
    if (argc == 2 && std::strncmp(argv[1], "--write-data=", 13) == 0) {
        QCoreApplication app(argc, argv);
        return writeDataSet(QString::fromLocal8Bit(argv[1] + 13));
    }
    // Qt picks its platform when the QApplication is created, so this must be set before that; the
    // windows are then drawn without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings looked up through this variable start from an empty folder. It is declared before
    // `app` and so outlives it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--peak-memory=", 14) == 0)
        return measurePeakMemory(QString::fromLocal8Bit(argv[1] + 14));
    if (argc == 2 && std::strncmp(argv[1], "--menu-cold=", 12) == 0)
        return openMenusCold(QString::fromLocal8Bit(argv[1] + 12));
    std::fprintf(stderr, "Writing the benchmark data (32767 entries, 9999 groups, groups of 1k to 200k)...\n");
    // All data is built before the registrations, which take addresses inside it, and so that no
    // benchmark pays for it.
    data();
    for (int n : GrowthSizes)
        sized(n);

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("codec/copy", CodecCopy);
    benchmark::RegisterBenchmark("codec/widen", CodecWiden);
    benchmark::RegisterBenchmark("codec/decode", CodecDecode);
    benchmark::RegisterBenchmark("save/bytes", SaveBytes)->Unit(ms);
    benchmark::RegisterBenchmark("load/read_bytes", LoadReadBytes)->Unit(ms);
    benchmark::RegisterBenchmark("load/disk_read", LoadDiskRead)->Unit(ms);
    benchmark::RegisterBenchmark("load/table", LoadTable)->Unit(ms);
    benchmark::RegisterBenchmark("load/with_list", LoadWithList)->Unit(ms);
    benchmark::RegisterBenchmark("load/full_read_bytes", LoadFullReadBytes)->Unit(ms);
    benchmark::RegisterBenchmark("load/full", LoadFull)->Unit(ms);
    benchmark::RegisterBenchmark("sort9999/fast", SortFast)->Unit(ms);
    benchmark::RegisterBenchmark("sort9999/literal", SortLiteral)->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("modify32767/fast", ModifyFast, &data().largeTable)->Unit(ms);
    benchmark::RegisterBenchmark("modify32767/literal", ModifyLiteral, &data().largeRecords)->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark("modify32767_unsorted/fast", ModifyFast, &data().unsortedTable)->Unit(ms);
    benchmark::RegisterBenchmark("modify32767_unsorted/literal", ModifyLiteral, &data().unsortedRecords)
        ->Unit(ms)
        ->Iterations(1);
    benchmark::RegisterBenchmark("find_first_miss/walk", FindFirstMiss, &data().full)->Unit(ms);
    benchmark::RegisterBenchmark("find_first_miss/read_files", ReadEveryGroup)->Unit(ms);
    benchmark::RegisterBenchmark("add/with_save", AddWithSave, LargeGroup)->Unit(ms);
    benchmark::RegisterBenchmark("add/plain_write", PlainWrite)->Unit(ms);
    benchmark::RegisterBenchmark("add/plain_write_synced", PlainWriteSynced)->Unit(ms);
    benchmark::RegisterBenchmark("startup/empty", StartUp, &data().empty)->Unit(ms);
    benchmark::RegisterBenchmark("startup/full", StartUp, &data().full)->Unit(ms);
    benchmark::RegisterBenchmark("groups_menu/first_opening", GroupsMenuFirstOpening)->Unit(ms)->Iterations(10);
    benchmark::RegisterBenchmark("groups_menu/later_opening", GroupsMenuLaterOpening)->Unit(ms);
    // The names made here have the form growth/kind/size, and the growth table at the end puts
    // them together again the same way. The lambda refers to an object that sized() keeps for the
    // rest of the run. The minimum time of 0.2 s shortens this long series against the library's
    // default of half a second.
    for (int n : GrowthSizes) {
        const std::string size = std::to_string(n);
        Sized &s = sized(n);
        benchmark::RegisterBenchmark(("growth/load/" + size).c_str(),
                                     [&s](benchmark::State &state) {
                                         inFolder(s.dir);
                                         const Disk disk;
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(
                                                 loadGroupTable(disk, BuiltInGroupFileName).count());
                                     })
            ->Unit(ms)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark(("growth/startup/" + size).c_str(), StartUp, &s.dir)->Unit(ms)->MinTime(0.2);
        benchmark::RegisterBenchmark(("growth/search_miss/" + size).c_str(), FindFirstMiss, &s.dir)
            ->Unit(ms)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark(("growth/add_save/" + size).c_str(), AddWithSave, n)->Unit(ms)->MinTime(0.2);
        benchmark::RegisterBenchmark(("growth/modify_sorted/" + size).c_str(), ModifyFast, &s.sorted)
            ->Unit(ms)
            ->MinTime(0.2);
        benchmark::RegisterBenchmark(("growth/modify_unsorted/" + size).c_str(), ModifyFast, &s.unsorted)
            ->Unit(ms)
            ->MinTime(0.2);
    }
    // The tables below do not look up these figures, so they appear only in the console report.
    bench::registerPrintingBenchmarks();
    exchangeData();
    benchmark::RegisterBenchmark("import/read_bytes", ImportReadBytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("import/read_cards", ImportReadCards)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/group", ExportGroup)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/plain_write", ExportPlainWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/plain_write_synced", ExportPlainWriteSynced)->Unit(benchmark::kMillisecond);

    // Takes the library's own options, such as a filter, out of the arguments. With a filter only
    // some benchmarks run, so the code below has to cope with missing figures.
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    // A name without a figure gives NaN, which the two printing helpers take as a reason to leave
    // out the row.
    auto seconds = [&](const std::string &name) {
        const auto it = collector.seconds.find(name);
        return it == collector.seconds.end() ? std::nan("") : it->second;
    };
    // Prints both times in milliseconds and the first divided by the second: 0.006 s against 0.002
    // s gives 6.000 ms, 2.000 ms and 3.00x. The target is only printed, never compared. In the
    // "literal / fast" rows the slow version comes first, so a larger ratio is better there.
    auto ratio = [&](const char *label, const char *measured, const char *floor, const char *target) {
        const double a = seconds(measured), b = seconds(floor);
        if (std::isnan(a) || std::isnan(b))
            return;
        std::printf("| %-46s | %10.3f ms | %10.3f ms | %8.2fx | %-10s |\n", label, a * 1e3, b * 1e3, a / b, target);
    };
    auto figure = [&](const char *label, const char *measured, const char *target) {
        const double a = seconds(measured);
        if (!std::isnan(a))
            std::printf("| %-46s | %10.3f ms | %13s | %9s | %-10s |\n", label, a * 1e3, "", "", target);
    };
    std::printf("\n| %-46s | %13s | %13s | %9s | %-10s |\n", "figure", "measured", "against", "ratio", "target");
    // Each run of dashes is two longer than its column's width, for the spaces beside the text.
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(15, '-').c_str(),
                std::string(15, '-').c_str(), std::string(11, '-').c_str(), std::string(12, '-').c_str());
    ratio("decode group bytes / widen (fromLatin1)", "codec/decode", "codec/widen", "<= 3x");
    ratio("decode group bytes / copy", "codec/decode", "codec/copy", "figure");
    ratio("widen group bytes / copy", "codec/widen", "codec/copy", "figure");
    ratio("bytes of a real save (32767 + 1) / copy", "save/bytes", "codec/copy", "figure");
    ratio("load 32767 entries / read bytes", "load/table", "load/read_bytes", "<= 3x");
    ratio("load 32767 entries / the disk's read", "load/table", "load/disk_read", "figure");
    ratio("the disk's read (checks, lines, stamp) / read", "load/disk_read", "load/read_bytes", "figure");
    ratio("load full data (catalogue + 32767) / read", "load/full", "load/full_read_bytes", "<= 3x");
    ratio("read shown group with list / table load", "load/with_list", "load/table", "<= 2x");
    ratio("start-up sort 9999: literal / fast", "sort9999/literal", "sort9999/fast", ">= 100x");
    ratio("modify at 32767, sorted: literal / fast", "modify32767/literal", "modify32767/fast", ">= 1000x");
    ratio("modify at 32767, unsorted: literal / fast", "modify32767_unsorted/literal", "modify32767_unsorted/fast",
          ">= 1000x");
    ratio("find-first miss, 9999 groups / read files", "find_first_miss/walk", "find_first_miss/read_files", "<= 2x");
    ratio("add one entry with save / synced plain write", "add/with_save", "add/plain_write_synced", "<= 2x");
    ratio("add one entry with save / plain write", "add/with_save", "add/plain_write", "figure");
    ratio("start-up full / empty (in process)", "startup/full", "startup/empty", "figure");
    figure("Groups menu at 9999: first opening (cold)", "groups_menu/first_opening", "<= 100 ms");
    figure("Groups menu at 9999: a later opening", "groups_menu/later_opening", "figure");
    ratio("read 32767 vCards into entries / read bytes", "import/read_cards", "import/read_bytes", "<= 5x");
    ratio("export 32767 entries as vCard / plain write", "export/group", "export/plain_write", "<= 3x");
    ratio("export 32767 entries / synced plain write", "export/group", "export/plain_write_synced", "figure");

    // The child over the empty folder gives the program's own share, which is subtracted below so
    // that only the memory added by the data is set against the file sizes.
    const long empty = childPeakMemory(data().empty.path());
    const long large = childPeakMemory(data().large.path());
    const long full = childPeakMemory(data().full.path());
    const double largeKiB = double(data().largeBytes.size()) / 1024.0;
    // Counts only the catalogue and the built-in group, not the files of the user groups.
    const double fullKiB =
        double(fileSize(data().full, CatalogueFileName) + fileSize(data().full, BuiltInGroupFileName)) / 1024.0;
    // All values are in KiB until printed. With 8192 KiB extra for a file of 2048 KiB the row
    // shows 8.0 MiB, 2.0 MiB and 4.00x.
    std::printf("| %-46s | %10.1f MiB | %10.1f MiB | %8.2fx | %-10s |\n", "peak memory, 32767 entries: extra / file",
                double(large - empty) / 1024.0, largeKiB / 1024.0, double(large - empty) / largeKiB, "<= 4x");
    std::printf("| %-46s | %10.1f MiB | %10.1f MiB | %8.2fx | %-10s |\n", "peak memory, full data: extra / files",
                double(full - empty) / 1024.0, fullKiB / 1024.0, double(full - empty) / fullKiB, "<= 4x");
    std::printf("\nPeak memory: empty program %.1f MiB, with the 32767-entry group %.1f MiB, with full data %.1f MiB;"
                " the files loaded are %.1f MiB (group) and %.1f MiB (group and catalogue). The table of the large"
                " group holds %.1f MiB.\n",
                double(empty) / 1024.0, double(large) / 1024.0, double(full) / 1024.0, largeKiB / 1024.0,
                fullKiB / 1024.0, double(data().largeTable.memoryUsed()) / 1048576.0);

    // How each figure grows with the group: the last columns compare the
    // growth from 1k and from 32767 to 200k entries with what n log n gives.
    auto nlognFrom = [](double from) { return (200000.0 * std::log2(200000.0)) / (from * std::log2(from)); };
    std::printf("\nGrowth (ms; the built-in group of n entries, no user groups):\n\n| %-16s |", "n");
    for (int n : GrowthSizes)
        std::printf(" %9d |", n);
    std::printf(" 200k/1k | n log n | 200k/32767 | n log n |\n|%s|", std::string(18, '-').c_str());
    for (size_t i = 0; i < GrowthSizes.size(); ++i)
        std::printf("%s|", std::string(11, '-').c_str());
    std::printf("---------|---------|------------|---------|\n");
    // These words must match the middle part of the names registered for the growth series. A
    // figure that was not measured is printed as nan here, since these rows are not left out.
    for (const char *kind : {"load", "startup", "search_miss", "add_save", "modify_sorted", "modify_unsorted"}) {
        std::printf("| %-16s |", kind);
        for (int n : GrowthSizes)
            std::printf(" %9.3f |", seconds(std::string("growth/") + kind + "/" + std::to_string(n)) * 1e3);
        const double last = seconds(std::string("growth/") + kind + "/200000");
        // Between 1000 and 200,000 entries n log n grows about 353.4 times, and from 32767 about
        // 7.17 times; growth in step with n would give 200 and about 6.1.
        std::printf(" %6.1fx | %6.1fx | %9.2fx | %6.2fx |\n", last / seconds(std::string("growth/") + kind + "/1000"),
                    nlognFrom(1000), last / seconds(std::string("growth/") + kind + "/32767"), nlognFrom(32767));
    }
    benchmark::Shutdown();
    return 0;
}
