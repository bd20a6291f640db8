// The shown group as the bytes of its data file: entries are decoded only
// when they are asked for, and an edit touches the bytes of one entry.
#pragma once

#include "storage/address_record.h"
#include "storage/disk.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace karteko {

// The entries of a group in file order (list position p is entry p) over one
// buffer: the file's bytes as read, in the form a save writes them (each line
// followed by CR LF, ten lines per entry), and a small index of where the
// entries start. A file in another form (lone LF line ends, a last line
// without its end, a short last entry) is brought into that form once when it
// is read: the index and the saves work on that one form. An entry that is
// never changed keeps its bytes as read, bytes the code page leaves undefined
// included.
//
// Until the first change the index counts line ends per block of the buffer,
// and an entry is found by counting within one block; the first change (or a
// walk over every entry) lists where each entry starts. Copies share the
// buffer, so an operation can work on a copy and leave the shown group as it
// is until its save has succeeded.
class CurrentGroupTable
{
public:
    CurrentGroupTable() = default;
    // The entries of a data file's bytes. A short last entry is completed with
    // empty lines, so the count is the line count divided by ten, rounded up.
    explicit CurrentGroupTable(QByteArray stored);
    // The table of decoded entries; nothing when a line cannot be stored.
    static std::optional<CurrentGroupTable> fromRecords(const QList<AddressRecord> &records);

    QString fileName; // bare name of the data file the entries are saved to
    FileStamp stamp;  // what the program last read from or wrote to that file

    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    // Entry i (0-based), line j of entry i, the name of entry i.
    AddressRecord record(qsizetype i) const;
    QString line(qsizetype i, int j) const;
    QString name(qsizetype i) const { return line(i, 0); }
    // Every entry, decoded.
    QList<AddressRecord> records() const;

    // The stored bytes of entry i (ten lines, each followed by CR LF), and of
    // its line j without the line end.
    QByteArrayView storedEntry(qsizetype i) const;
    QByteArrayView storedLine(qsizetype i, int j) const;

    // The file's content as a save writes it.
    QByteArray bytes() const;

    // Edits; false (and nothing changed) when a line of the entry holds a
    // character the stored files cannot hold. A line of a replaced entry that
    // reads as before keeps its stored bytes.
    bool insert(qsizetype position, const AddressRecord &entry);
    bool replace(qsizetype position, const AddressRecord &entry);
    void remove(qsizetype position);
    // Entry k becomes the entry that stood at order[k]; order is a permutation.
    void reorder(const std::vector<qsizetype> &order);

    // Lists where every entry starts, if that is not done yet: walks over
    // every entry then cost nothing more per entry.
    void index() const;

    // Heap bytes the table holds (the buffer and the index).
    qsizetype memoryUsed() const;

private:
    struct Span
    {
        qsizetype offset; // in the buffer, or at m_stored.size() + k in m_added
        qsizetype size;
    };
    const char *at(qsizetype offset) const;
    Span span(qsizetype i) const;
    qsizetype lineEndAfter(qsizetype from, qsizetype lines) const; // sparse lookups
    bool encode(const AddressRecord &entry, const Span *before, Span &out);

    QByteArray m_stored;               // the file's bytes as read (CR LF form)
    QByteArray m_added;                // entries stored since
    std::vector<quint32> m_blockLines; // line ends up to the end of each block of m_stored
    mutable std::vector<Span> m_spans; // where each entry is, once listed
    mutable bool m_listed = false;
    qsizetype m_count = 0;
};

} // namespace karteko
