// The search on any words and any group file, against a plain reference: the
// fast walk over stored bytes finds exactly the entry that testing every
// entry's decoded lines one by one finds.
#include "common/search_words.h"
#include "search/search_walk.h"
#include "storage/group_file.h"
#include "storage/line_codec.h"
#include "storage/stored_text.h"

#include <cstdlib>

using namespace karteko;

namespace {

QString folded(QString line)
{
    for (QChar &c : line)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return line;
}

// The entry test written out on decoded text.
bool referenceMatch(const AddressRecord &record, const SearchState &search, SearchWalk walk)
{
    QStringList words;
    for (int i = 0; i < search.wordCount; ++i)
        words << DecodeLine(search.words[size_t(i)]);
    if (search.wordCount == 0 && walk == SearchWalk::FindFirst)
        words << QString(); // the empty first word, found in any line that is not empty
    const int lines = search.nameOnly ? 1 : LinesPerEntry;
    for (const QString &word : words) {
        bool found = false;
        for (int j = 0; j < lines && !found; ++j) {
            const QString line = folded(record.lines[size_t(j)]);
            found = word.isEmpty() ? !line.isEmpty() : line.contains(word);
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    if (size < 2)
        return 0;
    const bool nameOnly = data[0] & 1;
    const SearchWalk walk = data[0] & 2 ? SearchWalk::FindNext : SearchWalk::FindFirst;
    const qsizetype firstTested = data[0] >> 4;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const qsizetype split = rest.indexOf('\n');
    if (split < 0)
        return 0;
    // The typed text: what a search box can hold (no line ends, 50 characters).
    QByteArray typedBytes = rest.left(qMin<qsizetype>(split, 50));
    typedBytes.replace('\r', ' ');
    rotateBytes(typedBytes); // so that the text reads back as typed
    const QString typed = decodeStoredText(typedBytes);
    const QByteArray file = rest.mid(split + 1);

    SearchState search;
    splitSearchWords(typed, nameOnly, search);
    const SearchWords words(search, walk);
    const qsizetype found = findInStoredGroup(file, firstTested, words);

    const QList<AddressRecord> records = decodeGroupFile(file);
    qsizetype expected = -1;
    for (qsizetype e = firstTested; e < records.size() && expected < 0; ++e)
        if (referenceMatch(records[e], search, walk))
            expected = e;
    if (found != expected)
        std::abort();
    return 0;
}
