/*
 * Holds a group as its stored bytes and decodes entries only when they are asked for. Construction
 * brings the bytes to the saved form and counts line ends per block, so that one entry can be
 * found without listing them all. The first change, or a call for all records, lists every entry
 * as a span; from then on the spans give the order of the entries. Edits append new text to a
 * second buffer and leave the first as it is, so they move spans, not stored bytes. Writing out
 * gathers the spans in order.
 */
#include "storage/group_table.h"

#include "storage/stored_text.h"

#include <algorithm>
#include <cstring>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace karteko {
namespace {

constexpr qsizetype BlockSize = LineCountBlock;

// Counts the line ends of each block of `size` bytes into `blocks` (running
// totals) and tells whether every line end has its CR. One pass over the
// bytes, sixteen at a time where the processor allows.
bool countLineEnds(const char *data, qsizetype size, std::vector<quint32> &blocks)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    blocks.clear();
    blocks.reserve(size_t(size / BlockSize + 1));
    // A line end as the very first byte has no CR before it.
    const bool first = size > 0 && p[0] == '\n';
    quint32 total = first ? 1 : 0;
    bool bare = first;
    // Each total runs from the start of the data to the end of its block: blocks with 12, 13 and
    // 16 line ends give 12, 25 and 41.
    for (qsizetype block = 0; block < size; block += BlockSize) {
        const qsizetype end = std::min(size, block + BlockSize);
        // Each step looks at the byte before, so the first block starts at 1. Later blocks look
        // back into the block before them, so a CR LF split by the boundary still counts as a
        // pair.
        qsizetype k = std::max<qsizetype>(block, 1);
#ifdef __SSE2__
        // Line ends as 0xFF per byte, counted per byte lane (summed before a
        // lane could pass 255); a line end whose byte before is no CR shows
        // in `lone`.
        const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
        __m128i lone = _mm_setzero_si128();
        while (k + 16 <= end) {
            __m128i lanes = _mm_setzero_si128();
            const qsizetype stop = std::min(end, k + 255 * 16);
            for (; k + 16 <= stop; k += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
                const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k - 1));
                const __m128i isEnd = _mm_cmpeq_epi8(bytes, lf);
                // A match is 0xFF, that is -1 in its lane, so subtracting it adds one.
                lanes = _mm_sub_epi8(lanes, isEnd);
                lone = _mm_or_si128(lone, _mm_andnot_si128(_mm_cmpeq_epi8(before, cr), isEnd));
            }
            // Adds up the eight lanes of each half; the shift by 8 bytes brings the upper half
            // down to be added too.
            const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
            total += quint32(_mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        }
        bare = bare || _mm_movemask_epi8(lone) != 0;
#endif
        for (; k < end; ++k) {
            const bool isEnd = p[k] == '\n';
            total += isEnd;
            bare = bare || (isEnd && p[k - 1] != '\r');
        }
        blocks.push_back(total);
    }
    return !bare;
}

// The bytes in the form a save writes them: every line followed by CR LF,
// ten lines per entry. Most files already are; the others are rewritten once.
QByteArray inSavedForm(QByteArray bytes, std::vector<quint32> &blocks)
{
    const qsizetype size = bytes.size();
    const bool crlf = countLineEnds(bytes.constData(), size, blocks);
    const qsizetype ends = blocks.empty() ? 0 : blocks.back();
    // The size is tested before back(), which needs at least one byte. Empty data is already in
    // saved form and holds no entries.
    if (crlf && (size == 0 || bytes.back() == '\n') && ends % LinesPerEntry == 0)
        return bytes;
    QByteArray out;
    out.reserve(size + size / 8 + 2 * LinesPerEntry);
    qsizetype lines = 0;
    forEachStoredLine(bytes, [&](QByteArrayView line) {
        out.append(line);
        out.append("\r\n", 2);
        ++lines;
    });
    // Completes the last entry: 13 lines get 7 empty ones and make two entries.
    while (lines % LinesPerEntry != 0) {
        out.append("\r\n", 2);
        ++lines;
    }
    // Added CRs and lines shift the bytes behind them, so the totals taken above no longer fit the
    // blocks.
    countLineEnds(out.constData(), out.size(), blocks);
    return out;
}

