#pragma once
// The card row of an archiving task in the task list: an icon by state, the task name in bold
// with " - " and a coloured state (the state "Source server changed" drawn as an underlined
// link), the source server's address, the storage used or a storage warning, the execution
// type, and, expanded, a list of status, speed, speed limit, cameras, rotation limit (scheduled
// tasks only), storage and archive range.
//
// It reads only the row's roles (ARCHIVING_ROLE, store/ArchivingUtil.h) and never changes the
// model. The one state it keeps is the link's: normal, pressed or hovered, the link rectangle of
// each row as last painted, and the row on whose link the button went down; a press and a
// release on the link of the same row emit SigServerChangedClicked once. A row whose state is no
// longer the link loses its rectangle at its next paint. The texts are static functions, so
// that the tests and the gallery read what the row draws. GUI thread only.

#include <QColor>
#include <QMap>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>
#include <QStringList>

#include "widget/itemview/BorvTaskCardDelegate.h"

class ArchivingListDelegate : public BorvTaskCardDelegate
{
    Q_OBJECT
public:
    // Link states, the values the base uses for its tracked buttons.
    static constexpr int kLinkNormal = 8;
    static constexpr int kLinkPressed = 32;
    static constexpr int kLinkHover = 8192;
    // Height added to an expanded row: one line more for a scheduled task ("Limit to").
    static constexpr int kExpandedOneTime = 190;
    static constexpr int kExpandedScheduled = 215;

    // The state shown after the name.
    struct TitleStatus
    {
        bool shown = false;
        bool link = false;
        QString text;
        QColor colour;
    };

    explicit ArchivingListDelegate(QObject *parent);

    static TitleStatus GetTitleStatus(const QModelIndex &index);
    // The skin key (module ARCHIVING) of the row's icon.
    static int GetIconKey(const QModelIndex &index);
    // "[Local Host]" for 127.0.0.1, else "host:port".
    static QString GetDescText(const QModelIndex &index);
    // "Occupied: 1.5 (GB)", or "Storage unavailable" (warning set) when the storage is not
    // available and the task is not migrating.
    static QString GetTitleRightText(const QModelIndex &index, bool *warning);
    static QString GetDescRightText(const QModelIndex &index);
    // The state of the expanded list's first line.
    static QString GetSubStatusText(const QModelIndex &index);
    // The expanded list's labels and values, line by line (six lines for a one-time task).
    static QStringList GetExpLabels(const QModelIndex &index);
    static QStringList GetExpValues(const QModelIndex &index);
    // "taskA (Volume 1/backup)" for "/volume1/backup/taskA"; empty for an empty path.
    static QString GetStorageText(const QString &path) { return StorageText(path); }
    // Bytes in GB with one decimal: "1.5" for 1610612736.
    static QString GetOccupiedSizeText(qint64 bytes);

    bool HasCustomBtn() const override;
    void SavePrevCustomBtnStatus() override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;
    bool IsNeedUpdate() const override;

    int GetLinkState() const { return m_linkState; }
    // The link rectangle last painted for a row; empty when the row has none.
    QRect GetLinkRect(const QModelIndex &index) const { return m_linkRects.value(index); }

signals:
    void SigServerChangedClicked();

protected:
    int ExpandedHeight(const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    int m_linkState = kLinkNormal;
    int m_prevLinkState = 0;
    mutable QMap<QPersistentModelIndex, QRect> m_linkRects;
    QPersistentModelIndex m_pressIndex;
};
