// What tests set up through the address book's own interface: the search's
// words, as the search dialog sets them.
#pragma once

#include "book/address_book.h"

#include <QString>

namespace karteko::test {

void setSearchWords(AddressBook &book, const QString &text, bool nameOnly);

} // namespace karteko::test
