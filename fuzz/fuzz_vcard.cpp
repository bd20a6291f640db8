// The vCard reader on any bytes: never a crash or a hang, and every entry it
// gives can be stored and written again unchanged.
#include "exchange/vcard_reader.h"
#include "fuzz_exchange_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    checkExchangeOutcome(karteko::readVCards(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));
    return 0;
}
