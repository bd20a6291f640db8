// What a user pays, as whole processes of the real program, each figure
// against its floor measured in the same run: the start-up to the first frame
// (runtime folder on disk and on tmpfs, no data and full data) against a bare
// Qt window; the peak memory once the Groups menu has been opened; the
// command-line import and export against a minimal vCard tokenizer and a
// synced write of the same bytes; printing many envelopes and labels against
// Qt drawing the same pages. Prints one Markdown table.
//
//   karteko_measure [--runs=N] [--program=PATH] [--work=DIR] [--start-up-only] [--compare=PATH]
//
// The program is the karteko built beside this tool unless --program names
// another; --compare=PATH times another build's start-ups beside it, the two
// taking turns; --start-up-only stops after the start-ups. The data is written
// under DIR (default: the temporary folder), which should be on a disk. The start-ups run under the
// offscreen platform with first_frame_preload loaded, which ends each process
// once its first window has been painted.
#include "generators.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::string readAll(const std::string &path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    struct stat info = {};
    ::fstat(fd, &info);
    bytes.resize(size_t(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += size_t(got);
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

// The floor of an import: the least a reader of vCards must do to the same
// file. Lines are unfolded, each split into its name (parameters dropped) and
// value, and the value into its components; the cards and components are
// counted so that nothing is left out.
int tokenize(const char *path)
{
    const std::string bytes = readAll(path);
    std::string_view rest(bytes);
    std::string unfolded;
    std::vector<std::string_view> components;
    long cards = 0, properties = 0, pieces = 0;
    auto handle = [&](std::string_view line) {
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return;
        std::string_view name = line.substr(0, std::min(colon, line.find(';')));
        const std::string_view value = line.substr(colon + 1);
        if (name == "END")
            ++cards;
        ++properties;
        components.clear();
        size_t start = 0;
        for (size_t i = 0; i <= value.size(); ++i) {
            if (i == value.size() || (value[i] == ';' && (i == 0 || value[i - 1] != '\\'))) {
                components.push_back(value.substr(start, i - start));
                start = i + 1;
            }
        }
        pieces += long(components.size());
    };
    bool folded = false;
    std::string_view pending;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!folded)
                unfolded.assign(pending);
            unfolded.append(line.substr(1));
            folded = true;
            continue;
        }
        handle(folded ? std::string_view(unfolded) : pending);
        pending = line;
        folded = false;
    }
    handle(folded ? std::string_view(unfolded) : pending);
    std::printf("%ld cards, %ld properties, %ld components\n", cards, properties, pieces);
    return cards > 0 ? 0 : 1;
}

// The floor of an export: the same bytes written durably, as a save does it
// (a new file beside the old, written, synced, renamed over it).
int syncedWrite(const char *source, const char *target)
{
    const std::string bytes = readAll(source);
    const std::string temporary = std::string(target) + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return 1;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0)
            return 1;
        done += size_t(put);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        return 1;
    return ::rename(temporary.c_str(), target) == 0 ? 0 : 1;
}

// The floor of printing many: Qt's PDF writer drawing the same entries'
// lines on the same number of A4 pages, without any layout of its own:
// envelopes one to a page with the sender, labels 21 to a page.
int pdfFloor(int argc, char **argv, int entries, bool labels, const char *target)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QList<karteko::AddressRecord> group = karteko::bench::centralEuropeanGroup(entries);
    QPdfWriter pdf(QString::fromLocal8Bit(target));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(300);
    QPainter painter(&pdf);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    painter.setFont(font);
    const int line = painter.fontMetrics().height();
    const int perPage = labels ? 21 : 1;
    for (int i = 0; i < group.size(); ++i) {
        if (i > 0 && i % perPage == 0)
            pdf.newPage();
        const int slot = i % perPage;
        const QPoint origin = labels ? QPoint(100 + (slot % 3) * 800, 100 + (slot / 3) * 500) : QPoint(1200, 1000);
        if (!labels)
            for (int k = 0; k < 4; ++k)
                painter.drawText(QPoint(100, 100 + k * line), QStringLiteral("Karteko Sender"));
        for (int k = 0; k < karteko::LinesPerEntry; ++k)
            if (!group[i].lines[size_t(k)].isEmpty())
                painter.drawText(origin + QPoint(0, k * line), group[i].lines[size_t(k)]);
    }
    return painter.end() ? 0 : 1;
}

