// Figures at the program's limits, each set against the floor the machine
// itself sets for the same work, measured in the same run. Nothing here
// passes or fails: it prints the figures and their ratios.
#include "bench_printing.h"
#include "generators.h"

#include "addresses/address_operations.h"
#include "search/search_walk.h"
#include "search/search_words.h"
#include "storage/catalogue_file.h"

#include "mainwindow/app_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/name_order.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/start_up.h"
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "storage/line_codec.h"
#include "storage/stored_text.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>

using namespace karteko;

namespace {

constexpr int LargeGroup = 32767;
constexpr int MaxGroups = MaxUserGroups;

struct Data
{
    QTemporaryDir empty;     // no data at all
    QTemporaryDir large;     // a 32767-entry built-in group
    QTemporaryDir full;      // the large built-in group and 9999 groups of 10
    QByteArray largeBytes;   // the large group's file
    QList<AddressRecord> largeRecords;
};

Data &data()
{
    static Data *d = [] {
        auto *made = new Data;
        QDir::setCurrent(made->large.path());
        bench::writeData(LargeGroup, 0, 0);
        made->largeBytes = *Disk().read(BuiltInGroupFileName);
        made->largeRecords = decodeGroupFile(made->largeBytes);
        QDir::setCurrent(made->full.path());
        bench::writeData(LargeGroup, MaxGroups, 10);
        return made;
    }();
    return *d;
}

void inFolder(const QTemporaryDir &dir) { QDir::setCurrent(dir.path()); }

// Decoding and encoding whole stored text against copying the same bytes.
void CodecCopy(benchmark::State &state)
{
    const QByteArray &bytes = data().largeBytes;
    QByteArray target(bytes.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), size_t(bytes.size()));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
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

void CodecEncode(benchmark::State &state)
{
    const QString text = decodeStoredText(data().largeBytes);
    for (auto _ : state) {
        QByteArray out;
        out.reserve(text.size());
        appendStoredLine(text, out);
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * data().largeBytes.size());
}

// Loading the large group against reading its bytes.
void LoadReadBytes(benchmark::State &state)
{
    inFolder(data().large);
    const Disk disk;
    for (auto _ : state)
        benchmark::DoNotOptimize(disk.read(BuiltInGroupFileName)->size());
}

void LoadCore(benchmark::State &state)
{
    inFolder(data().large);
    const Disk disk;
    for (auto _ : state)
        benchmark::DoNotOptimize(readGroupFile(disk, BuiltInGroupFileName).size());
}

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
    Window window;
    for (auto _ : state)
        window.form.LoadCurrentGroup();
}

// The start-up sort of 9999 names in creation order.
void SortFast(benchmark::State &state)
{
    const QList<GroupEntry> created = bench::createdGroups(MaxGroups);
    for (auto _ : state) {
        QList<GroupEntry> entries = created;
        sortGroupsByName(entries);
        benchmark::DoNotOptimize(entries.constData());
    }
}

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
// of the same bytes.
void AddWithSave(benchmark::State &state)
{
    QTemporaryDir dir;
    inFolder(dir);
    Disk disk;
    AddressRecord added;
    added.lines[0] = QStringLiteral("Nagy Zoltán");
    added.lines[1] = QStringLiteral("Fő utca 1.");
    // The program's own path: each save first checks the file on disk
    // against what was last written (read again and hashed).
    if (!saveGroupFile(disk, BuiltInGroupFileName, data().largeRecords))
        state.SkipWithError("save failed");
    FileStamp stamp = disk.readFile(BuiltInGroupFileName).stamp;
    for (auto _ : state) {
        QList<AddressRecord> records = data().largeRecords;
        qsizetype p = records.size();
        while (p > 0 && nameLess(added.name(), records[p - 1].name()))
            --p;
        records.insert(p, added);
        if (saveGroupFileOver(disk, BuiltInGroupFileName, records, stamp) != SaveOutcome::Saved)
            state.SkipWithError("save failed");
    }
}

void PlainWrite(benchmark::State &state)
{
    QTemporaryDir dir;
    inFolder(dir);
    const QByteArray &bytes = data().largeBytes;
    for (auto _ : state) {
        QFile file(BuiltInGroupFileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.close();
    }
}

// A name change in the middle of the large group, against the nested loops.
AddressRecord renamedMiddle()
{
    AddressRecord changed = data().largeRecords[LargeGroup / 2];
    changed.lines[0] = QStringLiteral("Ágoston Péter");
    return changed;
}

void ModifyFast(benchmark::State &state)
{
    const AddressRecord changed = renamedMiddle();
    for (auto _ : state)
        benchmark::DoNotOptimize(modifyEntry(data().largeRecords, LargeGroup / 2, changed).position);
}

void ModifyLiteral(benchmark::State &state)
{
    const AddressRecord changed = renamedMiddle();
    for (auto _ : state) {
        QList<AddressRecord> records = data().largeRecords;
        records[LargeGroup / 2] = changed;
        qsizetype pos = LargeGroup / 2;
        for (qsizetype v = 0; v + 1 < records.size(); ++v)
            for (qsizetype w = v + 1; w < records.size(); ++w)
                if (nameLess(records[w].name(), records[v].name())) {
                    pos = pos == v ? w : pos == w ? v : pos;
                    std::swap(records[v], records[w]);
                }
        benchmark::DoNotOptimize(pos);
    }
}

// A find-first miss over every group, against opening, reading and closing
// the same files.
void FindFirstMiss(benchmark::State &state)
{
    inFolder(data().full);
    const Disk disk;
    const GroupCatalogue catalogue{readCatalogue(disk), {}};
    SearchState search;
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
        for (int g = 0; g <= catalogue.count(); ++g) {
            QFile file(g == 0 ? BuiltInGroupFileName : catalogue.entries[g - 1].fileName);
            if (file.open(QIODevice::ReadOnly))
                total += file.readAll().size();
        }
        benchmark::DoNotOptimize(total);
    }
}

