// Files the user names for writing (an export, a PDF): where such a path
// really leads, whether the program may write there, and the save itself.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace karteko {

class Disk;

enum class OutputProblem {
    None,
    OwnFile,  // one of the program's own files: data, settings, locks
    Folder,   // an existing folder
    Device,   // a character or block device
    Fifo,     // a named pipe
    Socket,   // a socket
    LinkLoop, // links that lead round in a circle, or too many of them
    NoFolder, // the folder it would lie in does not exist or cannot be entered
};

// A path resolved for writing: the links followed (the last name's too, to
// where it would be made) and ".." taken as the system takes it.
struct OutputTarget
{
    QString given; // as the user named it
    QString path;  // the file that a save replaces or makes
    OutputProblem problem = OutputProblem::None;

    bool ok() const { return problem == OutputProblem::None; }
};

// Resolves `given` (relative to the working folder) and checks it against
// the program's own files: the catalogue and every group file of the data
// folder (the working folder), under any name or case and through any link;
// the settings file `settingsFile`; the lock files in the runtime folder.
// Anything that exists and is not a regular file is refused too.
OutputTarget resolveOutputFile(const QString &given, const QString &settingsFile);

// Resolves the path again, as the save is about to happen, and writes the
// bytes through the disk's checked save (a temporary file beside the target,
// flushed, synced and renamed). False, with nothing written, when the target
// is refused now or the save fails; `problem` then says which (None for a
// failed save).
bool saveOutputFile(Disk &disk, const QString &given, const QString &settingsFile, const QByteArray &bytes,
                    OutputProblem *problem = nullptr);

// The folder a file dialog for an output opens in: the last folder an output
// was written to in this session, else the user's documents folder, else
// home; never the data folder.
QString outputStartFolder();

// Remembers the folder of a file written, for the next file dialog.
void rememberOutputFolder(const QString &writtenFile);

class OutputFileTexts
{
    Q_DECLARE_TR_FUNCTIONS(karteko::OutputFile)
public:
    // One sentence that names the file and says why nothing was written.
    static QString refusal(const QString &given, OutputProblem problem);
};

} // namespace karteko
