#pragma once
// STAND-IN: the bookmark record, only as far as the recording rows read it. Replaced by the
// recording player's bookmark record (bookmarks of the recording player), which keeps these
// fields and this meta-type name.

#include <QMetaType>
#include <QString>

struct Bookmark
{
    int id = 0;
    int eventId = 0;
    int cameraId = 0;
    int archId = 0;
    qint64 timestamp = 0;  // UTC seconds
    QString name;
    QString comment;
};

Q_DECLARE_METATYPE(Bookmark)
