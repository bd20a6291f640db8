// frmprint5: printing several entries at once. The entries of the shown
// group or of all groups, checked by hand or by a filter's words; envelopes
// in the stored layout or a sheet of labels; a preview of every page; one
// print job, with progress and cancel.
#pragma once

#include "printing/bulk_print.h"
#include "printing/page_output.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace karteko {

class AddressBook;

struct AppState;
class PreviewBox;
class SheetView;
class StateViews;

class frmprint5 : public QDialog
{
    Q_OBJECT
public:
    explicit frmprint5(StateViews &window);

    void ApplyLanguage();

    // The File menu's caption of the command that opens this dialog.
    static QString menuCaption(const AppState &state);

    // What the dialog would print now, and the page the preview shows.
    const BulkJob &job() const { return m_job; }
    const BulkPages &pages() const { return m_pages; }
    int shownPage() const { return m_page; }
    PreviewBox *preview() const { return Picture1; }

    // How long a job runs before its progress is shown (about a second).
    static void setProgressDelay(int milliseconds);

private:
    void createControls();
    void layOutControls();
    void fitToScreen();
    void connectControls();
    void takeStoredLayout();
    QList<ListedEntry> listedEntries();
    bool shownGroupIsCurrent();
    void fillList();
    void checkAll(bool checked);
    void applyFilter();
    void updateCount();
    void sheetChanged();
    void editUserGrid();
    void rebuildJob();
    void showPage(int page);
    void Command2_Click(); // print
    bool confirmShortenedLabels();
    bool saveAsPdf();
    JobResult runWithProgress(int pageCount, const std::function<JobResult(const JobProgress &)> &job);
    QString pageCaption() const;

    StateViews &m_window;
    AppState &m_state;
    AddressBook &m_book;
    QList<ListedEntry> m_entries;
    std::optional<UnreadFile> m_unread; // a group file of the list that could not be read
    // Each listed entry's label text on the chosen grid, fitted when first
    // needed: checking and unchecking then costs no measuring.
    std::unique_ptr<PrintSurface> m_measure;
    QList<std::optional<LabelText>> m_fits;
    BulkJob m_job;
    BulkPages m_pages;
    int m_page = 0;
    bool m_filling = false;

    QRadioButton *optShownGroup = nullptr;
    QRadioButton *optAllGroups = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *cmdAll = nullptr;
    QPushButton *cmdNone = nullptr;
    QLabel *lblFilter = nullptr;
    QLineEdit *Text1 = nullptr;
    QCheckBox *chkNameOnly = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblSheet = nullptr;
    QComboBox *cboSheet = nullptr;
    QPushButton *cmdGrid = nullptr;
    QLabel *lblFirst = nullptr;
    QSpinBox *spnFirst = nullptr;
    QCheckBox *chkOutlines = nullptr;
    SheetView *m_view = nullptr;
    PreviewBox *Picture1 = nullptr;
    QLabel *lblZoom = nullptr;
    QComboBox *cboZoom = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QLabel *lblPage = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command5 = nullptr;
};

} // namespace karteko