struct Outcome
{
    double ms = 0;    // the whole process, from before its fork to its end
    long peakKiB = 0; // its peak resident memory
    bool ok = false;
};

// Runs a program to its end with extra environment variables and its output
// thrown away.
Outcome runOnce(const std::vector<std::string> &args, const std::vector<std::string> &env, const std::string &cwd)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    Outcome outcome;
    const long long start = monotonicNs();
    const pid_t child = ::fork();
    if (child == 0) {
        for (const std::string &e : env)
            ::putenv(const_cast<char *>(e.c_str()));
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (::chdir(cwd.c_str()) != 0)
            _exit(127);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    ::wait4(child, &status, 0, &usage);
    outcome.ms = double(monotonicNs() - start) / 1e6;
    outcome.peakKiB = usage.ru_maxrss;
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!outcome.ok) {
        std::fprintf(stderr, "failed (status %d):", status);
        for (const std::string &a : args)
            std::fprintf(stderr, " %s", a.c_str());
        std::fprintf(stderr, "\n");
    }
    return outcome;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures
{
    double ms = 0;      // median time
    double peakKiB = 0; // median peak memory
    double frameMs = 0; // start-ups: to the first frame
    double menuMs = 0;  // start-ups with a menu: its opening
    double hwmKiB = 0;  // start-ups: VmHWM as the preload saw it
};

struct Setup
{
    int runs = 5;
    std::string program;
    std::string tool;
    std::string preload;
    std::string bare;
    std::string bench;
    bool startUpOnly = false;
    std::string compare; // another build to time beside this one
    std::string work;
};

Setup setup;

// A process to measure: its command line, extra environment, folder, and
// what to do ahead of each run (outside the time), to put its folder back.
struct Job
{
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string cwd;
    std::function<void()> before = [] {};
};

// The medians of `runs` runs of each job, after one run of each to warm the
// caches. The jobs take turns run by run, so that a change in the machine's
// load falls on all of them alike.
std::vector<Figures> measureTogether(const std::vector<Job> &jobs)
{
    const std::string report = setup.work + "/report";
    struct Samples
    {
        std::vector<double> ms, peak, frame, menu, hwm;
    };
    std::vector<Samples> samples(jobs.size());
    for (int i = 0; i <= setup.runs; ++i) {
        for (size_t j = 0; j < jobs.size(); ++j) {
            const Job &job = jobs[j];
            std::vector<std::string> env = job.env;
            env.push_back("KARTEKO_BENCH_REPORT=" + report);
            job.before();
            ::unlink(report.c_str());
            const long long start = monotonicNs();
            const Outcome outcome = runOnce(job.args, env, job.cwd);
            if (i == 0)
                continue;
            Samples &s = samples[j];
            s.ms.push_back(outcome.ms);
            s.peak.push_back(double(outcome.peakKiB));
            long long frameNs = 0, menuNs = 0;
            long hwmKiB = 0;
            if (std::FILE *f = std::fopen(report.c_str(), "r")) {
                if (std::fscanf(f, "frame %lld menu %lld hwm %ld", &frameNs, &menuNs, &hwmKiB) == 3) {
                    s.frame.push_back(double(frameNs - start) / 1e6);
                    s.menu.push_back(double(menuNs) / 1e6);
                    s.hwm.push_back(double(hwmKiB));
                }
                std::fclose(f);
            }
        }
    }
    std::vector<Figures> figures;
    for (const Samples &s : samples)
        figures.push_back({median(s.ms), median(s.peak), median(s.frame), median(s.menu), median(s.hwm)});
    return figures;
}

void row(const std::string &label, double measured, double floor, const char *unit, const std::string &target)
{
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.*f %s", measured < 10 ? 3 : 1, measured, unit);
    std::snprintf(b, sizeof b, "%.*f %s", floor < 10 ? 3 : 1, floor, unit);
    std::printf("| %-66s | %12s | %12s | %7.2fx | %-14s |\n", label.c_str(), a, b, measured / floor, target.c_str());
    std::fflush(stdout);
}

void writeFolder(const std::string &path, int builtIn, int groups, int perGroup)
{
    QDir().mkpath(QString::fromStdString(path));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(path));
    karteko::bench::writeData(builtIn, groups, perGroup);
    QDir::setCurrent(previous);
}

