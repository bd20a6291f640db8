// The exchange windows: the export dialog, the import preview and the column
// map for a CSV file of no known layout.
#pragma once

#include "common/ok_cancel_dialog.h"
#include "exchange/csv_reader.h"
#include "exchange/exchange_files.h"
#include "exchange/exchange_operations.h"

#include <QDialog>

#include <array>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace karteko {

class StateViews;
struct AppState;

// A dialog of the exchange: the main window it serves, O.K. and Cancel.
using ExchangeDialog = OkCancelDialog;

// frmexport: what to export (the selected entry, the shown group, all groups)
// and in which format; the last choice is remembered.
class ExportDialog : public ExchangeDialog
{
    Q_OBJECT
public:
    explicit ExportDialog(StateViews &window);
    void ApplyLanguage();

    ExportScope scope() const;
    ExchangeFormat format() const;

    QGroupBox *Frame1 = nullptr;             // "What to export:", which names its choices
    std::array<QRadioButton *, 3> Option1{}; // entry, group, all groups
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;

private:
    void remember();
};

// frmcolumns: for each column of a CSV file of no known layout, what it holds.
// One row of a list per column, which scrolls, so that O.K. and Cancel stay on
// the screen for a file of any number of columns: the column's heading as the
// file writes it, its values in the first rows of the file, and what it
// holds; the drop-down list of what a column holds is made only for the row
// being changed.
class ColumnMapDialog : public ExchangeDialog
{
    Q_OBJECT
public:
    ColumnMapDialog(StateViews &window, const QStringList &header, const ColumnMap &suggested,
                    const QList<QStringList> &firstRows = {});
    void ApplyLanguage();
    ColumnMap map() const;

    ColumnMap::Holds holds(qsizetype column) const;
    void setHolds(qsizetype column, ColumnMap::Holds holds);
    // What each item of a column's drop-down list says, in ColumnMap::Holds order.
    const QStringList &holdsTexts() const { return m_holdsTexts; }

    // The columns of Table1: the heading, the values of the first rows, what
    // the column holds.
    static constexpr int HeadingColumn = 0;
    static constexpr int FirstRowColumn = 1;
    static constexpr int RowsShown = 3;
    static constexpr int HoldsColumn = FirstRowColumn + RowsShown;

    QLabel *Label1 = nullptr;
    QTableWidget *Table1 = nullptr; // one row per column of the file

private:
    QStringList m_holdsTexts;
};

// frmimport: every entry the file gives, with a check box, its marks and its
// target group; the target ("Into"), the ten lines of the current entry and
// the counts; O.K. imports the checked ones. Tab leaves the table for "Into",
// O.K. and Cancel; Space checks or unchecks the current entry.
class ImportPreviewDialog : public ExchangeDialog
{
    Q_OBJECT
public:
    ImportPreviewDialog(StateViews &window, QList<Contact> contacts, bool namesGroups);
    void ApplyLanguage();

    const ImportPlan &plan() const { return m_plan; }
    // The user stopped the checking of the entries: the import ends.
    bool cancelled() const { return m_cancelled; }
    // After O.K.: how many entries were imported, in words.
    QString importedText() const;

    QTableWidget *Table1 = nullptr;
    QLabel *Label1 = nullptr; // the target
    QComboBox *Combo1 = nullptr;
    QLabel *Label2 = nullptr; // the counts
    QLabel *Label3 = nullptr; // the ten lines of the current entry

    // What a screen reader reads for row r's check box: its texts and whether
    // it is checked; and for an empty cell.
    QString rowSummary(int r) const;
    const QString &emptyCellText() const { return m_emptyCellText; }

    // What an item of "Into" stands for: a group (0 the built-in one, k user
    // group k), or FileGroups.
    static constexpr int FileGroups = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void replan();
    bool fill(const ReadProgress &progress = {}); // false when stopped
    void fillTargets();
    void showCurrentLines();
    void toggleCurrentRow();
    // The largest size the table may take so that the whole dialog fits its screen.
    void fitTableToScreen();
    void updateCounts();
    void Command1_Click();
    QString groupName(int planGroup) const;      // as the Group column shows it
    QString plainGroupName(int planGroup) const; // as a message names it
    // A text of the dialog's own that is not a caption, in the chosen language
    // (as designed while none is chosen).
    QString text(const char *source) const;

    QList<Contact> m_contacts;
    bool m_namesGroups = false;
    ImportPlan m_plan;
    qsizetype m_imported = 0;
    bool m_cancelled = false;
    QString m_emptyCellText;
};

} // namespace karteko
