#pragma once
// The tree of one server's shared folders and their sub-folders, filled on demand through its
// own BorvDirLister. One top-level row, the root, names the server and cannot be selected;
// shares hang under it and folders under them. A press on the arrow band of a row not listed
// yet lists its folders; in the picture and MP4 modes a click on another folder asks for its
// files, which the view only passes on (SigListFileBack).
//
// Row roles: edit/display the name, 256 the path, 257 the listed flag (set when a child row is
// appended, never reset), 258 the real path, tool tip the full name while it is elided.
// The view lists nothing by itself: its owner calls SlotRefresh. GUI thread only.

#include <QPixmap>

#include "widget/folder/DirData.h"
#include "widget/itemview/BorvTreeView.h"

class BorvDirLister;
class QStandardItemModel;

class BorvDirView : public BorvTreeView
{
    Q_OBJECT
public:
    BorvDirView(QWidget *parent, int serverId, DIR_LIST_MODE mode);
    ~BorvDirView() override;

    enum Roles : int
    {
        ROLE_PATH = Qt::UserRole,
        ROLE_LISTED = Qt::UserRole + 1,
        ROLE_REAL_PATH = Qt::UserRole + 2,
    };

    void SetPaddingLeft(int padding);
    void SetPattern(const QString &pattern);
    void SelectIndex(QModelIndex index);
    void Reset();
    void RefreshDir(QString path);
    void RefreshParentDir(QString path);
    void RefreshFile(QString path);
    QString GetSelectedDirPath() const;
    QString GetSelectedDirRealPath() const;

    QStandardItemModel *GetModel() const { return m_model; }
    BorvDirLister *GetLister() const { return m_lister; }
    QModelIndex FindIndex(QString path) const;
    static QString GetParentPath(QString path);
    int GetIndentLevel(const QModelIndex &index) const;
    bool InIconRect(const QModelIndex &index, const QPoint &point) const;
    bool HandleMousePress(const QModelIndex &index, bool inIcon);

public slots:
    void SlotRefresh();
    void SlotUpdateShareDirList(QList<DirData> ShareDirList);
    void SlotUpdateDirList(QString strParentPath, QList<DirData> DirList, QString strChildPath);
    void SlotListFailed(QString strErrorMsg);

signals:
    void SigBeforeList();
    void SigListed();
    void SigBeforeFileList();
    void SigListFileBack(QList<DirData> FileList);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void InitModel();
    void InsertModelName();
    QModelIndex AppendChildDir(QModelIndex parent, const DirData &dir);
    void AddShareDir(const DirData &share);
    void DisableSelect(QModelIndex index);
    QString SelectedRole(int role) const;

    int m_serverId = 0;
    DIR_LIST_MODE m_mode = DIR_LIST_FOLDER;
    QStandardItemModel *m_model = nullptr;
    BorvDirLister *m_lister = nullptr;
    QPixmap m_arrows[2];
    bool m_pendingFileList = false;
    int m_paddingLeft = 0;
};
