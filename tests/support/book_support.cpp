/*
 * Changes the words in a copy of the book's search, then sets it back.
 */
#include "support/book_support.h"

#include "common/search_words.h"

namespace karteko::test {

void setSearchWords(AddressBook &book, const QString &text, bool nameOnly)
{
    SearchState search = book.search();
    splitSearchWords(text, nameOnly, search);
    book.setSearch(search);
}

} // namespace karteko::test