// The position just after the n-th line end at or after `from` (n >= 1).
qsizetype afterLineEnds(const char *data, qsizetype size, qsizetype from, qsizetype n)
{
    // At least n line ends must lie ahead, since a miss is caught only by the assertion. The saved
    // form guarantees them for whole entries.
    while (n-- > 0) {
        const void *found = std::memchr(data + from, '\n', size_t(size - from));
        Q_ASSERT(found);
        from = static_cast<const char *>(found) - data + 1;
    }
    return from;
}

} // namespace

void forPieces(qsizetype count, const std::function<void(qsizetype from, qsizetype to)> &work)
{
    constexpr qsizetype SmallestPiece = 4096;
    // hardware_concurrency() may return 0 when the number is not known, and the clamp below needs
    // an upper bound of at least 1.
    const qsizetype cores = std::max(1, int(std::thread::hardware_concurrency()));
    // With two cores or more, 10000 entries make 2 pieces: 0 to 5000 on the calling thread and
    // 5000 to 10000 on a helper. Below 8192 entries no helper is started.
    const qsizetype pieces = std::clamp<qsizetype>(count / SmallestPiece, 1, std::min<qsizetype>(cores, 8));
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(pieces - 1));
    for (qsizetype k = 1; k < pieces; ++k)
        helpers.emplace_back(work, count * k / pieces, count * (k + 1) / pieces);
    work(0, count / pieces);
    for (std::thread &helper : helpers)
        helper.join();
}

CurrentGroupTable::CurrentGroupTable(QByteArray stored)
{
    m_stored = inSavedForm(std::move(stored), m_blockLines);
    // Spare room is given back once it passes an eighth of the content plus 64 bytes: 800 bytes
    // may keep a capacity of up to 964.
    if (m_stored.capacity() > m_stored.size() + m_stored.size() / 8 + 64)
        m_stored.squeeze();
    m_count = (m_blockLines.empty() ? 0 : qsizetype(m_blockLines.back())) / LinesPerEntry;
}

CurrentGroupTable::CurrentGroupTable(FileRead read)
{
    const qsizetype size = read.bytes.size();
    const qsizetype ends = read.blockLines.empty() ? 0 : qsizetype(read.blockLines.back());
    // The line counts that came with the read are taken over only if the content is in saved form
    // and there is one total per block, the last block possibly short. Otherwise the bytes are
    // counted again and rewritten if need be.
    if (read.crlf && (size == 0 || read.bytes.back() == '\n') && ends % LinesPerEntry == 0 &&
        read.blockLines.size() == size_t((size + BlockSize - 1) / BlockSize)) {
        m_stored = std::move(read.bytes);
        m_blockLines = std::move(read.blockLines);
    } else {
        m_stored = inSavedForm(std::move(read.bytes), m_blockLines);
    }
    if (m_stored.capacity() > m_stored.size() + m_stored.size() / 8 + 64)
        m_stored.squeeze();
    m_count = (m_blockLines.empty() ? 0 : qsizetype(m_blockLines.back())) / LinesPerEntry;
}

std::optional<CurrentGroupTable> CurrentGroupTable::fromRecords(const QList<AddressRecord> &records)
{
    QByteArray bytes;
    qsizetype total = 0;
    // Counts characters, not encoded bytes, so the total only sizes the reservation.
    for (const AddressRecord &record : records)
        for (const QString &line : record.lines)
            total += line.size() + 2;
    bytes.reserve(total);
    for (const AddressRecord &record : records)
        for (const QString &line : record.lines)
            if (!appendStoredLine(line, bytes))
                return std::nullopt;
    return CurrentGroupTable(std::move(bytes));
}

const char *CurrentGroupTable::at(qsizetype offset) const
{
    const qsizetype stored = m_stored.size();
    // Both buffers share one range of offsets: with 200 stored bytes, offset 199 is the last of
    // m_stored and 200 the first of m_added. The pointer holds only until its buffer next changes.
    return offset < stored ? m_stored.constData() + offset : m_added.constData() + (offset - stored);
}