// The same plain write made durable: how much of a save is the disk's own
// cost of getting the bytes there for good.
void PlainWriteSynced(benchmark::State &state)
{
    QTemporaryDir dir;
    inFolder(dir);
    const QByteArray &bytes = data().largeBytes;
    for (auto _ : state) {
        QFile file(BuiltInGroupFileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        file.flush();
        ::fdatasync(file.handle());
        file.close();
    }
}

// Start-up to the shown main window.
void StartUp(benchmark::State &state, const QTemporaryDir *dir)
{
    inFolder(*dir);
    for (auto _ : state) {
        Window window;
        window.form.show();
        QApplication::processEvents();
    }
}

void OpenGroupsMenu(benchmark::State &state)
{
    inFolder(data().full);
    Window window;
    window.form.show();
    QMenu *menu = window.form.findChild<QMenu *>(QStringLiteral("mnu2"));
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
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.iterations > 0)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() * 1e-9 * (run.time_unit == benchmark::kNanosecond ? 1 : run.time_unit == benchmark::kMicrosecond ? 1e3 : run.time_unit == benchmark::kMillisecond ? 1e6 : 1e9);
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
        Window window;
        window.form.show();
        QApplication::processEvents();
    }
    std::printf("%ld\n", peakMemoryKiB());
    return 0;
}

long childPeakMemory(const QString &folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory=") + folder});
    child.waitForFinished(120000);
    return child.readAllStandardOutput().trimmed().toLong();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--peak-memory=", 14) == 0)
        return measurePeakMemory(QString::fromLocal8Bit(argv[1] + 14));
    std::fprintf(stderr, "Writing the benchmark data (32767 entries, 9999 groups)...\n");
    data();

    benchmark::RegisterBenchmark("codec/copy", CodecCopy);
    benchmark::RegisterBenchmark("codec/decode", CodecDecode);
    benchmark::RegisterBenchmark("codec/encode", CodecEncode);
    benchmark::RegisterBenchmark("load/read_bytes", LoadReadBytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/core", LoadCore)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/with_list", LoadWithList)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sort9999/fast", SortFast)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sort9999/literal", SortLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("modify32767/fast", ModifyFast)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("modify32767/literal", ModifyLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("find_first_miss/walk", FindFirstMiss)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("find_first_miss/read_files", ReadEveryGroup)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("add/with_save", AddWithSave)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("add/plain_write", PlainWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("add/plain_write_synced", PlainWriteSynced)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup/empty", StartUp, &data().empty)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("startup/full", StartUp, &data().full)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("groups_menu/open", OpenGroupsMenu)->Unit(benchmark::kMillisecond);
    bench::registerPrintingBenchmarks();

    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    auto ratio = [&](const char *label, const char *measured, const char *floor, const char *target) {
        const auto a = collector.seconds.find(measured);
        const auto b = collector.seconds.find(floor);
        if (a == collector.seconds.end() || b == collector.seconds.end())
            return;
        std::printf("| %-44s | %10.3f ms | %10.3f ms | %8.2fx | %-10s |\n", label, a->second * 1e3, b->second * 1e3,
                    a->second / b->second, target);
    };
    std::printf("\n| %-44s | %13s | %13s | %9s | %-10s |\n", "figure", "measured", "against", "ratio", "target");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(15, '-').c_str(),
                std::string(15, '-').c_str(), std::string(11, '-').c_str(), std::string(12, '-').c_str());
    ratio("decode group bytes / copy", "codec/decode", "codec/copy", "<= 4x");
    ratio("encode group bytes / copy", "codec/encode", "codec/copy", "<= 4x");
    ratio("load 32767 entries / read bytes", "load/core", "load/read_bytes", "<= 3x");
    ratio("LoadCurrentGroup with list / core load", "load/with_list", "load/core", "<= 2x");
    ratio("start-up sort 9999: literal / fast", "sort9999/literal", "sort9999/fast", ">= 100x");
    ratio("modify at 32767: literal / fast", "modify32767/literal", "modify32767/fast", ">= 1000x");
    ratio("find-first miss, 9999 groups / read files", "find_first_miss/walk", "find_first_miss/read_files", "<= 2x");
    ratio("add one entry with save / plain write", "add/with_save", "add/plain_write", "<= 2x");
    ratio("add one entry with save / synced plain write", "add/with_save", "add/plain_write_synced", "figure");
    ratio("start-up full / empty", "startup/full", "startup/empty", "<= 1.5x");
    ratio("open the 9999-item Groups menu", "groups_menu/open", "groups_menu/open", "figure");

    const long empty = childPeakMemory(data().empty.path());
    const long large = childPeakMemory(data().large.path());
    const double fileKiB = double(data().largeBytes.size()) / 1024.0;
    std::printf("| %-44s | %10.1f MiB | %10.1f MiB | %8.2fx | %-10s |\n", "peak memory, 32767 entries: extra / file",
                double(large - empty) / 1024.0, fileKiB / 1024.0, double(large - empty) / fileKiB, "<= 4x");
    std::printf("\nPeak memory: empty program %.1f MiB, with the 32767-entry group %.1f MiB; the group's file is %.1f MiB.\n",
                double(empty) / 1024.0, double(large) / 1024.0, fileKiB / 1024.0);
    benchmark::Shutdown();
    return 0;
}
