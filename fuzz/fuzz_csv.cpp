// The CSV reader (and the choice between the readers) on any bytes: never a
// crash or a hang, and every entry it gives can be stored and written again
// unchanged.
#include "exchange/csv_reader.h"
#include "exchange/exchange_files.h"
#include "fuzz_exchange_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkExchangeOutcome(karteko::readCsv(bytes));
    checkExchangeOutcome(karteko::readExchangeBytes(bytes, QStringLiteral("input.csv")));
    using Holds = karteko::ColumnMap::Holds;
    const karteko::ColumnMap map{{Holds::Name, Holds::Line1, Holds::Group, Holds::Line2}};
    checkExchangeOutcome(karteko::readCsv(bytes, &map));
    return 0;
}
