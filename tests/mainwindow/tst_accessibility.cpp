// Every window as a screen reader meets it, in each language: a walk through
// the accessibility interfaces of the main window and of every dialog and
// message box it opens, which fails on a focusable control without a name.
#include "every_window.h"

#include "common/accessible_names.h"
#include "exchange/exchange_dialogs.h"
#include "exchange/exchange_window_commands.h"
#include "mainwindow/main_window.h"
#include "storage/file_names.h"
#include "support/modal_driver.h"
#include "support/name_list.h"
#include "support/window_fixture.h"

#include "common/window_placement.h"
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>

#include <functional>
#include <optional>

using namespace karteko;

namespace {

using test::entry;

// The focusable, shown controls under the interface that have no name.
void collectUnnamed(QAccessibleInterface *node, const QString &window, QStringList &unnamed, int &focusable,
                    int depth = 0)
{
    // Levels 0 to 40 are visited, so a tree that loops back on itself still ends. Anything deeper
    // is neither counted nor reported.
    if (!node || !node->isValid() || depth > 40)
        return;
    const QAccessible::State state = node->state();
    // Only nodes backed by a widget count here. The name check below is wider: a focusable table
    // cell or list item without a widget is not counted, yet is reported when it has no name.
    if (state.focusable && !state.invisible && node->object() && node->object()->isWidgetType())
        ++focusable;
    // The name is trimmed first, so one made of spaces alone counts as missing.
    if (state.focusable && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject *object = node->object();
        unnamed << QStringLiteral("%1: %2 (%3)")
                       .arg(window, object ? object->objectName() : QStringLiteral("?"),
                            object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"));
    }
    // The descent goes on below a node that is invisible or takes no focus, since each child is
    // judged by its own state.
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), window, unnamed, focusable, depth + 1);
}

// Gathers its results over many windows: each call of window() adds to the same lists and the same
// count. A caller that wants the figures of one window takes the difference before and after the
// call.
struct Walk
{
    QStringList unnamed;
    QStringList windows;
    int focusable = 0; // focusable controls seen

    void window(QWidget *window)
    {
        // A null window adds no entry to `windows`, whose last entry the caller reads as the name
        // of the window just walked.
        if (!window)
            return;
        // The same rule as test::windowName(): the object name, or the class name when there is
        // none.
        const QString name = window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                            : window->objectName();
        // Names are not made unique, so the length of the list is the number of visits.
        windows << name;
        collectUnnamed(QAccessible::queryAccessibleInterface(window), name, unnamed, focusable);
    }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before every data row, so each
    // language starts with cleared settings and a new folder.
    void init()
    {
        test::clearSettings();
        m_folder.emplace();
    }
    // Runs after the test function has returned and its local harness is gone, so the folder
    // outlives the main window that works on it.
    void cleanup() { m_folder.reset(); }
    void everyFocusableControlHasAName_data();
    void everyFocusableControlHasAName();
    void panelReadsAsOneText();
    void dropDownsAreNamedByTheirLabels_data();
    void dropDownsAreNamedByTheirLabels();
    void exportOpensOnItsFirstChoice();
    void progressSaysWhatItDoes_data();
    void progressSaysWhatItDoes();
    void panelShowsAFocusFrame();
    void darkThemeKeepsDialogTextReadable();
    void largerFontGrowsFixedWindows();

private:
    // Optional so that init() can build a new one for each row and cleanup() can drop it. The
    // tests dereference it without a check because init() has run by then.
    std::optional<test::WorkFolder> m_folder;
};

// The expected name of the list differs in each language, which lets the test prove that the
// language command took effect.
void TestAccessibility::everyFocusableControlHasAName_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("listName");
    QTest::newRow("English") << "mnul_0"
                             << "List of names";
    QTest::newRow("Hungarian") << "mnul_1" << QString::fromUtf8("Nevek listája");
    QTest::newRow("Slovak") << "mnul_2"
                            << "Zoznam mien";
}

