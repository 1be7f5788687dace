#pragma once
// Files and folders that only their owner may read, whatever the process's umask: what the
// client saves of the user's cameras (downloaded recordings, exports, logs). A file is created
// with mode 0600, and one that exists is narrowed to it before it is opened; a folder the client
// creates for them gets mode 0700, while folders that exist already (a location the user chose)
// keep their modes.

#include <QFile>
#include <QString>

namespace PrivateFile {

// Opens `file` (its name set) as QFile::open(mode) does, for writing, after making the file
// with mode 0600 or narrowing it to that mode. A symbolic link in the file's place is not
// followed. False as QFile::open, or when the file cannot be made or narrowed.
bool Open(QFile &file, QIODevice::OpenMode mode);

// Makes the folder and every missing folder above it, each with mode 0700; true when the folder
// exists afterwards.
bool MakeFolder(const QString &path);

}  // namespace PrivateFile
