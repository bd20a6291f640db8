// Matching entries against search words: the stored bytes of an entry's ten
// lines (encoded, in the code page) with a to z folded to capitals. The search
// walks and the choice of entries to print both use it.
#pragma once

#include "common/search_state.h"
#include "storage/address_record.h"

#include <QByteArray>
#include <QByteArrayMatcher>
#include <QByteArrayView>

#include <array>
#include <vector>

namespace karteko {

// Which walk tests the entries. They agree except when no word was typed:
// find first then tests the empty first word (it is found in any line that
// is not empty), find next tests no word at all (every entry matches).
enum class SearchWalk { FindFirst, FindNext };

// The search words as the walks compare them: the stored bytes of each
// encoded word, with a matcher made once per walk.
class SearchWords
{
public:
    SearchWords(const SearchState &search, SearchWalk walk);

    bool nameOnly() const { return m_nameOnly; }
    qsizetype count() const { return qsizetype(m_words.size()); }
    // A word holds a character no stored line can hold: nothing matches.
    bool unmatchable() const { return m_unmatchable; }

    // Whether word i occurs in the folded stored line.
    bool foundIn(qsizetype i, QByteArrayView line) const;

    // The word that every matching entry must hold somewhere, used to jump
    // over the entries that cannot match; -1 when there is none to use.
    qsizetype keyWord() const { return m_key; }
    // The first place at or after `from` where the key word occurs, or -1.
    qsizetype findKey(const char *data, qsizetype size, qsizetype from) const;

private:
    struct Word
    {
        explicit Word(const QByteArray &bytes) : matcher(bytes) {}
        QByteArrayMatcher matcher; // keeps its own copy of the bytes
    };
    std::vector<Word> m_words;
    bool m_nameOnly = false;
    bool m_unmatchable = false;
    qsizetype m_key = -1;
};

// Raises a to z to capitals in stored bytes, in place.
void foldStoredBytes(char *data, qsizetype size);

// The entry test on an entry's ten folded stored lines: with names only,
// every word must occur in line 0; otherwise each word in one of the ten
// lines (different words may lie in different lines, none across a line end).
bool MatchEntry(const std::array<QByteArrayView, LinesPerEntry> &foldedLines, const SearchWords &words);

// The first entry, counted from 0, at or after `firstTested` in a data file's
// stored bytes that matches; -1 when none does. Entries cut short by the end
// of the file have their missing lines empty.
qsizetype findInStoredGroup(QByteArray bytes, qsizetype firstTested, const SearchWords &words);

} // namespace karteko