void TestAccessibility::everyFocusableControlHasAName()
{
    QFETCH(QString, language);
    QFETCH(QString, listName);
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(entry({"Adams", "1 Main St", "Springfield"}) + entry({"Brown", "High St"})));
    m_folder->write(CatalogueFileName, test::storedBytes({"Work", "addr0001.dat"}));
    test::MainWindowHarness h;
    h.action(language)->trigger();
    // Checked before the tour: if the language had not changed, the walk would go over the wrong
    // texts and could still pass.
    QCOMPARE(test::nameList(*h.window)->accessibleName(), listName);

    Walk walk;
    // Keyed by window name, so of two windows with the same name only the later count is kept.
    // This map serves the log alone; the verdict rests on walk.unnamed, which keeps all of them.
    QMap<QString, int> unnamedBy; // unnamed controls in each window
    for (const test::Tour tour : {test::Tour::Older, test::Tour::Exchange})
        test::visitEveryWindow(h, tour, [&](QWidget *window, const QString &) {
            const qsizetype before = walk.unnamed.size();
            walk.window(window);
            // windows.last() is the entry walk.window() has just added. The name handed to the
            // visitor is ignored because for a nested window it also carries the parent, as in
            // "parent/child".
            unnamedBy[walk.windows.last()] = int(walk.unnamed.size() - before);
        });
    // Logged before the checks below, because a failing check leaves the function and the counts
    // would be lost.
    for (auto it = unnamedBy.cbegin(); it != unnamedBy.cend(); ++it)
        qInfo("%s: %d unnamed", qPrintable(it.key()), it.value());
    for (const char *added : {"frmexport", "frmimport", "frmcolumns", "frmprogress"})
        QVERIFY2(walk.windows.contains(QLatin1String(added)), added);

    // The older tour gives 18: the main window, nine plain dialogs, mnu33 with its question (2),
    // mnuprint with the three it opens (4), the Add dialog and the wait. The exchange gives 4:
    // export, import preview, column map and progress. A window added to the tour changes this
    // number.
    QCOMPARE(walk.windows.size(), 22);
    qInfo("%d focusable controls in %d windows", walk.focusable, int(walk.windows.size()));
    // A floor against an empty success: if the accessibility tree came back bare, there would be
    // no unnamed controls either.
    QVERIFY(walk.focusable >= 110);
    QVERIFY2(walk.unnamed.isEmpty(), qPrintable(walk.unnamed.join(u'\n')));
}

// The panel is one focusable text: its name, and the selected entry's lines
// as its description, following the selection.
void TestAccessibility::panelReadsAsOneText()
{
    // The third line of the first entry is left empty on purpose of the check below: the
    // description must skip it and show three lines, not four.
    m_folder->write(BuiltInGroupFileName,
                    test::storedBytes(entry({"Adams", "1 Main St", "", "Springfield"}) + entry({"Brown", "High St"})));
    test::MainWindowHarness h;
    QWidget *panel = h.find<QWidget>("Image1");
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(panel);
    QVERIFY(node);
    QVERIFY(node->state().focusable);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Selected address"));
    // The first entry is described without any call to select(), so it is the selected one from
    // the start.
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Adams\n1 Main St\nSpringfield"));
    // The index counts from 0, so 1 is Brown. The same interface is asked again, which shows that
    // the description follows the selection and is not fixed when the interface is made.
    h.window->book().select(1);
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("Brown\nHigh St"));
}

namespace {

const QStringList LanguageCommands{"mnul_0", "mnul_1", "mnul_2"};

// The values are action names for h.action(), and the column name must match the QFETCH in the
// test that uses these rows.
void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "mnul_0";
    QTest::newRow("Hungarian") << "mnul_1";
    QTest::newRow("Slovak") << "mnul_2";
}

// A drop-down list as a screen reader reads it: named by its label, its chosen
// item as the value.
void checkDropDown(QComboBox *combo, const QString &label, const QString &where)
{
    // A failing check in this helper returns from the helper only. The test is marked as failed,
    // but its caller goes on with the next drop-down.
    QVERIFY2(combo, qPrintable(where));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(combo);
    QVERIFY2(node, qPrintable(where));
    // Without this, an empty label and an unnamed drop-down would compare equal below and pass.
    QVERIFY2(!label.isEmpty(), qPrintable(where));
    QCOMPARE(node->role(), QAccessible::ComboBox);
    // The label's text can hold access key marks, which do not belong in the spoken name, so they
    // are removed before comparing.
    QCOMPARE(node->text(QAccessible::Name), withoutAccessKeys(label));
    QCOMPARE(node->text(QAccessible::Value), combo->currentText());
}

} // namespace