qsizetype CurrentGroupTable::lineEndAfter(qsizetype from, qsizetype lines) const
{
    // Looks in m_stored alone, which is enough because span() comes here only before the entries
    // are listed, when nothing has been added yet.
    return afterLineEnds(m_stored.constData(), m_stored.size(), from, lines);
}

CurrentGroupTable::Span CurrentGroupTable::span(qsizetype i) const
{
    Q_ASSERT(i >= 0 && i < m_count);
    if (m_listed)
        return m_spans[size_t(i)];
    // Line 10 i starts after the (10 i)-th line end: find its block, then count
    // within the block.
    const qsizetype line = i * LinesPerEntry;
    qsizetype start = 0;
    if (line > 0) {
        const auto block = std::lower_bound(m_blockLines.begin(), m_blockLines.end(), quint32(line));
        const qsizetype b = block - m_blockLines.begin();
        const qsizetype before = b > 0 ? qsizetype(m_blockLines[size_t(b - 1)]) : 0;
        start = lineEndAfter(b * BlockSize, line - before);
    }
    return {start, lineEndAfter(start, LinesPerEntry) - start};
}

void CurrentGroupTable::index() const
{
    if (m_listed)
        return;
    m_spans.resize(size_t(m_count));
    const char *p = m_stored.constData();
    const qsizetype size = m_stored.size();
    qsizetype start = 0;
    int ends = 0;
    size_t entry = 0;
    auto lineEnd = [&](qsizetype k) {
        if (++ends == LinesPerEntry) {
            m_spans[entry++] = {start, k + 1 - start};
            start = k + 1;
            ends = 0;
        }
    };
    qsizetype k = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    for (; k + 16 <= size; k += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + k));
        // Each set bit is a line end. Clearing the lowest bit each round visits them in ascending
        // order, which lineEnd() needs to close the entries correctly.
        for (unsigned ends16 = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))); ends16 != 0;
             ends16 &= ends16 - 1)
            lineEnd(k + __builtin_ctz(ends16));
    }
#endif
    for (; k < size; ++k)
        if (p[k] == '\n')
            lineEnd(k);
    Q_ASSERT(qsizetype(entry) == m_count);
    m_listed = true;
}

QByteArrayView CurrentGroupTable::storedEntry(qsizetype i) const
{
    const Span s = span(i);
    // A view into the table's own buffer, not a copy: a later insert or replace may move m_added
    // and leave it dangling.
    return {at(s.offset), s.size};
}

QByteArrayView CurrentGroupTable::storedLine(qsizetype i, int j) const
{
    Q_ASSERT(j >= 0 && j < LinesPerEntry);
    const QByteArrayView entry = storedEntry(i);
    const qsizetype start = j == 0 ? 0 : afterLineEnds(entry.data(), entry.size(), 0, j);
    const qsizetype end = afterLineEnds(entry.data(), entry.size(), start, 1) - 2; // before CR LF
    return entry.sliced(start, end - start);
}

QString CurrentGroupTable::line(qsizetype i, int j) const
{
    return decodeStoredText(storedLine(i, j));
}

AddressRecord CurrentGroupTable::record(qsizetype i) const
{
    const QByteArrayView entry = storedEntry(i);
    AddressRecord record;
    qsizetype start = 0;
    for (int j = 0; j < LinesPerEntry; ++j) {
        // One walk over the entry serves all ten lines, where storedLine() would count from the
        // entry's start for each.
        const qsizetype next = afterLineEnds(entry.data(), entry.size(), start, 1);
        record.lines[size_t(j)] = decodeStoredText(entry.sliced(start, next - 2 - start));
        start = next;
    }
    return record;
}

QList<AddressRecord> CurrentGroupTable::records() const
{
    // Listed before the threads start, so that they only read the table and each span is a plain
    // lookup.
    index();
    QList<AddressRecord> all(m_count);
    AddressRecord *out = all.data();
    // A large group is decoded in pieces side by side: each entry is its own.
    forPieces(m_count, [this, out](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            out[i] = record(i);
    });
    return all;
}

