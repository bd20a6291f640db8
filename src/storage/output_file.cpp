/*
 * Decides where a path named by the user really leads, refuses it if a save there would hit
 * something other than a regular file or one of the program's own files, and otherwise saves. The
 * path is first walked link by link to a landing (resolved folder plus last name), then compared
 * with the program's files by name and by device and inode. Saving goes through the same
 * resolution and remembers the folder only after success; that folder is shared state, which the
 * choice of a start folder reads first.
 */
#include "storage/output_file.h"

#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/folder_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace karteko {
namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinks = 40;

struct FileId
{
    dev_t device;
    ino_t inode;
    bool operator==(const FileId &) const = default;
};

// stat follows links, so a link and the file it leads to give the same id; a path that cannot be
// examined gives none.
std::optional<FileId> idOf(const QByteArray &path)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// `error` is set only on failure; land() needs it to tell a loop of links (ELOOP) from a folder
// that is missing or closed.
std::optional<QByteArray> realFolder(const QByteArray &folder, int &error)
{
    char buffer[PATH_MAX];
    if (!::realpath(folder.constData(), buffer)) {
        error = errno;
        return std::nullopt;
    }
    return QByteArray(buffer);
}

// The root already ends in a slash: "/" and "a" give "/a", "/tmp" and "a" give "/tmp/a".
QByteArray joined(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// Where writing `path` (absolute) would land: the folder resolved by the
// system, and a last name that is a link followed to where it leads.
struct Landing
{
    QByteArray folder; // resolved
    QByteArray name;
    OutputProblem problem = OutputProblem::None;
    QByteArray path() const { return joined(folder, name); }
};

// Expects the mode of something that is not a link, since land() follows links before it asks;
// what passes every test here is taken for a socket.
OutputProblem problemOfType(mode_t mode)
{
    if (S_ISREG(mode))
        return OutputProblem::None;
    if (S_ISDIR(mode))
        return OutputProblem::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return OutputProblem::Device;
    if (S_ISFIFO(mode))
        return OutputProblem::Fifo;
    return OutputProblem::Socket;
}

// Each round resolves the folder and looks at the last name; a link there supplies the path for
// the next round. With /home/u/out.csv a link to ../x/a.csv, round one gives folder /home/u and
// next path /home/u/../x/a.csv, round two lands on /home/x/a.csv. Forty links may be followed; a
// forty-first ends as LinkLoop. `path` must be absolute, so that a slash is found.
Landing land(QByteArray path)
{
    Landing landing;
    for (int links = 0; links <= MaxLinks; ++links) {
        if (path.endsWith('/')) {
            landing.problem = OutputProblem::Folder;
            return landing;
        }
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
        const QByteArray name = path.mid(slash + 1);
        // These names stand for folders, and joining one to the resolved folder would leave a path
        // that is not in its final form.
        if (name == "." || name == "..") {
            landing.problem = OutputProblem::Folder;
            return landing;
        }
        int error = 0;
        const std::optional<QByteArray> real = realFolder(folder, error);
        if (!real) {
            landing.problem = error == ELOOP ? OutputProblem::LinkLoop : OutputProblem::NoFolder;
            return landing;
        }
        landing.folder = *real;
        landing.name = name;
        struct stat st;
        // A last name that does not exist yet is no problem: the landing keeps its folder and
        // name, so the ownership check can still judge the file to be made.
        if (::lstat(landing.path().constData(), &st) != 0)
            return landing; // made by the save (or refused by it)
        if (!S_ISLNK(st.st_mode)) {
            landing.problem = problemOfType(st.st_mode);
            return landing;
        }
        char target[PATH_MAX];
        // readlink adds no terminating zero, so the target is built from the returned size.
        const ssize_t size = ::readlink(landing.path().constData(), target, sizeof target - 1);
        if (size <= 0) {
            landing.problem = OutputProblem::NoFolder;
            return landing;
        }
        // A relative target counts from the folder the link lies in, not from the working folder.
        const QByteArray next(target, size);
        path = next.startsWith('/') ? next : joined(landing.folder, next);
    }
    landing.problem = OutputProblem::LinkLoop;
    return landing;
}

// Lower-casing comes before both tests, so a data file's name is recognised in whatever case it is
// typed.
bool isDataFolderName(const QString &name)
{
    const QString lower = name.toLower();
    return lower == CatalogueFileName || isDataFileName(lower);
}

bool isLockName(const QString &name)
{
    return name.startsWith(QStringLiteral("karteko-")) && name.endsWith(QStringLiteral(".lock"));
}

// Every file of a folder whose name `own` takes, by device and inode.
QList<FileId> filesNamed(const QString &folder, bool (*own)(const QString &))
{
    QList<FileId> ids;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (own(name))
            if (const std::optional<FileId> id = idOf(QFile::encodeName(dir.filePath(name))))
                ids.append(*id);
    return ids;
}

// False as well when either folder cannot be examined.
bool sameFolder(const QByteArray &resolved, const QString &folder)
{
    const std::optional<FileId> a = idOf(resolved);
    const std::optional<FileId> b = idOf(QFile::encodeName(folder));
    return a && b && *a == *b;
}

// Whether the file that writing would replace or make is one of the
// program's own: by device and inode when it exists, by name and folder when
// it would be made.
bool isOwnFile(const Landing &landing, const QString &settingsFile)
{
    const QString dataFolder = QDir::currentPath();
    const QString lockFolder = QFileInfo(folderLockPath(dataFolder)).absolutePath();
    const QString name = QFile::decodeName(landing.name);
    // The name tests come first because they also cover a file that does not exist yet and so has
    // no inode to compare.
    if (sameFolder(landing.folder, dataFolder) && isDataFolderName(name))
        return true;
    if (sameFolder(landing.folder, lockFolder) && isLockName(name))
        return true;
    if (!settingsFile.isEmpty()) {
        const QFileInfo settings(settingsFile);
        if (sameFolder(landing.folder, settings.absolutePath()) && name == settings.fileName())
            return true;
    }

    // An existing file may carry a foreign name: a hard link notes.txt to a data file passes the
    // name tests but shares its inode. The folders are listed only for this case.
    const std::optional<FileId> id = idOf(landing.path());
    if (!id)
        return false;
    QList<FileId> own = filesNamed(dataFolder, &isDataFolderName);
    own += filesNamed(lockFolder, &isLockName);
    if (!settingsFile.isEmpty())
        if (const std::optional<FileId> settings = idOf(QFile::encodeName(settingsFile)))
            own.append(*settings);
    return own.contains(*id);
}

// Empty until the first call of rememberOutputFolder, and kept only while the program runs.
QString &lastOutputFolder()
{
    static QString folder;
    return folder;
}

} // namespace

