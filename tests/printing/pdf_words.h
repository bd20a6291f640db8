// Where the words of a PDF page landed, read back with pdftotext -bbox.
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace karteko::test {

struct PdfWord
{
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0; // millimetres from the sheet's top-left corner
};

struct PdfPage
{
    bool read = false;
    QString failure;
    double width = 0, height = 0; // millimetres
    QList<PdfWord> words;
};

inline QString decodedXmlText(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

inline PdfPage readPdfWords(const QString &pdfFile)
{
    constexpr double mmPerPoint = 25.4 / 72.0;
    PdfPage page;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    if (!process.waitForStarted(10000)) {
        page.failure = QStringLiteral("pdftotext (poppler-utils) cannot be started");
        return page;
    }
    process.waitForFinished(30000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        page.failure = QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return page;
    }
    const QString xml = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re"));
    const auto pageMatch = pageTag.match(xml);
    if (!pageMatch.hasMatch()) {
        page.failure = QStringLiteral("no page in the PDF");
        return page;
    }
    page.width = pageMatch.captured(1).toDouble() * mmPerPoint;
    page.height = pageMatch.captured(2).toDouble() * mmPerPoint;
    for (auto it = wordTag.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        page.words.append({decodedXmlText(m.captured(5)), m.captured(1).toDouble() * mmPerPoint,
                           m.captured(2).toDouble() * mmPerPoint, m.captured(3).toDouble() * mmPerPoint,
                           m.captured(4).toDouble() * mmPerPoint});
    }
    page.read = true;
    return page;
}

} // namespace karteko::test
