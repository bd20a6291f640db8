// The groups an output (an export, a print) takes, read whole: a group whose
// file exists but cannot be read stops the output, so that a backup or a
// print never silently lacks it.
#pragma once

#include "storage/address_record.h"
#include "storage/disk.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace karteko {

struct GroupCatalogue;

// A file an output needed and could not read: a group's, or the catalogue.
struct UnreadFile
{
    QString group;    // the group's name; empty for the built-in group and the catalogue
    QString fileName; // its file
    FileState state = FileState::Unreadable;
};

struct OutputGroupRead
{
    QList<AddressRecord> records;
    std::optional<UnreadFile> unread;
};

// The entries of group `group` (0: the built-in group, k: user group k). An
// absent file is an empty group, as is a catalogue entry whose file name is
// not one of the program's (the window shows it empty and never reads it);
// a file that is unreadable, too large or a link leading out of the folder
// is `unread`.
OutputGroupRead readGroupForOutput(const Disk &disk, const GroupCatalogue &catalogue, int group);

// The catalogue's own read, for an output of all groups: `unread` when the
// catalogue exists and could not be read.
std::optional<UnreadFile> unreadCatalogue(const GroupCatalogue &catalogue);

class OutputGroupTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::OutputFile)
public:
    // One sentence that names the group and says why nothing was written.
    static QString unread(const UnreadFile &file);
};

} // namespace karteko