void TestAccessibility::dropDownsAreNamedByTheirLabels_data()
{
    addLanguageRows();
}

void TestAccessibility::dropDownsAreNamedByTheirLabels()
{
    QFETCH(QString, language);
    test::writeTourFolder(*m_folder);
    test::MainWindowHarness h;
    h.action(language)->trigger();
    // The expected name is read from the label in the open dialog, so it is already in the chosen
    // language and the test needs no table of translations.
    auto labelOf = [](QWidget *dialog, const char *label) {
        return dialog->findChild<QLabel *>(QLatin1String(label))->text();
    };
    for (const char *command : {"mnu32", "mnu33"})
        QVERIFY(h.drive(QLatin1String(command), [&](QWidget *dialog) {
            checkDropDown(dialog->findChild<QComboBox *>(QStringLiteral("Combo1")), labelOf(dialog, "Label3"),
                          QLatin1String(command));
        }));
    QVERIFY(h.drive(QStringLiteral("mnuexport"), [&](ExportDialog *dialog) {
        checkDropDown(dialog->Combo1, dialog->Label2->text(), QStringLiteral("export"));
    }));
    // Counts the windows whose type matched. The casts below pass over other windows silently, so
    // without the count a tour that never showed these two dialogs would succeed.
    int seen = 0;
    test::visitEveryWindow(h, test::Tour::Exchange, [&](QWidget *window, const QString &name) {
        if (auto *preview = qobject_cast<ImportPreviewDialog *>(window)) {
            checkDropDown(preview->Combo1, preview->Label1->text(), name);
            ++seen;
        }
        if (auto *columns = qobject_cast<ColumnMapDialog *>(window)) {
            // The drop-down is the editor of a table cell, so F2 starts editing first. The next
            // line then polls until the editor exists instead of expecting it at once.
            QTest::keyClick(columns->Table1, Qt::Key_F2);
            QTRY_VERIFY(columns->Table1->findChild<QComboBox *>(QStringLiteral("Combo1")));
            checkDropDown(columns->Table1->findChild<QComboBox *>(QStringLiteral("Combo1")), columns->Label1->text(),
                          name);
            ++seen;
        }
    });
    // One import preview and one column map. The export dialog and the progress window of the same
    // tour match neither cast.
    QCOMPARE(seen, 2);
}

// The export dialog opens on its first choice; the choices lie in a frame
// whose caption names them.
void TestAccessibility::exportOpensOnItsFirstChoice()
{
    test::writeTourFolder(*m_folder);
    test::MainWindowHarness h;
    for (const bool selected : {true, false}) {
        // -1 leaves no entry selected. With a selection the dialog must open on Option1[0];
        // without one, on Option1[1].
        h.window->book().select(selected ? 0 : -1);
        QVERIFY(h.drive(QStringLiteral("mnuexport"), [&](ExportDialog *dialog) {
            QRadioButton *first = dialog->Option1[selected ? 0 : 1];
            QCOMPARE(QApplication::focusWidget(), first);
            auto *frame = dialog->findChild<QGroupBox *>(QStringLiteral("Frame1"));
            QVERIFY(frame);
            QCOMPARE(frame->title(), QStringLiteral("What to export:"));
            // The parent widget matters, not just the position on the screen: it is what puts the
            // choices under the group in the accessibility tree, as checked below.
            for (QRadioButton *option : dialog->Option1)
                QCOMPARE(option->parentWidget(), frame);
            // A screen reader meets the choices inside a group of that name.
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(first);
            QVERIFY(node && node->parent());
            QCOMPARE(node->parent()->role(), QAccessible::Grouping);
            QCOMPARE(node->parent()->text(QAccessible::Name), QStringLiteral("What to export:"));
        }));
    }
}

