// Stored text: Windows-1250 bytes, the line rotation, CR LF line ends.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstring>
#include <functional>
#include <optional>

namespace karteko {

// Whether every character of the text has a place in the stored files' code
// page. Text that fails this must never reach a file: it would be changed.
bool isStorable(QStringView text);

// The characters of stored bytes: code page and rotation undone (no bytes
// give the null text).
QString decodeStoredText(QByteArrayView bytes);

// The character that one stored byte stands for (code page and rotation
// undone); a byte the code page leaves undefined stands for U+FFFD.
char16_t storedChar(unsigned char byte);

// Name order on stored text without decoding it first: the result of comparing
// the decoded characters by code value (negative, zero or positive).
int compareStoredText(QByteArrayView a, QByteArrayView b);
int compareStoredText(QByteArrayView a, QStringView b);

// A number whose order is the name order of eight characters of stored text
// from `from` on: two texts whose keys for the same place differ compare as
// those keys when the characters before are equal; equal keys tell nothing.
quint64 storedSortKey(QByteArrayView bytes, qsizetype from = 0);

// The text in the code page of the stored files without the rotation, for
// text that is rotated already (as the search words are); nothing when a
// character has no place in the code page.
std::optional<QByteArray> codePageBytes(QStringView text);

// The line of stored bytes that starts at `pos` (before the end), and where
// the next line starts. A line ends at LF; a CR just before the LF is not part
// of it. A last line without LF runs to the end of the bytes.
inline qsizetype takeStoredLine(const char *data, qsizetype size, qsizetype pos, QByteArrayView &line)
{
    const auto *lf = static_cast<const char *>(std::memchr(data + pos, '\n', size_t(size - pos)));
    if (!lf) {
        line = QByteArrayView(data + pos, size - pos);
        return size;
    }
    qsizetype stop = lf - data;
    const qsizetype next = stop + 1;
    if (stop > pos && data[stop - 1] == '\r')
        --stop;
    line = QByteArrayView(data + pos, stop - pos);
    return next;
}

// Visits the lines of stored bytes, as bytes. Lines end in CR LF or a lone LF;
// the last line may have no line end. A line end at the very end does not
// start another line.
void forEachStoredLine(QByteArrayView bytes, const std::function<void(QByteArrayView)> &visit);

// Decodes a whole stored file into its lines, as above.
QStringList decodeStoredLines(const QByteArray &bytes);

// Encodes lines for storing: each line rotated, in the code page, followed by
// CR LF. Returns false (and leaves `out` unspecified) when a line holds a
// character the code page cannot hold.
bool encodeStoredLines(const QStringList &lines, QByteArray &out);

// One line appended to `out` in stored form; false when it is not storable.
bool appendStoredLine(QStringView line, QByteArray &out);

} // namespace karteko
