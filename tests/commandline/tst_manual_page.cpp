// The texts installed beside the program: the manual page and --help name
// the same options, each with the same value (FILE, NAME …), both read and
// neither restated here; the AppStream description (in each language) and the
// package's description tell of the exchange formats and of printing many.
#include "support/test_fixture.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using Options = QMap<QString, QString>; // "--export" -> "FILE", "-h" -> ""

QString shown(const Options &options)
{
    QStringList items;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        items.append(it.value().isEmpty() ? it.key() : it.key() + u' ' + it.value());
    return items.join(QStringLiteral(", "));
}

// The options of the OPTIONS section: the line after each ".TP" names one
// option or a short and a long spelling of it, and its value in italics
// (".BI \-\-export " FILE"", ".BR \-h ", " \-\-help").
Options manualOptions(const QString &page)
{
    Options options;
    const QStringList lines = page.split(u'\n');
    bool inOptions = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(QLatin1String(".SH ")))
            inOptions = line == QLatin1String(".SH OPTIONS");
        if (!inOptions || line != QLatin1String(".TP") || i + 1 >= lines.size())
            continue;
        QString tag = lines[i + 1];
        tag.replace(QLatin1String("\\-"), QLatin1String("-"));
        static const QRegularExpression macro(QStringLiteral("^\\.(B|BR|BI)\\s+(.*)$"));
        const QRegularExpressionMatch m = macro.match(tag);
        if (!m.hasMatch()) {
            options.insert(QStringLiteral("<unreadable tag: %1>").arg(lines[i + 1]), QString());
            continue;
        }
        // The words of the tag: quoted pieces and bare ones.
        static const QRegularExpression word(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        QStringList names;
        QString value;
        for (auto it = word.globalMatch(m.captured(2)); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            const QString text = (w.hasCaptured(1) ? w.captured(1) : w.captured(2)).trimmed();
            if (text.startsWith(u'-'))
                names.append(text);
            else if (!text.isEmpty() && text != u",")
                value = text;
        }
        for (const QString &name : names)
            options.insert(name, value);
    }
    return options;
}

// The options of --help: "  -h, --help   Show …" and "  --export <FILE>   Write …".
Options helpOptions(const QString &help)
{
    Options options;
    static const QRegularExpression line(QStringLiteral("^  (-\\S+?)(?:, (--\\S+?))?(?: <([^>]+)>)?(?:\\s{2,}|$)"));
    const qsizetype start = help.indexOf(QLatin1String("\nOptions:\n"));
    const qsizetype end = help.indexOf(QLatin1String("\n\n"), start + 1);
    const QStringList lines = help.mid(start + 1, end - start - 1).split(u'\n');
    for (const QString &text : lines) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch())
            continue;
        options.insert(m.captured(1), m.captured(3));
        if (m.hasCaptured(2))
            options.insert(m.captured(2), m.captured(3));
    }
    return options;
}

} // namespace

class TestManualPage : public QObject
{
    Q_OBJECT
private slots:
    void sameOptionsAsTheHelp();
    void descriptionsTellOfExchangeAndPrintingMany();
};

void TestManualPage::sameOptionsAsTheHelp()
{
    QFile file(QStringLiteral(KARTEKO_MANUAL));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const Options manual = manualOptions(QString::fromUtf8(file.readAll()));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KARTEKO_BINARY), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    const Options help = helpOptions(QString::fromLocal8Bit(process.readAllStandardOutput()));

    // Both readings found what they look for (the help's usual ones at least).
    for (const char *name : {"-h", "--help", "--version", "--desktop", "--export"})
        QVERIFY2(help.contains(QLatin1String(name)), qPrintable(shown(help)));
    QVERIFY2(manual == help, qPrintable(QStringLiteral("manual page: %1\n--help: %2").arg(shown(manual), shown(help))));
}

void TestManualPage::descriptionsTellOfExchangeAndPrintingMany()
{
    QFile metainfo(QStringLiteral(KARTEKO_METAINFO));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    // The paragraphs of each language (no xml:lang: English).
    QMap<QString, QString> byLanguage;
    static const QRegularExpression paragraph(QStringLiteral("<p(?: xml:lang=\"([a-z]+)\")?>(.*?)</p>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    for (auto it = paragraph.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        byLanguage[m.captured(1).isEmpty() ? QStringLiteral("en") : m.captured(1)] += m.captured(2).simplified() + u' ';
    }
    QCOMPARE(byLanguage.keys(), (QStringList{"en", "hu", "sk"}));
    // Printing many: the label sheets' grids, named alike in every language.
    for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it)
        for (const char *word : {"vCard", "CSV", "3 × 7"})
            QVERIFY2(it.value().contains(QString::fromUtf8(word)),
                     qPrintable(it.key() + QStringLiteral(": ") + it.value()));

    QFile lists(QStringLiteral(KARTEKO_TOP_CMAKELISTS));
    QVERIFY(lists.open(QIODevice::ReadOnly));
    static const QRegularExpression description(QStringLiteral("set\\(CPACK_PACKAGE_DESCRIPTION \"([^\"]*)\"\\)"));
    const QRegularExpressionMatch m = description.match(QString::fromUtf8(lists.readAll()));
    QVERIFY(m.hasMatch());
    const QString text = m.captured(1).simplified();
    for (const char *word : {"vCard", "CSV", "many entries", "label sheets"})
        QVERIFY2(text.contains(QLatin1String(word)), qPrintable(text));
}

KARTEKO_CORE_TEST_MAIN(TestManualPage)
#include "tst_manual_page.moc"
