/*
 * Isolates a test process from the user's settings and builds the files a test starts from. Lines
 * pass from entry() or entries(), which pad them to whole entries, through storedBytes(), which
 * encodes them, to WorkFolder::write(). The current folder belongs to the whole process, so nested
 * WorkFolders must end in reverse order of creation.
 */
#include "support/test_fixture.h"

#include "storage/address_record.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSettings>

namespace karteko::test {

void prepareProcessEnvironment()
{
    // Static, so that the folders last until the process exits; as locals they would be removed on
    // return while the variables still named them.
    static QTemporaryDir config;
    static QTemporaryDir runtime;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // A platform chosen by the caller is kept, so the tests can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void clearSettings()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Karteko"),
                       QStringLiteral("Karteko"));
    settings.clear();
    settings.sync();
}

WorkFolder::WorkFolder() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkFolder::~WorkFolder()
{
    // Runs before m_dir is destroyed, so the process has left the folder by the time it is
    // removed.
    QDir::setCurrent(m_previous);
}

void WorkFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(filePath(name));
    // On failure this returns from write() only; the calling test is marked failed but carries on.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(name));
    file.write(bytes);
}

QByteArray WorkFolder::read(const QString &name) const
{
    QFile file(filePath(name));
    // A missing file and an empty one both read as empty; use exists() to tell them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WorkFolder::exists(const QString &name) const
{
    return QFile::exists(filePath(name));
}

QStringList WorkFolder::entries() const
{
    return QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray storedBytes(const QStringList &lines)
{
    // Holds just the letters listed, not the whole code page. A test that needs another letter
    // must add it here.
    static const QHash<char16_t, char> codePage{
        {u'á', '\xE1'}, {u'é', '\xE9'}, {u'í', '\xED'}, {u'ó', '\xF3'}, {u'ö', '\xF6'}, {u'ő', '\xF5'},
        {u'ú', '\xFA'}, {u'ü', '\xFC'}, {u'ű', '\xFB'}, {u'Á', '\xC1'}, {u'É', '\xC9'}, {u'Í', '\xCD'},
        {u'Ó', '\xD3'}, {u'Ö', '\xD6'}, {u'Ő', '\xD5'}, {u'Ú', '\xDA'}, {u'Ü', '\xDC'}, {u'Ű', '\xDB'},
        {u'č', '\xE8'}, {u'š', '\x9A'}, {u'ž', '\x9E'}, {u'ľ', '\xBE'}, {u'ť', '\x9D'}, {u'ň', '\xF2'},
        {u'Č', '\xC8'}, {u'Š', '\x8A'}, {u'Ž', '\x8E'}, {u'ä', '\xE4'}, {u'ô', '\xF4'}, {u'ď', '\xEF'},
    };
    QByteArray out;
    for (const QString &line : lines) {
        for (QChar qc : line) {
            const char16_t c = qc.unicode();
            char b;
            if (c < 0x80) {
                b = char(c);
                // Digits move by 5 and letters by 13 within their own case, other ASCII stays as
                // it is: "Ab 7" becomes "No 2".
                if (b >= '0' && b <= '9')
                    b = char('0' + (b - '0' + 5) % 10);
                else if (b >= 'A' && b <= 'Z')
                    b = char('A' + (b - 'A' + 13) % 26);
                else if (b >= 'a' && b <= 'z')
                    b = char('a' + (b - 'a' + 13) % 26);
            } else {
                const auto it = codePage.constFind(c);
                // Aborts the program, so a missing letter cannot slip into a fixture as a wrong
                // byte.
                if (it == codePage.constEnd())
                    qFatal("storedBytes: no code for U+%04X", unsigned(c));
                b = *it;
            }
            out.append(b);
        }
        // Every line gets an ending, the last and the empty ones included.
        out.append("\r\n");
    }
    return out;
}

QStringList entry(QStringList lines)
{
    // A list that is already long enough is returned unchanged, never cut.
    while (lines.size() < LinesPerEntry)
        lines.append(QString());
    return lines;
}

QStringList entries(const QList<QStringList> &list)
{
    QStringList lines;
    for (const QStringList &first : list)
        lines += entry(first);
    return lines;
}

} // namespace karteko::test