OutputTarget resolveOutputFile(const QString &given, const QString &settingsFile)
{
    OutputTarget target;
    target.given = given;
    if (given.isEmpty()) {
        target.problem = OutputProblem::NoFolder;
        return target;
    }
    // Relative to the working folder, with "." and ".." left for the system.
    const QString absolute = QDir::isAbsolutePath(given) ? given : QDir::currentPath() + u'/' + given;
    const Landing landing = land(QFile::encodeName(absolute));
    target.problem = landing.problem;
    // When the first folder cannot be resolved there is no landing to name, so `path` stays empty
    // and only the problem is reported.
    if (landing.folder.isEmpty())
        return target;
    target.path = QFile::decodeName(landing.path());
    // Asked only of a landing without a problem, so an earlier reason for refusal is not
    // overwritten.
    if (target.ok() && isOwnFile(landing, settingsFile))
        target.problem = OutputProblem::OwnFile;
    return target;
}

bool saveOutputFile(Disk &disk, const QString &given, const QString &settingsFile, const QByteArray &bytes,
                    OutputProblem *problem)
{
    const OutputTarget target = resolveOutputFile(given, settingsFile);
    if (problem)
        *problem = target.problem;
    if (!target.ok())
        return false;
    // Writes to the resolved path, not to `given`: the save renames a file over its target, and on
    // the path as given that would replace a link instead of the file behind it.
    if (!disk.save(target.path, bytes))
        return false;
    // Remembers the folder as the user named it, before links were followed.
    rememberOutputFolder(given);
    return true;
}

QString outputStartFolder()
{
    const QString dataFolder = QDir::currentPath();
    QStringList candidates{lastOutputFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                           QDir::homePath()};
    // The first usable candidate wins. A remembered folder may have been deleted since, hence
    // isDir; the data folder is recognised by inode, so reaching it through a link does not let it
    // pass.
    for (const QString &folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && !sameFolder(QFile::encodeName(folder), dataFolder))
            return folder;
    // The data folder is home itself: the folder above it.
    return QFileInfo(dataFolder).absolutePath();
}

void rememberOutputFolder(const QString &writtenFile)
{
    lastOutputFolder() = QFileInfo(writtenFile).absolutePath();
}

QString OutputFileTexts::refusal(const QString &given, OutputProblem problem)
{
    const QString name = QDir::toNativeSeparators(given);
    switch (problem) {
    case OutputProblem::None:
        return {};
    case OutputProblem::OwnFile:
        return tr("%1 is one of the program's own files (its data, settings or locks); nothing was written.").arg(name);
    case OutputProblem::Folder:
        return tr("%1 is a folder, not a file; nothing was written.").arg(name);
    case OutputProblem::Device:
        return tr("%1 is a device, not a regular file; nothing was written.").arg(name);
    case OutputProblem::Fifo:
        return tr("%1 is a named pipe (FIFO), not a regular file; nothing was written.").arg(name);
    case OutputProblem::Socket:
        return tr("%1 is a socket, not a regular file; nothing was written.").arg(name);
    case OutputProblem::LinkLoop:
        return tr("%1 cannot be reached: its links lead round in a circle; nothing was written.").arg(name);
    case OutputProblem::NoFolder:
        return tr("%1 cannot be written: its folder does not exist or cannot be entered; nothing was written.")
            .arg(name);
    }
    return {};
}

} // namespace karteko
