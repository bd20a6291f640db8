// The group file reader on any bytes: it never crashes, whatever it reads can
// be stored again, and storing and reading again gives the same entries.
#include "storage/group_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<karteko::AddressRecord> records = karteko::decodeGroupFile(bytes);
    QByteArray stored;
    if (!karteko::encodeGroupFile(records, stored))
        std::abort(); // a file we read must be storable as it was read
    if (karteko::decodeGroupFile(stored) != records)
        std::abort();
    return 0;
}
