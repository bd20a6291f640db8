// Saves that fail for real: a read-only data file, catalogue or folder (as an
// unprivileged user, since root ignores permission bits) and a full disk. Each
// is reported with the program's message and leaves memory, screen and disk
// as they were.
#include "addresses/address_commands.h"
#include "groups/group_commands.h"
#include "mainwindow/message_box.h"
#include "storage/file_names.h"
#include "support/failing_disk.h"
#include "support/modal_driver.h"
#include "support/test_fixture.h"
#include "support/unprivileged.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

using namespace karteko;

namespace {

QStringList entry(const QString &name)
{
    QStringList lines{name};
    while (lines.size() < 10)
        lines << QString();
    return lines;
}

struct Answers
{
    QStringList texts;
    Answers()
    {
        MessageBox::setResponder([this](MessageBox::Kind, const QString &title, const QString &text) {
            texts << title + u'|' + text;
            return MessageBox::Answer::Ok;
        });
    }
    ~Answers() { MessageBox::setResponder({}); }
};

// Adds an entry through the Add address dialog, as a user would.
void addThroughTheDialog(test::MainWindowHarness &h, const QString &name)
{
    runAddAddress(*h.window);
    auto *add = h.window->findChild<QDialog *>(QStringLiteral("Form5"));
    QVERIFY(add);
    add->findChild<QLineEdit *>(QStringLiteral("Text1_0"))->setText(name);
    add->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
}

void newGroupThroughTheDialog(test::MainWindowHarness &h, const QString &name)
{
    test::ModalDriver driver([&](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
        dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    runNewGroup(*h.window);
    QVERIFY(driver.ran());
}

} // namespace

class TestFailedSaves : public QObject
{
    Q_OBJECT

private slots:
    void init() { test::clearSettings(); }
    void readOnlyTargets_data();
    void readOnlyTargets();
    void fullDisk();
};

void TestFailedSaves::readOnlyTargets_data()
{
    QTest::addColumn<QString>("readOnly");
    QTest::newRow("data file") << BuiltInGroupFileName;
    QTest::newRow("catalogue") << CatalogueFileName;
    QTest::newRow("folder") << ".";
}

void TestFailedSaves::readOnlyTargets()
{
    KARTEKO_RUN_UNPRIVILEGED();
    QFETCH(QString, readOnly);
    const test::WorkFolder folder;
    const QByteArray group = test::storedBytes(entry("Adams") + entry("Young"));
    const QByteArray catalogue = test::storedBytes({"Friends", "addr0001.dat"});
    folder.write(BuiltInGroupFileName, group);
    folder.write(CatalogueFileName, catalogue);
    const QString target = folder.filePath(readOnly);
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));

    Answers answers;
    {
        test::MainWindowHarness h;
        const QString cannotWrite = h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite;
        if (readOnly != CatalogueFileName) {
            addThroughTheDialog(h, QStringLiteral("Brown"));
            QCOMPARE(answers.texts, QStringList{cannotWrite});
            QCOMPARE(h.state->current.count(), 2);
            QCOMPARE(h.window->nameCount(), 2);
            QCOMPARE(h.window->nameAt(1), QStringLiteral("Young"));
        }
        if (readOnly != BuiltInGroupFileName) {
            answers.texts.clear();
            newGroupThroughTheDialog(h, QStringLiteral("Work"));
            QCOMPARE(answers.texts, QStringList{cannotWrite});
            QCOMPARE(h.state->catalogue.count(), 1);
            QCOMPARE(h.window->windowTitle(), QStringLiteral("Karteko  -  My karteko"));
        }
    }
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(folder.read(BuiltInGroupFileName), group);
    QCOMPARE(folder.read(CatalogueFileName), catalogue);
    QCOMPARE(folder.entries(), (QStringList{BuiltInGroupFileName, CatalogueFileName}));
}

void TestFailedSaves::fullDisk()
{
    // A small filesystem of its own where the machine allows mounting one;
    // otherwise the save fails the same way through the failing disk.
    const test::WorkFolder folder;
    bool mounted = false;
    if (::geteuid() == 0) {
        mounted = QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder.path()})
                  == 0;
        QDir::setCurrent(folder.path());
    }
    // About 40 KiB of entries: the new file and the old one do not fit together.
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines += entry(QStringLiteral("Entry %1 %2").arg(i, 4, 10, QLatin1Char('0')).arg(QString(70, u'x')));
    const QByteArray group = test::storedBytes(lines);
    folder.write(BuiltInGroupFileName, group);
    QCOMPARE(folder.read(BuiltInGroupFileName), group);

    Answers answers;
    {
        test::MainWindowHarness h;
        if (!mounted)
            h.disk.saveFault = test::FailingDisk::Fault::FailsAfterWriting;
        h.window->selectPosition(7);
        addThroughTheDialog(h, QStringLiteral("Entry 0100 new"));
        QCOMPARE(answers.texts,
                 QStringList{h.state->messages.msgErrorTitle + u'|' + h.state->messages.msgCannotWrite});
        QCOMPARE(h.state->current.count(), 400);
        QCOMPARE(h.window->nameCount(), 400);
        QCOMPARE(h.window->selectedPosition(), 7);
    }
    QCOMPARE(folder.read(BuiltInGroupFileName), group);
    QCOMPARE(folder.entries(), QStringList{BuiltInGroupFileName});
    if (mounted) {
        QDir::setCurrent(QDir::tempPath());
        QCOMPARE(QProcess::execute(QStringLiteral("umount"), {folder.path()}), 0);
        qInfo("the disk was a 64 KiB filesystem of its own");
    } else {
        qInfo("no filesystem could be mounted: the save failed through the failing disk");
    }
}

KARTEKO_TEST_MAIN(TestFailedSaves)
#include "tst_failed_saves.moc"
