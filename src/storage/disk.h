// Reading and saving the program's files in the working directory.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace karteko {

// What reading a file found.
enum class FileState {
    Absent,     // no file of that name: an empty group, no user groups
    Read,       // read whole
    Unreadable, // there, but it could not be read (permissions, an I/O error)
    TooLarge,   // more bytes or lines than the program loads
    NotOwned,   // not a regular file of the working folder: a folder, a link
                // leading out of the folder or to nothing, a device
};

// What the program last read from or wrote to a file: its state, and for a
// file read whole its size and a hash of its bytes. A save first compares the
// file on disk with it, so that a change made by another program (or another
// copy of this one) is never written over unseen.
struct FileStamp
{
    FileState state = FileState::Absent;
    qint64 size = 0;
    size_t hash = 0;

    bool operator==(const FileStamp &) const = default;

    // Only a file that was read whole, or that did not exist, may be written:
    // saving over a file the program could not read would lose it.
    bool writable() const { return state == FileState::Absent || state == FileState::Read; }

    static FileStamp of(const QByteArray &bytes);
};

struct FileRead
{
    FileStamp stamp;
    QByteArray bytes; // the content when stamp.state is Read

    bool ok() const { return stamp.state == FileState::Read; }
};

// How much of a file the program loads at most. A group of 32767 entries of
// typed text is a few MiB; past these bounds a file was not made by the
// program and would only exhaust memory.
struct ReadLimit
{
    qint64 bytes;
    qsizetype lines;
};
inline constexpr ReadLimit GroupFileLimit{qint64(64) << 20, 4'000'000};
// The catalogue: twice the 9999 groups the program makes.
inline constexpr ReadLimit CatalogueLimit{qint64(64) << 20, 40'000};

enum class SaveOutcome {
    Saved,
    CannotWrite,   // nothing written: the file could not be written, or was
                   // never read (unreadable, too large, not the program's own)
    ChangedOnDisk, // nothing written: the file is not what the program last
                   // read or wrote; it must be read again
    NotDurable,    // the new content is in place (the stamp is its), but the
                   // disk did not confirm that the renamed file is kept: a
                   // failed save, after which the file holds the new content
};

// What a save does while another copy of the program on the folder saves. A
// window shows that it waits and lets the user give up; without one a save
// waits as long as the other copy holds its turn.
class SaveWaiting
{
public:
    virtual ~SaveWaiting() = default;
    // Called again and again, a few milliseconds apart, while another copy
    // holds the turn, with the milliseconds waited so far. False gives the
    // turn up: the save is then cancelled and changes nothing.
    virtual bool keepWaiting(qint64 waitedMs) = 0;
    // The wait is over: the turn came or was given up.
    virtual void waitEnded() = 0;
};

// The one door between the program and its files. Saves are atomic and
// durable: the new content goes to a temporary file beside the target, is
// flushed and synced to the disk, and only then renamed over the target, so
// the old content survives any failure whole. Tests put a failing disk in its
// place to prove that a failed save changes nothing.
//
// A bare name (no folder in it) names one of the program's own files in the
// working folder. Such a name is read or written only when it is a regular
// file there, or a link to a regular file inside the folder (which is then
// followed); a link leading out of the folder or to nothing is not the
// program's file. A path with a folder (a page the user saves elsewhere) is
// written where it leads.
class Disk
{
public:
    virtual ~Disk() = default;

    // Reads a file whole and tells what it found.
    virtual FileRead readFile(const QString &name, ReadLimit limit = GroupFileLimit) const;

    // The whole file, or nothing when it is absent, unreadable, too large for
    // a group or not the program's own.
    virtual std::optional<QByteArray> read(const QString &name) const;

    // Replaces the file's content whole, or changes nothing and returns false.
    // False also when the new content is in place but the folder's sync after
    // the rename failed (saveOver then tells NotDurable).
    virtual bool save(const QString &name, const QByteArray &bytes);

    // Saves over a file the program read or wrote before, as `stamp` says:
    // refused when it was not read whole, or when the file on disk is no
    // longer what the stamp says. On success the stamp is the new content's.
    // Copies of the program on one folder take turns from the look at the
    // file to the rename, so that no save of another slips in between: a save
    // waits for its turn as long as another copy holds it (see SaveWaiting),
    // and one that cannot take its turn (the lock cannot be made, or the wait
    // was given up) is CannotWrite, never a save without the turn.
    SaveOutcome saveOver(const QString &name, const QByteArray &bytes, FileStamp &stamp,
                         ReadLimit limit = GroupFileLimit);

    // Deletes the file (a link itself, never what it leads to). A file that
    // does not exist is no error.
    virtual bool remove(const QString &name);

    // Whether anything of that name lies in the working folder (a file, a
    // folder, a link even to nothing): a new group never takes such a name.
    virtual bool exists(const QString &name) const;

    // Who is told while a save waits for another copy's turn; none by
    // default. The caller keeps it alive while it is set.
    void setSaveWaiting(SaveWaiting *waiting) { m_waiting = waiting; }
    SaveWaiting *saveWaiting() const { return m_waiting; }

private:
    SaveWaiting *m_waiting = nullptr;
    bool m_inPlace = false; // the last failed save had renamed its new content in place
};

// Where a bare name of the working folder may be read and written: the name
// itself for a regular file or an absent one, the target inside the folder
// for a link; none for anything that is not the program's own file.
std::optional<QString> ownFilePath(const QString &name);

} // namespace karteko
