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
    // Stays false until the page has been parsed completely; until then failure holds the reason,
    // if one was found.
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
    // The ampersand must come last. The text "&lt;" arrives as "&amp;lt;"; decoding &amp; first
    // would turn it into "&lt;" and then wrongly into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Takes the size from the first page tag but the words from the whole output, so it suits a PDF of
// one page; readPdfPages keeps the pages apart.
inline PdfPage readPdfWords(const QString &pdfFile)
{
    // A point is 1/72 inch and an inch is 25.4 mm, so a width of 595 points becomes about 209.9
    // mm.
    constexpr double mmPerPoint = 25.4 / 72.0;
    PdfPage page;
    QProcess process;
    // The final "-" sends the result to standard output, from where it is read without a file in
    // between.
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
    // The coordinates may be negative, for words reaching over the left or top edge. The text can
    // be matched up to the next "<" because a "<" within a word is escaped.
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

#include "printing/recording_surface.h"

#include <cmath>

namespace karteko::test {

// Every page of a PDF with its words.
inline QList<PdfPage> readPdfPages(const QString &pdfFile, QString *failure = nullptr)
{
    constexpr double mmPerPoint = 25.4 / 72.0;
    QList<PdfPage> pages;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")});
    // The tests run from left to right, so the exit code is looked at only after the process has
    // finished. On failure the list is empty, and the reason is stored if the caller passed a
    // place for it.
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000) || process.exitCode() != 0) {
        if (failure)
            *failure = QStringLiteral("pdftotext failed on %1: %2")
                           .arg(pdfFile, QString::fromLocal8Bit(process.readAllStandardError()));
        return pages;
    }
    const QString xml = QString::fromUtf8(process.readAllStandardOutput());
    // The lazy (.*?) ends each match at the page's own closing tag; a greedy one would swallow all
    // pages up to the last. The option lets the dot cross line breaks, as a page's words stand on
    // many lines.
    static const QRegularExpression pageTag(
        QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re"));
    for (auto pageIt = pageTag.globalMatch(xml); pageIt.hasNext();) {
        const auto pm = pageIt.next();
        PdfPage page;
        page.read = true;
        page.width = pm.captured(1).toDouble() * mmPerPoint;
        page.height = pm.captured(2).toDouble() * mmPerPoint;
        const QString body = pm.captured(3);
        for (auto it = wordTag.globalMatch(body); it.hasNext();) {
            const auto m = it.next();
            page.words.append({decodedXmlText(m.captured(5)), m.captured(1).toDouble() * mmPerPoint,
                               m.captured(2).toDouble() * mmPerPoint, m.captured(3).toDouble() * mmPerPoint,
                               m.captured(4).toDouble() * mmPerPoint});
        }
        pages.append(page);
    }
    return pages;
}

// The words a recording surface drew, where a Courier New-compatible font
// puts them on the sheet when the surface's origin lies at `origin`.
inline QList<PdfWord> expectedWordsOf(const RecordingSurface &surface, double originLeft, double originTop)
{
    QList<PdfWord> words;
    for (const DrawnItem &item : surface.texts()) {
        // Every character of a fixed-pitch font is equally wide, so a position follows from the
        // character count times this advance in millimetres.
        const double advance = CourierAdvance * item.font.pointSize * MillimetresPerPoint;
        qsizetype column = 0;
        // Empty parts are kept, so runs of spaces count. "AB  C" splits into "AB", "" and "C",
        // which start at columns 0, 3 and 4; the empty part gives no word but still moves the
        // column on.
        for (const QString &part : item.text.split(u' ')) {
            if (!part.isEmpty())
                words.append({part, originLeft + item.x1 + column * advance, originTop + item.y1,
                              originLeft + item.x1 + (column + part.size()) * advance,
                              originTop + item.y1 + CourierHeight * item.font.pointSize * MillimetresPerPoint});
            column += part.size() + 1;
        }
    }
    return words;
}

// Empty when every expected word is on the page within the tolerance (left,
// top and right edges) and no other word is; otherwise what is wrong. The
// largest distance found is added to `worst`.
inline QString wordMismatch(const PdfPage &page, const QList<PdfWord> &expected, double tolerance,
                            double *worst = nullptr)
{
    // A copy from which each matched word is taken out, so a text expected twice must also be on
    // the page twice.
    QList<PdfWord> remaining = page.words;
    for (const PdfWord &word : expected) {
        // Among the words with the same text the nearest is taken. The pairing follows the order
        // of the expected words and is not revised later.
        qsizetype best = -1;
        double bestDistance = 1e9;
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            if (remaining[i].text != word.text)
                continue;
            // The largest of the three deviations counts: 0.1, 0.3 and 0.2 mm give 0.3. The bottom
            // edge is not compared.
            const double distance =
                std::max({std::abs(remaining[i].left - word.left), std::abs(remaining[i].top - word.top),
                          std::abs(remaining[i].right - word.right)});
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        if (best < 0)
            return QStringLiteral("word \"%1\" is not on the page").arg(word.text);
        // Updated before the tolerance check, so a word that fails it is included. The old value
        // takes part in the maximum, so the caller must initialise it and can collect over several
        // pages.
        if (worst)
            *worst = std::max(*worst, bestDistance);
        if (bestDistance > tolerance)
            return QStringLiteral("\"%1\": expected at (%2, %3)-(%4), found at (%5, %6)-(%7)")
                .arg(word.text)
                .arg(word.left, 0, 'f', 3)
                .arg(word.top, 0, 'f', 3)
                .arg(word.right, 0, 'f', 3)
                .arg(remaining[best].left, 0, 'f', 3)
                .arg(remaining[best].top, 0, 'f', 3)
                .arg(remaining[best].right, 0, 'f', 3);
        remaining.removeAt(best);
    }
    // Whatever is left was matched by no expected word; the first such word is reported.
    if (!remaining.isEmpty())
        return QStringLiteral("the page has the word \"%1\" that was not drawn").arg(remaining.first().text);
    return {};
}

} // namespace karteko::test
