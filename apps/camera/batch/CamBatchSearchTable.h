#pragma once
// The cameras a LAN search finds (or a record list), one row each: a check box, brand, model,
// address, port (hidden), the state of the account's verification, the name and, hidden, the id
// hash ("<address>_<port>"). It owns the searcher and lists only what its filter parameters
// accept (type 0 every brand but "ONVIF", type 1 only "ONVIF", type 2 one brand and model,
// compared case-sensitively); verification results are merged back into the first row of their
// id hash, and rows are exported as CamVerifyData records.
//
// Camera accounts never enter the item model: the user name and password of each row are kept
// beside it under a key of the row and joined on export, and the filter text is looked for in
// the shown columns only, so typing into the filter bar cannot probe a password. The model as
// found is kept under kFoundModelRole and exported as found, whatever the cell shows ("N/A" or
// the translated "Unknown"). Every cell keeps its sort value under role 256. GUI thread only.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "player/camera/CamSearchData.h"
#include "player/camera/CamSearchFilterParams.h"
#include "player/camera/CamVerifyData.h"
#include "widget/itemview/BorvTable.h"

class CamBatchSearchHeaderView;
class CamSearcher;
class QAbstractItemModel;
class QStandardItemModel;

class CamBatchSearchTable : public BorvTable
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COL_CHECK = 0,
        COL_VENDOR = 1,
        COL_MODEL = 2,
        COL_IP = 3,
        COL_PORT = 4,
        COL_AUTH = 5,
        COL_NAME = 6,
        COL_USER = 7,
        COL_PASSWORD = 8,
        COL_ID_HASH = 9,
        COL_COUNT = 10,
    };
    static constexpr int kSortRole = Qt::UserRole;            // 256
    static constexpr int kNativeRole = Qt::UserRole + 1;      // 257, column 2
    static constexpr int kFoundModelRole = Qt::UserRole + 2;  // 258, column 2
    static constexpr int kAccountKeyRole = Qt::UserRole + 3;  // 259, column 9

    explicit CamBatchSearchTable(QWidget *parent);
    ~CamBatchSearchTable() override;

    void StartSearch();
    void AbortSearch();
    bool IsSearching() const;
    CamSearcher *GetSearcher() const { return m_searcher; }
    QStandardItemModel *GetSourceModel() const { return m_model; }
    CamBatchSearchHeaderView *GetHeader() const { return m_header; }

    void Reset();
    void SetFilterParams(const CamSearchFilterParams &params);
    CamSearchFilterParams GetFilterParams() const { return m_filterParams; }
    void EnableDevDupFilter(bool enable);

    void AddVerifyData(const CamVerifyData &data);
    void AddVerifyData(const QList<CamVerifyData> &list);
    void ApplyVerifyData(const CamVerifyData &data);
    void ApplyVerifyData(const QList<CamVerifyData> &list);

    CamVerifyData ExportVerifyData(QAbstractItemModel *model, int row) const;
    CamVerifyData GetSelectedCam() const;
    QList<CamVerifyData> GetCheckedCams() const;
    QList<CamVerifyData> GetFilteredCam() const;
    QList<int> GetCheckedRows() const;
    bool IsNothingChecked() const { return GetCheckedRows().isEmpty(); }
    bool CheckAllVerified() const;
    bool IsSelectedNameDuplicated() const;
    QStringList GetOccupiedNameList() const;
    int FindRowByHash(const QString &hash) const;

    // Whether the filter parameters list a camera of that brand and model.
    static bool AcceptsByFilter(const CamSearchFilterParams &params, const QString &vendor,
                                const QString &model);

signals:
    void SigCamFound(const CamSearchData &CamData);
    void SigFinishSearch();
    void SigAbortSearch();
    void SigFilterUpdated();

public slots:
    void SlotAddSearchData(const CamSearchData &data);
    void SlotBeforeRowInserted();
    void SlotRowInserted();
    void SlotUpdateFilter(QString strFilterText) override;

protected:
    void showEvent(QShowEvent *event) override;
    QSortFilterProxyModel *CreateProxyModel() override;

private:
    struct Account
    {
        QString username;
        QString password;
    };

    void InitModel();
    void InitHeader();
    void InitSearcher();
    void SetCell(int row, int column, const QVariant &display, const QVariant &sortValue);
    void SetCheck(int row, bool checked);
    void SetAuthState(int row, int state);
    void ResizeWithRatio();

    CamSearchFilterParams m_filterParams;
    QString m_filterText;
    QStandardItemModel *m_model = nullptr;
    CamBatchSearchHeaderView *m_header = nullptr;
    CamSearcher *m_searcher = nullptr;
    QMap<int, double> m_ratios;
    QIcon m_checkIcon;
    QIcon m_passIcon;
    QIcon m_failIcon;
    QHash<int, Account> m_accounts;
    int m_nextAccountKey = 1;
};
