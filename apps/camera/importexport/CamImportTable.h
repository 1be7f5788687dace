#pragma once
// The camera page's table of the import wizard: the cameras stored in a configuration file of a
// shared folder, to tick for import, with each camera's storage quota switched on or off and
// edited in GB against the available space of the camera's recording share.
//
// Contract:
// - Load asks the recording server for its shares ("BORV.Vantory.Share" "ListRecShare"), then
//   the cameras of the file ("BORV.Vantory.Camera.Import" "ArchiveCamEnum"); each load that a
//   newer Load does not supersede ends with exactly one SigLoadDone, also on failures.
// - A quota above its share's available space is cut to it. A share the list does not name has
//   no known size: the file's quota stays, any edit is accepted and the server decides.
// - GetSelectedCamList returns the ticked records in file order (whatever the view's sorting),
//   each with "rotatequota", "enable_quota" and "checked" as shown.
// GUI thread only; replies arrive there while the table exists.

#include <QMap>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QSharedPointer>
#include <QString>

#include "widget/itemview/BorvMultiSelectTable.h"

class BorvCheckBoxHeaderView;
class Destructible;
class ImportTableDelegate;
class QStandardItemModel;
namespace Json {
class Value;
}

class CamImportTable : public BorvMultiSelectTable
{
    Q_OBJECT
public:
    enum Column : int
    {
        COL_CHECK = 0,
        COL_NAME = 1,
        COL_ADDRESS = 2,
        COL_FOLDER = 3,
        COL_ENABLE_QUOTA = 4,
        COL_QUOTA = 5,
        COL_COUNT = 6,
    };
    // Roles of the check column's item: the camera record (compact JSON text) and the available
    // size of its share in GB (-1 when the share list does not name it).
    static constexpr int kRoleRecord = Qt::UserRole + 1;
    static constexpr int kRoleAvailable = Qt::UserRole + 2;
    static constexpr double kUnknownSize = -1.0;

    explicit CamImportTable(QWidget *parent = nullptr);
    ~CamImportTable() override;

    void Load(const QString &shareName, const QString &archiveName, int serverId);
    void ResetSortState();
    Json::Value GetSelectedCamList() const;
    // The available size of a share path: the listed value, kUnknownSize for an unlisted path.
    double GetVolMaxSize(const QString &sharePath) const;
    bool HasCheckedRow() const;
    QStandardItemModel *GetSourceModel() const { return m_model; }
    ImportTableDelegate *GetDelegate() const { return m_delegate; }
    int GetPendingReqId() const { return m_reqId; }

    void LoadShareListBack(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void ArchiveInfoBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);

signals:
    void SigLoadDone();
    void SigQuotaCheckChanged();
    void SigHoverChanged(QModelIndex Index);

public slots:
    void SlotViewportLeave();
    void SlotCloseEditor(QModelIndex Index);
    void RetranslateUi();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    void LoadArchiveInfo();
    void AddRow(const Json::Value &record);
    void UpdateQuotaRelatedColumn(const QModelIndex &index);
    void Abort();

    QStandardItemModel *m_model = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    ImportTableDelegate *m_delegate = nullptr;
    QString m_shareName;
    QString m_archiveName;
    int m_serverId = 0;
    int m_reqId = 0;
    QPersistentModelIndex m_hovered;
    QMap<QString, double> m_available;
};
