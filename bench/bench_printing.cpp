// Printing many at once: 1,000 envelopes and 1,000 labels laid out and
// written as a PDF, with the file's size; and the layout alone.
#include "bench_printing.h"

#include "generators.h"

#include "book/address_book.h"
#include "common/app_state.h"
#include "common/settings_store.h"
#include "mainwindow/main_window.h"
#include "printing/bulk_print.h"
#include "printing/bulk_print_dialog.h"
#include "printing/page_output.h"
#include "storage/disk.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace karteko::bench {
namespace {

// Times the laying out of many envelopes or labels, the writing of them as a PDF, and the dialog
// that chooses what to print. registerPrintingBenchmarks() only registers the functions; the
// caller runs them. The PDF and layout benchmarks build their job in memory, while the two dialog
// benchmarks share one window over a folder of generated data.
constexpr int Entries = 1000;

BulkJob job(BulkLayout layout)
{
    BulkJob job;
    job.layout = layout;
    // Filled in for both layouts, so one function can make the job for envelopes and for labels.
    job.grid = *standardLabelGrid(QStringLiteral("3x7"));
    job.senderLines = {"Karteko Sender", "Main Street 1", "", "1011 Budapest", "", "Hungary"};
    job.languageCode = QStringLiteral("H");
    job.entries = centralEuropeanGroup(Entries, 7);
    return job;
}

// Serves labels as well as envelopes, depending on `layout`. The job is made once, and each
// iteration lays it out and writes the PDF.
void WriteEnvelopes(benchmark::State &state, BulkLayout layout)
{
    const BulkJob made = job(layout);
    // Both values outlive the loop, so the counters report the last iteration. A file of 500 KiB
    // gives 0.50 KiB per entry.
    qsizetype bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        const BulkPages laidOut = layOutForPrinting(made);
        const QByteArray pdf = bulkJobAsPdf(made, laidOut);
        bytes = pdf.size();
        pages = laidOut.pageCount;
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pages"] = pages;
    state.counters["file_KiB"] = double(bytes) / 1024.0;
    state.counters["KiB_per_entry"] = double(bytes) / 1024.0 / Entries;
}

void LayOutLabels(benchmark::State &state)
{
    const BulkJob made = job(BulkLayout::Labels);
    for (auto _ : state)
        benchmark::DoNotOptimize(layOutForPrinting(made).pageCount);
}

// The dialog over a group of 30,000 entries: opening it (the list filled,
// every entry checked, the first page drawn), and one check box clicked while
// labels are chosen (every label's text is fitted once, on first use).
struct LargeDialog
{
    QTemporaryDir folder;
    Disk disk;
    SettingsStore settings;
    AppState state{disk, settings};
    // A pointer, because the window may be created only after the constructor has written the data
    // it shows.
    std::unique_ptr<Form1> window; // shows the group the dialog lists
    LargeDialog()
    {
        // The data is written to, and the window opened over, the current folder, so it is
        // switched for that time and then put back.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        writeData(30000, 0, 0);
        window = std::make_unique<Form1>(state);
        QDir::setCurrent(previous);
    }
};

LargeDialog &largeDialog()
{
    // Built on the first call, which both users make before their timed loop.
    static LargeDialog *made = new LargeDialog;
    return *made;
}

void OpenDialog(benchmark::State &state)
{
    LargeDialog &large = largeDialog();
    QDir::setCurrent(large.folder.path());
    for (auto _ : state) {
        // Created inside the loop, so closing the dialog is timed along with opening it.
        frmprint5 dialog(*large.window);
        benchmark::DoNotOptimize(dialog.pages().pageCount);
    }
}

void CheckOneLabel(benchmark::State &state)
{
    LargeDialog &large = largeDialog();
    QDir::setCurrent(large.folder.path());
    frmprint5 dialog(*large.window);
    dialog.findChild<QComboBox *>(QStringLiteral("cboSheet"))->setCurrentIndex(1);
    // An entry in the middle of the 30,000. Each iteration flips its check mark, so checking and
    // unchecking take turns.
    QListWidgetItem *item = dialog.findChild<QListWidget *>(QStringLiteral("List1"))->item(15000);
    for (auto _ : state)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace

void registerPrintingBenchmarks()
{
    benchmark::RegisterBenchmark("print_pdf/1000_envelopes", WriteEnvelopes, BulkLayout::Envelopes)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("print_pdf/1000_labels_3x7", WriteEnvelopes, BulkLayout::Labels)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("print_pdf/lay_out_1000_labels", LayOutLabels)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print_dialog/open_30000", OpenDialog)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("print_dialog/check_one_of_30000_labels", CheckOneLabel)
        ->Unit(benchmark::kMillisecond);
}

} // namespace karteko::bench
