// The catalogue reader on any bytes: it never crashes, every pair it reads can
// be stored again, and storing and reading again gives the same pairs. A new
// group appended to any catalogue keeps every group the file listed, in its
// order, and comes last.
#include "book/group_operations.h"
#include "storage/catalogue_file.h"
#include "storage/file_names.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<karteko::GroupEntry> entries = karteko::decodeCatalogue(bytes);
    for (const karteko::GroupEntry &entry : entries) {
        // A name the program would write to or delete is bare and of its own form.
        if (karteko::isDataFileName(entry.fileName) &&
            (entry.fileName.contains(u'/') || entry.fileName.contains(u'\\') || entry.fileName.size() != 12))
            std::abort();
    }
    QByteArray stored;
    if (!karteko::encodeCatalogue(entries, stored))
        std::abort();
    if (karteko::decodeCatalogue(stored) != entries)
        std::abort();
    const karteko::GroupEntry added{QStringLiteral("New"), karteko::userGroupFileName(1)};
    const std::optional<QByteArray> appended = karteko::catalogueBytesAfterAppend(bytes, entries, added);
    if (!appended || karteko::decodeCatalogue(*appended) != entries + QList<karteko::GroupEntry>{added})
        std::abort();
    return 0;
}
