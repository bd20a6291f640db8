// The group file reader on any bytes: it never crashes, it reads what a plain
// line-by-line reader reads (every entry found before any change as after),
// whatever it reads can be stored again, storing and reading again gives the
// same entries, and a file in the saved form is kept byte for byte.
#include "book/entry_operations.h"
#include "storage/group_file.h"
#include "storage/group_table.h"
#include "storage/stored_text.h"

#include <cstdlib>

namespace {

QList<karteko::AddressRecord> readPlainly(const QByteArray &bytes)
{
    QList<karteko::AddressRecord> records;
    qsizetype line = 0;
    QByteArray current;
    auto take = [&] {
        if (current.endsWith('\r'))
            current.chop(1);
        if (line % karteko::LinesPerEntry == 0)
            records.append(karteko::AddressRecord{});
        records.last().lines[size_t(line % karteko::LinesPerEntry)] = karteko::decodeStoredText(current);
        current.clear();
        ++line;
    };
    for (char c : bytes) {
        if (c == '\n')
            take();
        else
            current.append(c);
    }
    if (!current.isEmpty()) {
        if (line % karteko::LinesPerEntry == 0)
            records.append(karteko::AddressRecord{});
        records.last().lines[size_t(line % karteko::LinesPerEntry)] = karteko::decodeStoredText(current);
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<karteko::AddressRecord> plain = readPlainly(bytes);
    const karteko::CurrentGroupTable table(bytes);
    if (table.count() != plain.size())
        std::abort();
    for (qsizetype i = 0; i < table.count(); ++i) // found through the counts per block
        if (table.record(i) != plain[i])
            std::abort();
    const QList<karteko::AddressRecord> records = karteko::decodeGroupFile(bytes);
    if (records != plain)
        std::abort();
    QByteArray stored;
    if (!karteko::encodeGroupFile(records, stored))
        std::abort(); // a file we read must be storable as it was read
    if (karteko::decodeGroupFile(stored) != records)
        std::abort();
    if (table.bytes() != stored)
        std::abort();
    if (karteko::CurrentGroupTable(stored).bytes() != stored)
        std::abort();
    if (table.count() > 0) { // an edit keeps every other entry's bytes
        const karteko::DeletedEntry deleted = karteko::deleteEntry(table, 0);
        if (deleted.table.bytes() != stored.mid(table.storedEntry(0).size()))
            std::abort();
    }
    return 0;
}