// A start after the last copy quit normally finds no lock file (each run
// here ends at its first frame, leaving its lock file behind).
void emptyFolder(const std::string &path)
{
    QDir folder(QString::fromStdString(path));
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        folder.remove(name);
}

long fileSize(const std::string &path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 ? long(info.st_size) : 0;
}

int pdfPages(const std::string &path)
{
    const std::string bytes = readAll(path);
    int pages = 0;
    for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

std::string sibling(const char *self, const char *name)
{
    char resolved[PATH_MAX];
    const std::string own = ::realpath(self, resolved) ? resolved : self;
    return own.substr(0, own.rfind('/') + 1) + name;
}

int runAll()
{
    const std::string &w = setup.work;
    const std::string p = setup.program;
    std::fprintf(stderr, "Writing the data under %s (9999 groups take a while)...\n", w.c_str());
    for (const char *d : {"/empty", "/config", "/runtime", "/out"})
        QDir().mkpath(QString::fromStdString(w + d));
    ::chmod((w + "/runtime").c_str(), 0700);
    writeFolder(w + "/full", 32767, 9999, 10);
    if (!setup.startUpOnly) {
        writeFolder(w + "/large", 32767, 0, 0);
        writeFolder(w + "/huge", 200000, 0, 0);
        writeFolder(w + "/print1000", 1000, 0, 0);
        writeFolder(w + "/print10000", 10000, 0, 0);
    }
    char shmTemplate[] = "/dev/shm/karteko-measure.XXXXXX";
    const char *shm = ::mkdtemp(shmTemplate);
    const std::vector<std::string> common = {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + w + "/config"};
    auto env = [&](const std::string &runtime, bool preload) {
        std::vector<std::string> e = common;
        e.push_back("XDG_RUNTIME_DIR=" + runtime);
        if (preload)
            e.push_back("LD_PRELOAD=" + setup.preload);
        return e;
    };
    const std::string diskRuntime = w + "/runtime";

    std::printf("\n| %-66s | %12s | %12s | %8s | %-14s |\n", "figure (whole processes, median of runs)", "measured",
                "floor", "ratio", "target");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(68, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(10, '-').c_str(), std::string(16, '-').c_str());

    // Start-up to the first frame: the bare window, no data and full data,
    // each with its runtime folder on the disk and on tmpfs, taking turns.
    std::vector<std::pair<std::string, std::string>> places = {{"disk", diskRuntime}};
    if (shm)
        places.emplace_back("tmpfs", shm);
    std::vector<Job> starts;
    for (const auto &place : places)
        for (const char *folder : {"", "/empty", "/full"})
            starts.push_back({{*folder ? p : setup.bare},
                              env(place.second, true),
                              w + (*folder ? folder : "/empty"),
                              [runtime = place.second] { emptyFolder(runtime); }});
    // The same start-ups while another process keeps the disk busy (64 MiB
    // written and synced over and over), as a download or a build would: a
    // start that waits for the disk waits behind it.
    std::vector<Job> busyStarts;
    for (const auto &place : places)
        busyStarts.push_back(
            {{p}, env(place.second, true), w + "/empty", [runtime = place.second] { emptyFolder(runtime); }});
    const pid_t writer = ::fork();
    if (writer == 0) {
        const std::string busy = w + "/busy";
        const std::string chunk(64 << 20, 'x');
        while (true) {
            const int fd = ::open(busy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || ::write(fd, chunk.data(), chunk.size()) < 0)
                _exit(1);
            ::fdatasync(fd);
            ::close(fd);
        }
    }
    const std::vector<Figures> busyStarted = measureTogether(busyStarts);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::unlink((w + "/busy").c_str());
    // The Groups menu opened once after the first frame (runtime folder on
    // the disk), and the memory after it.
    std::vector<std::string> menuEnv = env(diskRuntime, true);
    menuEnv.push_back("KARTEKO_BENCH_MENU=mnu2");
    starts.push_back({{p}, menuEnv, w + "/empty", [&] { emptyFolder(diskRuntime); }});
    starts.push_back({{p}, menuEnv, w + "/full", [&] { emptyFolder(diskRuntime); }});
    const std::vector<Figures> started = measureTogether(starts);
    for (size_t i = 0; i < places.size(); ++i) {
        const Figures &bare = started[3 * i], &empty = started[3 * i + 1], &full = started[3 * i + 2];
        const std::string at = " (runtime folder on " + places[i].first + ")";
        row("start-up, no data / bare Qt window" + at, empty.frameMs, bare.frameMs, "ms", "figure");
        row("start-up, full data / bare Qt window" + at, full.frameMs, bare.frameMs, "ms", "figure");
        row("start-up, full data / no data" + at, full.frameMs, empty.frameMs, "ms", "figure");
    }
    if (places.size() == 2) {
        row("start-up, no data: runtime folder on disk / on tmpfs", started[1].frameMs, started[4].frameMs, "ms",
            "~1x");
        row("start-up, full data: runtime folder on disk / on tmpfs", started[2].frameMs, started[5].frameMs, "ms",
            "~1x");
    }
    if (busyStarted.size() == 2)
        row("start-up, no data, disk busy: runtime folder on disk / on tmpfs", busyStarted[0].frameMs,
            busyStarted[1].frameMs, "ms", "~1x");
    // Against another build of the program (--compare), taking turns with
    // this one run by run.
    if (!setup.compare.empty()) {
        std::vector<Job> pairs;
        for (const auto &place : places)
            for (const char *folder : {"/empty", "/full"})
                for (const std::string &program : {setup.compare, p})
                    pairs.push_back({{program}, env(place.second, true), w + folder, [runtime = place.second] {
                                         emptyFolder(runtime);
                                     }});
        const std::vector<Figures> paired = measureTogether(pairs);
        for (size_t i = 0; i + 1 < paired.size(); i += 2) {
            const std::string place = places[i / 4].first;
            const char *data = (i / 2) % 2 ? "full data" : "no data";
            row(std::string("start-up, ") + data + ", runtime folder on " + place + ": --compare / this program",
                paired[i].frameMs, paired[i + 1].frameMs, "ms", "figure");
        }
    }
    if (setup.startUpOnly)
        return 0;
    const Figures &emptyMenu = started[started.size() - 2], &fullMenu = started.back();
    const double files = double(fileSize(w + "/full/address.dat") + fileSize(w + "/full/addr0000.dat")) / 1024.0;
    row("Groups menu's first opening, 9999 groups / no groups", fullMenu.menuMs, emptyMenu.menuMs, "ms", "<= 100 ms");
    row("peak memory at the first frame: full - no data / files", (started[2].hwmKiB - started[1].hwmKiB) / 1024.0,
        files / 1024.0, "MiB", "figure");
    row("peak memory after the Groups menu: full - no data / files", (fullMenu.hwmKiB - emptyMenu.hwmKiB) / 1024.0,
        files / 1024.0, "MiB", "<= 4x");

    // Export, then import of what it wrote.
    const std::vector<std::string> plain = env(diskRuntime, false);
    const std::string cards = w + "/out/cards.vcf";
    const std::string cardsHuge = w + "/out/cards200k.vcf";
    runOnce({p, "--export", cards}, plain, w + "/large");
    runOnce({p, "--export", cardsHuge}, plain, w + "/huge");
    const std::string exported = w + "/out/export.vcf";
    const auto noExport = [&] { ::unlink(exported.c_str()); };
    const std::vector<Figures> exports =
        measureTogether({{{p, "--export", exported}, plain, w + "/large", noExport},
                         {{setup.tool, "--synced-write", cards, exported}, plain, w + "/out", noExport}});
    row("export 32767 entries as vCard / synced write of the bytes", exports[0].ms, exports[1].ms, "ms", "<= 2x");

    const std::string target = w + "/import";
    const auto emptyTarget = [&] {
        QDir(QString::fromStdString(target)).removeRecursively();
        QDir().mkpath(QString::fromStdString(target));
    };
    const std::string oneCard = w + "/out/one.vcf";
    {
        QFile one(QString::fromStdString(oneCard));
        if (one.open(QIODevice::WriteOnly))
            one.write("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:One\r\nEND:VCARD\r\n");
    }
    for (const auto &[file, count] : {std::pair{cards, "32767"}, std::pair{cardsHuge, "200000"}}) {
        const std::vector<Figures> imports = measureTogether({{{p, "--import", file}, plain, target, emptyTarget},
                                                              {{setup.tool, "--tokenize", file}, plain, w + "/out"},
                                                              {{p, "--import", oneCard}, plain, target, emptyTarget}});
        const double size = double(fileSize(file)) / 1024.0;
        row(std::string("import ") + count + " cards / minimal vCard tokenizer", imports[0].ms, imports[1].ms, "ms",
            "<= 3x");
        row(std::string("import ") + count + " cards: peak memory over one card's / file",
            (imports[0].peakKiB - imports[2].peakKiB) / 1024.0, size / 1024.0, "MiB", "<= 3x");
    }

    // Printing many, against Qt drawing the same pages.
    const std::string pdf = w + "/out/print.pdf";
    const std::string floorPdf = w + "/out/floor.pdf";
    for (int n : {1000, 10000}) {
        for (bool labels : {false, true}) {
            std::vector<std::string> args = {p, "--print-pdf", pdf};
            if (labels) {
                args.push_back("--labels");
                args.push_back("3x7");
            }
            const std::vector<Figures> prints = measureTogether(
                {{args, plain, w + "/print" + std::to_string(n)},
                 {{setup.tool, "--pdf-floor", std::to_string(n), labels ? "labels" : "envelopes", floorPdf},
                  plain,
                  w + "/out"}});
            const std::string what = std::to_string(n) + (labels ? " labels 3x7" : " envelopes");
            row("print " + what + " to PDF / Qt drawing the same pages", prints[0].ms, prints[1].ms, "ms", "figure");
            char label[160];
            std::snprintf(label, sizeof label, "print %s: file size (%d pages; floor %d pages)", what.c_str(),
                          pdfPages(pdf), pdfPages(floorPdf));
            row(label, double(fileSize(pdf)) / 1024.0, double(fileSize(floorPdf)) / 1024.0, "KiB", "figure");
        }
    }

    // Loading, in process: karteko_bench's figures against reading the bytes.
    const std::string command =
        setup.bench + " '--benchmark_filter=^load/(table|read_bytes|full|full_read_bytes)$' 2>/dev/null";
    if (std::FILE *bench = ::popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, bench)) {
            const std::string_view text = line;
            const bool large = text.rfind("| load 32767 entries / read bytes", 0) == 0;
            const bool full = text.rfind("| load full data", 0) == 0;
            if (!large && !full)
                continue;
            double measured = 0, floor = 0;
            const size_t columns = text.find('|', 2);
            if (std::sscanf(line + columns, "| %lf ms | %lf ms", &measured, &floor) == 2)
                row(large ? "load 32767 entries / read their bytes (in process)"
                          : "load full data (catalogue + 32767) / read their bytes (in process)",
                    measured, floor, "ms", large ? "<= 3x" : "<= 5x");
        }
        ::pclose(bench);
    }
    if (shm)
        QDir(QString::fromLocal8Bit(shm)).removeRecursively();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--tokenize") == 0)
        return tokenize(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--synced-write") == 0)
        return syncedWrite(argv[2], argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--pdf-floor") == 0)
        return pdfFloor(1, argv, std::atoi(argv[2]), std::strcmp(argv[3], "labels") == 0, argv[4]);

    setup.tool = sibling(argv[0], "karteko_measure");
    setup.preload = sibling(argv[0], "libfirst_frame_preload.so");
    setup.bare = sibling(argv[0], "bare_window");
    setup.bench = sibling(argv[0], "karteko_bench");
    setup.program = sibling(argv[0], "../src/karteko");
    std::string base = QDir::tempPath().toStdString();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("--runs=", 0) == 0)
            setup.runs = std::max(1, std::atoi(argv[i] + 7));
        else if (arg.rfind("--program=", 0) == 0)
            setup.program = std::string(arg.substr(10));
        else if (arg.rfind("--compare=", 0) == 0)
            setup.compare = std::string(arg.substr(10));
        else if (arg == "--start-up-only")
            setup.startUpOnly = true;
        else if (arg.rfind("--work=", 0) == 0)
            base = std::string(arg.substr(7));
        else {
            std::fprintf(
                stderr,
                "usage: karteko_measure [--runs=N] [--program=PATH] [--work=DIR] [--start-up-only] [--compare=PATH]\n");
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir work(QString::fromStdString(base) + QStringLiteral("/karteko-measure.XXXXXX"));
    setup.work = work.path().toStdString();
    std::printf("Program: %s; %d runs each.\n", setup.program.c_str(), setup.runs);
    return runAll();
}
