#include "common/entry_match.h"

#include "storage/stored_text.h"

namespace karteko {
namespace {

constexpr std::array<unsigned char, 256> makeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[size_t(b)] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32 : b);
    return table;
}

constexpr auto foldTable = makeFoldTable();

// The ten lines of the entry that starts at `pos` (lines past the end of the
// data are empty); returns where the next entry starts. A line ends at LF; a
// CR just before the LF is not part of it. A last line without LF runs to the
// end of the data.
qsizetype splitEntry(const char *data, qsizetype size, qsizetype pos, std::array<QByteArrayView, LinesPerEntry> &lines)
{
    for (QByteArrayView &line : lines) {
        if (pos < size)
            pos = takeStoredLine(data, size, pos, line);
        else
            line = QByteArrayView();
    }
    return pos;
}

} // namespace

SearchWords::SearchWords(const SearchState &search, SearchWalk walk) : m_nameOnly(search.nameOnly)
{
    const int capacity = int(search.words.size());
    int count = qBound(0, search.wordCount, capacity);
    if (count == 0 && walk == SearchWalk::FindFirst)
        count = 1; // the first slot, which then holds the empty word
    m_words.reserve(size_t(count));
    qsizetype longest = -1;
    for (int i = 0; i < count; ++i) {
        const QString &word = search.words[size_t(i)];
        const std::optional<QByteArray> encoded = codePageBytes(word);
        // A character outside the code page, or a line end, never stands in
        // a stored line.
        if (!encoded || encoded->contains('\n'))
            m_unmatchable = true;
        const QByteArray bytes = encoded.value_or(QByteArray());
        m_words.emplace_back(bytes);
        if (!bytes.isEmpty() && bytes.size() > longest) {
            longest = bytes.size();
            m_key = i;
        }
    }
}

bool SearchWords::foundIn(qsizetype i, QByteArrayView line) const
{
    const QByteArrayMatcher &matcher = m_words[size_t(i)].matcher;
    if (matcher.pattern().isEmpty())
        return !line.isEmpty();
    return matcher.indexIn(line.data(), line.size()) >= 0;
}

qsizetype SearchWords::findKey(const char *data, qsizetype size, qsizetype from) const
{
    return m_words[size_t(m_key)].matcher.indexIn(data, size, from);
}

void foldStoredBytes(char *data, qsizetype size)
{
    auto *p = reinterpret_cast<unsigned char *>(data);
    for (qsizetype i = 0; i < size; ++i)
        p[i] = foldTable[p[i]];
}

bool MatchEntry(const std::array<QByteArrayView, LinesPerEntry> &foldedLines, const SearchWords &words)
{
    if (words.unmatchable())
        return false;
    for (qsizetype w = 0; w < words.count(); ++w) {
        bool found = false;
        if (words.nameOnly()) {
            found = words.foundIn(w, foldedLines[0]);
        } else {
            for (const QByteArrayView line : foldedLines)
                if ((found = words.foundIn(w, line)))
                    break;
        }
        if (!found)
            return false;
    }
    return true;
}

qsizetype findInStoredGroup(QByteArray bytes, qsizetype firstTested, const SearchWords &words)
{
    if (words.unmatchable())
        return -1;
    char *data = bytes.data();
    const qsizetype size = bytes.size();
    std::array<QByteArrayView, LinesPerEntry> lines;

    qsizetype pos = 0;
    qsizetype entry = 0;
    while (entry < firstTested && pos < size) {
        pos = splitEntry(data, size, pos, lines);
        ++entry;
    }
    if (pos >= size)
        return -1;
    if (words.count() == 0)
        return entry;

    foldStoredBytes(data + pos, size - pos);
    const bool jump = words.keyWord() >= 0;
    while (pos < size) {
        if (jump) {
            // Entries before the next place of the key word cannot match.
            const qsizetype at = words.findKey(data, size, pos);
            if (at < 0)
                return -1;
            qsizetype end = splitEntry(data, size, pos, lines);
            while (end <= at) {
                pos = end;
                ++entry;
                end = splitEntry(data, size, pos, lines);
            }
            if (MatchEntry(lines, words))
                return entry;
            pos = end;
        } else {
            const qsizetype end = splitEntry(data, size, pos, lines);
            if (MatchEntry(lines, words))
                return entry;
            pos = end;
        }
        ++entry;
    }
    return -1;
}

} // namespace karteko