QByteArray CurrentGroupTable::bytes() const
{
    if (!m_listed)
        return m_stored; // nothing changed since the file was read
    const qsizetype stored = m_stored.size();
    qsizetype total = 0;
    for (const Span &s : m_spans)
        total += s.size;
    // Entries that still stand next to each other in one buffer go in one copy.
    QByteArray out;
    out.reserve(total);
    qsizetype runStart = 0, runEnd = 0;
    auto flush = [&] {
        if (runEnd > runStart)
            out.append(at(runStart), runEnd - runStart);
    };
    for (const Span &s : m_spans) {
        // The offset after the last stored byte equals that of the first added byte, so touching
        // offsets alone do not prove that two entries lie in one buffer.
        const bool sameBuffer = (s.offset < stored) == (runStart < stored);
        if (s.offset == runEnd && sameBuffer && runEnd > runStart) {
            runEnd += s.size;
            continue;
        }
        flush();
        runStart = s.offset;
        runEnd = s.offset + s.size;
    }
    // If the last run covers all of m_stored and the total is no larger, nothing was copied out
    // before it, and the shared bytes can be returned without a copy.
    if (runStart == 0 && runEnd == stored && total == stored)
        return m_stored; // every entry where it was
    flush();
    return out;
}

bool CurrentGroupTable::encode(const AddressRecord &entry, const Span *before, Span &out)
{
    QByteArray old;
    if (before)
        old = QByteArray(at(before->offset), before->size); // m_added may move while it grows
    const qsizetype start = m_added.size();
    qsizetype oldStart = 0;
    for (int j = 0; j < LinesPerEntry; ++j) {
        const QString &text = entry.lines[size_t(j)];
        if (before) {
            const qsizetype next = afterLineEnds(old.constData(), old.size(), oldStart, 1);
            const QByteArrayView stored(old.constData() + oldStart, next - 2 - oldStart);
            oldStart = next;
            if (compareStoredText(stored, text) == 0) {
                // An unchanged line keeps its stored bytes instead of being encoded again; the 2
                // takes in its CR LF, which follows the view in `old`.
                m_added.append(stored.data(), stored.size() + 2);
                continue;
            }
        }
        if (!appendStoredLine(text, m_added)) {
            // Drops the lines already appended, so a refused entry leaves the table's content
            // unchanged.
            m_added.resize(start);
            return false;
        }
    }
    out = {m_stored.size() + start, m_added.size() - start};
    return true;
}

bool CurrentGroupTable::insert(qsizetype position, const AddressRecord &entry)
{
    Q_ASSERT(position >= 0 && position <= m_count);
    // Must come before m_count grows, because listing sizes the spans by m_count and fills them
    // from m_stored.
    index();
    Span s{};
    if (!encode(entry, nullptr, s))
        return false;
    m_spans.insert(m_spans.begin() + position, s);
    ++m_count;
    return true;
}

bool CurrentGroupTable::replace(qsizetype position, const AddressRecord &entry)
{
    Q_ASSERT(position >= 0 && position < m_count);
    index();
    Span s{};
    if (!encode(entry, &m_spans[size_t(position)], s))
        return false;
    // Only the span changes; the old text stays in its buffer, unreferenced.
    m_spans[size_t(position)] = s;
    return true;
}

void CurrentGroupTable::remove(qsizetype position)
{
    Q_ASSERT(position >= 0 && position < m_count);
    index();
    m_spans.erase(m_spans.begin() + position);
    --m_count;
}

void CurrentGroupTable::reorder(const std::vector<qsizetype> &order)
{
    Q_ASSERT(qsizetype(order.size()) == m_count);
    index();
    std::vector<Span> spans;
    spans.reserve(order.size());
    // `order` gives the old position for each new one: 2, 0, 1 puts the third entry first. It must
    // name each position once, or an entry would be doubled and another lost.
    for (qsizetype from : order)
        spans.push_back(m_spans[size_t(from)]);
    m_spans = std::move(spans);
}

qsizetype CurrentGroupTable::memoryUsed() const
{
    // Counts capacities, so spare room and the text of replaced or removed entries are included.
    return m_stored.capacity() + m_added.capacity() + qsizetype(m_blockLines.capacity() * sizeof(quint32)) +
           qsizetype(m_spans.capacity() * sizeof(Span));
}

} // namespace karteko
