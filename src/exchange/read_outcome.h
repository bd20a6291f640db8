// What a reader of another address book's file gives: the contacts, or the
// problem that made it refuse the file.
#pragma once

#include "exchange/contact.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace karteko {

enum class ReadProblem {
    None,
    Missing,         // no such file
    NotRegular,      // a folder, a FIFO, a device: not a regular file
    Unreadable,      // the file could not be read
    TooLarge,        // larger than the readers take
    Empty,           // no bytes, or only blanks
    Binary,          // bytes no text file holds
    NotVCard,        // no BEGIN:VCARD anywhere
    UnfinishedCard,  // the file ends inside a card
    UnfinishedQuote, // the file ends inside a quoted CSV field
    UnknownHeader,   // a CSV header of no known layout, and no column map
    BadColumnMap,    // a column map that names no name and no line
    UnknownFormat,   // neither vCard nor CSV by its name or its content
    Cancelled,       // the user stopped the reading
};

// Told now and then how far a reader has come (bytes of the whole); false
// stops the reading (ReadProblem::Cancelled).
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Takes each contact as soon as it is read, so that the reader keeps none;
// false stops the reading (ReadOutcome::stopped).
using ContactSink = std::function<bool(Contact &&contact)>;

struct ReadOutcome
{
    QList<Contact> contacts;
    ReadProblem problem = ReadProblem::None;
    qsizetype wholeCards = 0; // with UnfinishedCard: the cards read whole before
    qsizetype line = 0;       // with UnfinishedCard / UnfinishedQuote: where it began (from 1)
    QStringList header;       // a CSV file's first row, as read
    // With UnknownHeader: the rows after the header, up to FirstRowsShown of
    // them, so that the user sees what each column holds.
    QList<QStringList> firstRows;
    static constexpr qsizetype FirstRowsShown = 3;
    bool namesGroups = false; // some contact names a group
    bool stopped = false;     // the sink stopped the reading

    bool ok() const { return problem == ReadProblem::None; }
};

} // namespace karteko
