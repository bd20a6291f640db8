/*
 * Builds the words in place in the fixed slots of SearchState, encodes them for comparison with
 * stored text, and decodes them again for display. Here `count` includes the slot being filled, so
 * it starts at 1 and is corrected at the end.
 */
#include "common/search_words.h"

#include "storage/line_codec.h"

#include <QStringList>

namespace karteko {

void splitSearchWords(const QString &text, bool nameOnly, SearchState &search)
{
    const auto capacity = qsizetype(search.words.size());
    qsizetype count = 1;
    search.words[0].clear();
    for (const QChar c : text) {
        QString &current = search.words[size_t(count - 1)];
        if (c == u' ') {
            if (!current.isEmpty()) {
                if (count == capacity)
                    break; // every slot is in use: the rest has no room
                ++count;
                search.words[size_t(count - 1)].clear();
            }
            continue;
        }
        const char16_t code = c.unicode();
        current.append(code >= u'a' && code <= u'z' ? QChar(char16_t(code - 32)) : c);
    }
    // A trailing blank has already opened an empty slot, and a blank text leaves slot 0 empty;
    // neither counts as a word.
    if (search.words[size_t(count - 1)].isEmpty())
        --count;
    search.wordCount = int(count);
    search.nameOnly = nameOnly;
    // Encoding waits until the words are complete, because the capitals are made from plain
    // characters.
    for (qsizetype i = 0; i < count; ++i)
        search.words[size_t(i)] = EncodeLine(search.words[size_t(i)]);
}

// The capitals are not undone: "ab  c" comes back as "AB C".
QString previousSearchText(const SearchState &search)
{
    QStringList words;
    for (int i = 0; i < search.wordCount && i < int(search.words.size()); ++i)
        words.append(DecodeLine(search.words[size_t(i)]));
    return words.join(u' ');
}

} // namespace karteko
