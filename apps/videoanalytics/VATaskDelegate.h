#pragma once
// Paints one card of the analytics task list: the camera's snapshot (or a placeholder) as the
// icon, the task name with its status and, for a task that needs attention, an alert icon; the
// analyze type below; the camera name and today's event count as links on the right; and, when
// the row is open, the stream profile, the analytics parameters and the weekly schedule.
//
// Everything comes from the row's roles (VATaskRoles.h) and the sources store's camera record;
// the status depends also on the app window's server (GetAppCrvId of the delegate's parent),
// whose going offline makes every row "Unknown". Clicks: a release on the camera name emits
// SigCameraNameClicked, on the count (only the digits, only while the count is not 0)
// SigTodayEvtCntClicked with the task id; a move over either shows the hand. The hit rectangles
// are noted at each paint of a row. Names reach tooltips as plain text made rich (a name that
// looks like mark-up shows as it is). GUI thread only.

#include <QColor>
#include <QMap>
#include <QModelIndex>
#include <QRect>
#include <QStringList>

#include "widget/itemview/BorvListDelegate.h"

class VATaskSnapshotController;

class VATaskDelegate : public BorvListDelegate
{
    Q_OBJECT
public:
    // The transient status of a task being tried in the server's analytics simulator.
    static constexpr int kTransientAdjusting = 3;

    struct StatusInfo
    {
        QString text;  // empty: the task runs normally
        QColor colour;
        bool alert = false;
    };

    VATaskDelegate(QObject *parent, int flags);
    ~VATaskDelegate() override;

    VATaskSnapshotController *GetSnapshotCtr() const { return m_snapshots; }

    // The app window's server is the host or online; the task not deleted; enabled or being
    // adjusted; inside its schedule.
    bool IsTaskNormal(const QModelIndex &index) const;
    // The status text after the name, its colour and whether the alert icon follows.
    StatusInfo GetStatusStringColorPair(const QModelIndex &index) const;
    // The hint of the alert icon for transient statuses 1 and 2; empty otherwise.
    static QString GetTransientAlertString(const QModelIndex &index);
    // The height an open row adds: (parameter count + 1) lines and the schedule.
    static int GetExpListHight(const QModelIndex &index);
    // The role that holds a parameter's text; VA_ROLE_PARAM_NONE (logged) for any other value.
    static int VaType2RoleEnum(int parameter);
    // The labels and values of an open row, in drawing order (the schedule apart).
    static QPair<QStringList, QStringList> GetExpListRows(const QModelIndex &index);
    // Today's event count as plain text, and with the count as a link in the link colour.
    static QString GetEvtCntText(int count);
    static QString GetEvtCntHtml(int count);
    // What a tooltip shows for a text: the text as it is, whatever mark-up it looks like.
    static QString PlainTip(const QString &text);

    // The links' hit rectangles last noted for a row (empty when none).
    QRect GetCameraNameRect(const QModelIndex &index) const { return m_cameraRects.value(index); }
    QRect GetEvtCntRect(const QModelIndex &index) const { return m_evtCntRects.value(index); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool IsShowPlayBtn(const QModelIndex &index) const override;
    bool IsShowExpListBtn(const QModelIndex &index) const override;
    bool IsShowExpList(const QModelIndex &index) const override;
    bool HasCustomBtn() const override;
    void HandleCustomBtn(QEvent::Type type, const QModelIndex &index, const QPoint &pos) override;
    bool IsShowHandCursor() const override;
    bool IsShowCustomTip(const QModelIndex &index, const QPoint &pos) override;
    QString GetCustomTip(const QModelIndex &index, const QPoint &pos) override;

signals:
    void SigCameraNameClicked(QModelIndex index);
    void SigTodayEvtCntClicked(int taskId);

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    using BorvListDelegate::DrawTexts;
    // Values word-wrapped in the value column, labels bold beside them; the y after the last
    // value, or 0 (nothing drawn) when the lists differ in length.
    int DrawTexts(QPainter *painter, const QPoint &origin, int labelWidth, int valueWidth,
                  const QStringList &labels, const QStringList &values) const;
    int AppCrvId() const;
    // The camera status of the row's camera in the sources store (0 when it is not there).
    static int CameraStatus(const QModelIndex &index);

    mutable QMap<QModelIndex, QRect> m_cameraRects;
    mutable QMap<QModelIndex, QRect> m_evtCntRects;
    bool m_handCursor = false;
    VATaskSnapshotController *m_snapshots;
};
