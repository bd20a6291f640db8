// The data folder the program works in: looking at it, creating it and
// making it the working folder.
#pragma once

#include <QString>

namespace karteko {

enum class FolderState {
    Folder,      // a folder (or a link to one)
    Missing,     // nothing of that name
    NotAFolder,  // a file, a FIFO, a dangling link or something else
    Unreachable, // links that lead round in a circle, or a folder above it that cannot be entered
};

FolderState folderState(const QString &path);

// Creates the folder and the missing folders above it; true when it exists
// afterwards.
bool createFolder(const QString &path);

// Makes the folder the working folder; true when that worked.
bool enterFolder(const QString &path);

// Makes an existing folder the working folder for a command without a window;
// when it cannot, the line that says why: it does not exist, it is not a
// folder, or it cannot be opened.
QString enterCommandFolder(const QString &path);

} // namespace karteko
