#pragma once
// One entry of a server folder listing: a shared folder, a folder or a file, as the server's
// file manager names it. A small value copied freely through the folder lister's and folder
// dialogs' signals in QList<DirData>.

#include <QList>
#include <QMetaType>
#include <QString>

class DirData
{
public:
    virtual ~DirData() = default;

    bool isDir = true;
    QString name;
    QString path;      // the server's path, components separated by "/"
    QString realPath;  // "additional"/"real_path"; empty when the server sent no "additional"
};

// The purpose of a folder tree: folders only (a folder chooser), or folders whose files matching
// a pattern are listed for the caller (pictures, MP4 files).
enum DIR_LIST_MODE : int
{
    DIR_LIST_FOLDER = 0,
    DIR_LIST_IMAGE = 1,
    DIR_LIST_MP4 = 2,
};

Q_DECLARE_METATYPE(DirData)
Q_DECLARE_METATYPE(QList<DirData>)
