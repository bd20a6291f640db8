// The main window's commands of the exchange: Export, Import and a file
// dropped on the window.
#pragma once

#include "exchange/read_outcome.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace karteko {

class StateViews;
struct AppState;
struct ImportPlan;

void runExport(StateViews &window);

// Imports a file: the one given (a drop), or the one the file dialog gives.
void runImport(StateViews &window, const QString &path = {});

// The import's progress dialog (frmprogress) over `over`: it says what the
// import is doing and shows once a step has lasted about a second; its Cancel
// stops the step (while saving, everything saved so far is put back).
class ImportProgress
{
public:
    enum class Step { Reading, Checking, Saving };
    // The file's name tells what is read; the number of entries what is
    // checked or saved.
    ImportProgress(QWidget *over, const AppState &state, Step step, qsizetype entries, const QString &fileName = {});
    ReadProgress callback();
    QProgressDialog &dialog() { return m_dialog; }

    // How long a step lasts before the dialog shows: about a second (tests
    // see it at once).
    static void setShownAfter(int ms);

private:
    static int &shownAfter();
    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
};

// Commits a previewed plan through the address book, with the progress
// dialog over `over`, and tells the user a failure (which file, and why).
// True when the entries were imported (`imported` of them); false when
// nothing was, or after a failure whose put-back had to leave some.
bool commitPreviewedImport(StateViews &window, QWidget *over, const ImportPlan &plan, qsizetype &imported,
                           const std::function<QString(int planGroup)> &groupName);

// Whether a dropped file is one the import takes (.vcf, .vcard, .csv).
bool isExchangeFileName(const QString &path);

// The file dialogs of the exchange. Tests answer them through a responder
// (an empty text: the dialog was cancelled), so that none waits on a real one.
class ExchangeFileDialog
{
public:
    enum class Kind { Save, Open };
    using Responder = std::function<QString(Kind, const QString &suggested)>;
    static void setResponder(Responder responder);
    static QString ask(StateViews &window, Kind kind, const QString &title, const QString &suggested,
                       const QString &filter);
};

} // namespace karteko
