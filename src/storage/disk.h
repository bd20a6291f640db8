// Reading and saving the program's files in the working directory.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace karteko {

// The one door between the program and its files. Saves are atomic: the new
// content goes to a temporary file beside the target and is renamed over it,
// so the old content survives any failure whole. Tests put a failing disk in
// its place to prove that a failed save changes nothing.
class Disk
{
public:
    virtual ~Disk() = default;

    // The whole file, or nothing when it cannot be opened for reading (it is
    // then treated as absent). Folders and other non-files count as absent.
    virtual std::optional<QByteArray> read(const QString &name) const;

    // Replaces the file's content whole, or changes nothing and returns false.
    virtual bool save(const QString &name, const QByteArray &bytes);

    // Deletes the file. A file that does not exist is no error.
    virtual bool remove(const QString &name);

    // Whether a file of that name exists (a file, not a folder).
    virtual bool exists(const QString &name) const;
};

} // namespace karteko
