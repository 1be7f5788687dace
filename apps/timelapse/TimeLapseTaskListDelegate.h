#pragma once
// The card row of a time-lapse task in the task list: an icon by status category and type, the
// task name in bold followed by " - " and a coloured status, the camera's name, the task type and
// the compression rate at the right, and, expanded (140 pixels more), four detail lines:
// occupied size, limits, storage and recording range.
//
// The status, first rule that applies: migrating, configuring, deleted, disabled (grey), storage
// unavailable (orange), a finished one-time task "Completed", a one-time task in progress its
// percentage (grey), abnormal (red; a scheduled task names its camera's trouble: deleted,
// disconnected or disabled). It reads only the row's roles (TIME_LAPSE_TASK_ROLE) and, for the
// camera, the process-wide source list of its server; it keeps no state between rows but the
// server id. The texts are public so that the tests and the gallery read what the row draws.
// GUI thread only.

#include <QColor>
#include <QString>
#include <QStringList>

#include "widget/itemview/BorvTaskCardDelegate.h"

class BorvDevInfo;

class TimeLapseTaskListDelegate : public BorvTaskCardDelegate
{
    Q_OBJECT
public:
    static constexpr int kExpandedHeight = 140;

    TimeLapseTaskListDelegate(QObject *parent, int serverId);

    int GetServerId() const { return m_serverId; }
    // Whether the row has a status text; fills the text and its colour.
    bool GetStatusColorText(const QModelIndex &index, QString &text, QColor &colour) const;
    // The skin key (module TIME_LAPSE) of the row's icon, and its path.
    static int GetIconKey(const QModelIndex &index);
    QString GetIconPath(const QModelIndex &index) const;
    // The camera's current name, else the name stored with the task.
    QString GetCameraText(const QModelIndex &index) const;
    static QString GetTypeText(const QModelIndex &index);
    static QString GetCompressText(const QModelIndex &index);
    // The detail values: "1.5 (GB)", "-- days / 100 GB", "tl (Volume 2/share)", the range.
    static QString GetOccupiedSize(const QModelIndex &index);
    static QString GetRotateCond(const QModelIndex &index);
    static QString GetStoragePath(const QModelIndex &index);
    static QString GetRecordingRange(const QModelIndex &index);
    static QStringList GetExpLabels();
    static QStringList GetExpValues(const QModelIndex &index);
    // Bytes in GiB rounded to the nearest tenth, halves upward, with one decimal.
    static QString OccupiedGbText(qint64 bytes);
    // StorageText: "/volume2/share/tl" as "tl (Volume 2/share)".

protected:
    int ExpandedHeight(const QModelIndex &) const override { return kExpandedHeight; }
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    BorvDevInfo Camera(const QModelIndex &index) const;

    int m_serverId = 0;
};