// Whole sentences are compared because the place of the file name differs: it comes last in
// English and Slovak but first in Hungarian.
void TestAccessibility::progressSaysWhatItDoes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("English") << "mnul_0" << QString::fromUtf8("Reading contacts.vcf\u2026");
    QTest::newRow("Hungarian") << "mnul_1" << QString::fromUtf8("contacts.vcf olvasása\u2026");
    QTest::newRow("Slovak") << "mnul_2" << QString::fromUtf8("Čítam contacts.vcf\u2026");
}

void TestAccessibility::progressSaysWhatItDoes()
{
    QFETCH(QString, language);
    QFETCH(QString, label);
    test::MainWindowHarness h;
    h.action(language)->trigger();
    // The progress object is built directly and its dialog shown by hand, so no import has to run
    // and last long enough for it to appear.
    ImportProgress reading(h.window.get(), *h.state, ImportProgress::Step::Reading, 0, QStringLiteral("contacts.vcf"));
    QProgressDialog &progress = reading.dialog();
    progress.show();
    QStringList texts;
    for (QLabel *shown : progress.findChildren<QLabel *>())
        if (shown->isVisible())
            texts << shown->text();
    // Comparing with a list of one also demands that no second label is visible and that the first
    // is not hidden.
    QCOMPARE(texts, QStringList{label});
}

// With the keyboard's focus, the address panel shows a frame round the
// envelope; the lines inside stay as they were.
void TestAccessibility::panelShowsAFocusFrame()
{
    m_folder->write(BuiltInGroupFileName, test::storedBytes(entry({"Adams", "1 Main St", "Springfield"})));
    test::MainWindowHarness h;
    QWidget *panel = h.find<QWidget>("Image1");
    QListView *list = test::nameList(*h.window);
    // The focus starts in the list, so the single Tab below also proves that the panel comes next
    // in the tab order.
    list->setFocus();
    QVERIFY(!panel->hasFocus());
    // Taken while the list has the focus; the second picture differs from it only by what the move
    // of the focus changes.
    const QImage without = panel->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(panel->hasFocus());
    const QImage with = panel->grab().toImage();
    QCOMPARE(with.size(), without.size());
    QRect changed;
    int pixels = 0;
    // The list inside the panel shows its own focus.
    const QRect listArea = list->geometry();
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (!listArea.contains(x, y) && with.pixel(x, y) != without.pixel(x, y)) {
                // The union with an empty rectangle gives the other one, so `changed` grows from
                // nothing into the box around all differing pixels. Pixels (3, 4) and (10, 4) give
                // a box 8 wide and 1 high.
                changed |= QRect(x, y, 1, 1);
                ++pixels;
            }
    // A frame round the envelope: along its whole height, and no more than
    // its line.
    QVERIFY2(changed.height() >= panel->height() - 6, qPrintable(QString::number(changed.height())));
    QVERIFY2(changed.width() >= panel->width() / 2, qPrintable(QString::number(changed.width())));
    // An outline has about 2 * (width + height) pixels, so this allows a line just under 4 pixels
    // thick on average. For a box of 200 by 100 the limit is 2400, while a filled area would have
    // 20000.
    QVERIFY(pixels < 8 * (changed.width() + changed.height()));
    // An address line inside the frame must be the same pixel for pixel, so neither its text nor
    // its background may react to the focus.
    const QRect line = h.find<QLabel>("Label1_1")->geometry();
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            QVERIFY(with.pixel(x, y) == without.pixel(x, y));
}

