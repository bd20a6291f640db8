// Two real copies of the program on one folder: the second is warned at its
// start, and neither ever writes over what the other saved.
#include "common/localized_messages.h"
#include "mainwindow/folder_lock.h"
#include "storage/file_names.h"
#include "support/test_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace karteko;

namespace {

QByteArray groupOf(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines += test::entry({name});
    return test::storedBytes(lines);
}

// One copy: the program's main window in a process of its own, driven by
// commands (see copy_driver.cpp).
class Copy
{
public:
    Copy(const QString &folder, const QString &runtime)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime); // the same user's
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/copy_driver"), {folder});
        startLines = readUntil("ready");
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The lines a command printed, "done" left out.
    QStringList run(const QString &command)
    {
        m_process.write(command.toUtf8() + '\n');
        return readUntil("done");
    }

    int quit()
    {
        run(QStringLiteral("quit"));
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    void killHard()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    QStringList startLines;

private:
    QStringList readUntil(const QByteArray &last)
    {
        QStringList lines;
        while (true) {
            while (!m_process.canReadLine())
                if (!m_process.waitForReadyRead(20000))
                    return lines << QStringLiteral("(no answer)");
            const QByteArray line = m_process.readLine().trimmed();
            if (line == last)
                return lines;
            lines << QString::fromUtf8(line);
        }
    }

    QTemporaryDir m_config;
    QProcess m_process;
};

QStringList messagesIn(const QStringList &lines)
{
    QStringList messages;
    for (const QString &line : lines)
        if (line.startsWith(u"message|"))
            messages << line.mid(8);
    return messages;
}

QString valueIn(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines)
        if (line.startsWith(key + u'|'))
            return line.mid(key.size() + 1);
    return QStringLiteral("(none)");
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsLost();
    void aCopyThatDiedLeavesNoWarning();
};

void TestTwoCopies::nothingIsLost()
{
    const test::WorkFolder folder;
    const QTemporaryDir runtime;
    folder.write(BuiltInGroupFileName, groupOf({"Adams"}));
    const LocalizedMessages english = LocalizedMessages::current();

    Copy a(folder.path(), runtime.path());
    QCOMPARE(messagesIn(a.startLines), QStringList());
    Copy b(folder.path(), runtime.path());
    QCOMPARE(messagesIn(b.startLines), QStringList{english.msgSecondCopy});

    // A adds Anna; B, still showing the group as it read it, adds Bela: B is
    // told and shown Anna, and Bela goes in once B adds her again.
    QStringList out = a.run(QStringLiteral("add Anna"));
    QCOMPARE(messagesIn(out), QStringList());
    out = b.run(QStringLiteral("add Bela"));
    QCOMPARE(messagesIn(out), QStringList{english.msgChangedOutside});
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Adams,Anna"));
    out = b.run(QStringLiteral("add Bela"));
    QCOMPARE(messagesIn(out), QStringList());
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Adams,Anna,Bela"));
    out = a.run(QStringLiteral("add Cecil"));
    QCOMPARE(messagesIn(out), QStringList{english.msgChangedOutside});
    out = a.run(QStringLiteral("add Cecil"));
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Adams,Anna,Bela,Cecil"));
    QCOMPARE(folder.read(BuiltInGroupFileName), groupOf({"Adams", "Anna", "Bela", "Cecil"}));

    // Both create a group: each gets a number of its own, and both stay.
    out = a.run(QStringLiteral("group GA"));
    QCOMPARE(messagesIn(out), QStringList());
    QCOMPARE(valueIn(out, QStringLiteral("groups")), QStringLiteral("GA=addr0001.dat"));
    out = b.run(QStringLiteral("group GB"));
    QCOMPARE(messagesIn(out), QStringList());
    QCOMPARE(valueIn(out, QStringLiteral("groups")), QStringLiteral("GA=addr0001.dat,GB=addr0002.dat"));
    QCOMPARE(folder.read(CatalogueFileName), test::storedBytes({"GA", "addr0001.dat", "GB", "addr0002.dat"}));
    // Each shows its own new group; a name added there lands in the right file.
    out = a.run(QStringLiteral("add Dora"));
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Dora"));
    out = b.run(QStringLiteral("add Emil"));
    QCOMPARE(valueIn(out, QStringLiteral("names")), QStringLiteral("Emil"));
    QCOMPARE(folder.read(QStringLiteral("addr0001.dat")), groupOf({"Dora"}));
    QCOMPARE(folder.read(QStringLiteral("addr0002.dat")), groupOf({"Emil"}));

    QCOMPARE(a.quit(), 0);
    QCOMPARE(b.quit(), 0);
    // The lock lay outside the folder and is gone with its copy.
    QCOMPARE(folder.entries(), (QStringList{BuiltInGroupFileName, QStringLiteral("addr0001.dat"),
                                            QStringLiteral("addr0002.dat"), CatalogueFileName}));
    Copy c(folder.path(), runtime.path());
    QCOMPARE(messagesIn(c.startLines), QStringList());
    QCOMPARE(c.quit(), 0);
    QCOMPARE(folder.read(BuiltInGroupFileName), groupOf({"Adams", "Anna", "Bela", "Cecil"}));
}

void TestTwoCopies::aCopyThatDiedLeavesNoWarning()
{
    const test::WorkFolder folder;
    const QTemporaryDir runtime;
    {
        Copy a(folder.path(), runtime.path());
        QVERIFY(QFile::exists(
            QDir(runtime.path()).filePath(QFileInfo(FolderLock::lockFilePath(folder.path())).fileName())));
        a.killHard();
    }
    Copy b(folder.path(), runtime.path());
    QCOMPARE(messagesIn(b.startLines), QStringList());
    QCOMPARE(b.quit(), 0);
    QCOMPARE(folder.entries(), QStringList());
}

KARTEKO_CORE_TEST_MAIN(TestTwoCopies)
#include "tst_two_copies.moc"