namespace {

// Gives 0 for black and 1 for white. The channels are made linear before they are weighted, so a
// middle grey of 128 comes out near 0.22 and not 0.5.
double luminance(const QColor &c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The order of the colours does not matter, as the lighter one is always on top. Equal colours
// give 1, black on white gives 1.05 / 0.05 = 21, and the added 0.05 keeps the divisor above zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Under a dark theme a light-yellow dialog keeps dark captions.
void TestAccessibility::darkThemeKeepsDialogTextReadable()
{
    // The palette belongs to the whole application and would reach the tests that follow, so it is
    // kept here to be put back.
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(30, 30, 30), QColor(20, 20, 20));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    // Set before the harness is built, so the main window and its dialogs are created under the
    // dark palette.
    QApplication::setPalette(dark);
    test::MainWindowHarness h;
    int checked = 0;
    for (const char *command : {"mnu31", "mnufind1", "mnu11"}) {
        auto look = [&](QWidget *dialog) {
            for (QWidget *caption : dialog->findChildren<QWidget *>()) {
                if (!qobject_cast<QLabel *>(caption) && !qobject_cast<QCheckBox *>(caption))
                    continue;
                // This compares palette colours, not drawn pixels. A caption that took over the
                // theme's near-white 240 would fall far below 7 on a light background.
                const double ratio =
                    contrast(caption->palette().color(QPalette::WindowText), dialog->palette().color(QPalette::Window));
                QVERIFY2(ratio >= 7, qPrintable(caption->objectName() + QStringLiteral(": %1").arg(ratio)));
                ++checked;
            }
        };
        // The Add dialog does not block, so trigger() returns and the dialog is looked up and
        // closed here. The other two block inside trigger(), so their driver has to be in place
        // before it.
        if (QLatin1String(command) == "mnu31") {
            h.action(command)->trigger();
            QDialog *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
            QVERIFY(add);
            look(add);
            add->close();
        } else {
            test::ModalDriver driver(look);
            h.action(command)->trigger();
            QVERIFY(driver.ran());
        }
    }
    // Restored before the last check, because a failing QVERIFY returns at once.
    QApplication::setPalette(before);
    QVERIFY(checked >= 5);
}

// At one and a half times the designed font size (as at 144 dpi), every
// caption and button of a window placed by hand shows whole, nothing
// overlaps, and the window holds it all; the designed size stays the least.
void TestAccessibility::largerFontGrowsFixedWindows()
{
    test::MainWindowHarness h;
    h.action("mnul_1")->trigger(); // Hungarian, the longest captions
    for (const char *command : {"mnufind1", "mnu40", "mnu41"}) {
        test::ModalDriver driver([&](QWidget *dialog) {
            // Taken before any font changes, as the least size the grown window may have.
            const QSize designed = dialog->size();
            // The font is set on each direct child and not on the dialog, so a child with a font
            // of its own grows too: 8 points become 12.
            for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QFont font = child->font();
                font.setPointSizeF(font.pointSizeF() * 1.5);
                child->setFont(font);
            }
            growToContents(dialog);
            QVERIFY(dialog->width() >= designed.width() && dialog->height() >= designed.height());
            QList<QWidget *> shown;
            // Hidden children and child windows take no room in the layout, so they are left out
            // of the checks for fit and overlap.
            for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!child->isHidden() && !child->isWindow())
                    shown << child;
            for (QWidget *child : std::as_const(shown)) {
                QVERIFY2(dialog->rect().contains(child->geometry()), qPrintable(child->objectName()));
                // A label on one line needs its full width. A wrapping one may be narrow, so its
                // height is checked instead, against what its text needs at the present width.
                if (auto *label = qobject_cast<QLabel *>(child); label && !label->wordWrap())
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
                if (auto *label = qobject_cast<QLabel *>(child); label && label->wordWrap())
                    QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->objectName()));
                if (qobject_cast<QCheckBox *>(child))
                    QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(child->objectName()));
                // Two widgets may lie apart or one wholly inside the other, as a control on a
                // frame. Spans 0 to 10 and 5 to 15 fail, 0 to 10 and 2 to 8 pass. An empty label
                // may cross another label, since it shows no text.
                for (QWidget *other : std::as_const(shown))
                    if (other != child && !(qobject_cast<QLabel *>(child) && qobject_cast<QLabel *>(other) &&
                                            qobject_cast<QLabel *>(other)->text().isEmpty()))
                        QVERIFY2(!child->geometry().intersects(other->geometry()) ||
                                     child->geometry().contains(other->geometry()) ||
                                     other->geometry().contains(child->geometry()),
                                 qPrintable(child->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
            }
        });
        h.action(command)->trigger();
        QVERIFY2(driver.ran(), command);
    }
}

KARTEKO_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
