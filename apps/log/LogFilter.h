#pragma once
// The system log list's filter: a hidden controller of the pop-up condition panel that drops
// from the list's filter button. Rows: "Source" (the host or a recording server, always in
// force), and, each behind its check box, "Event" (the log category; categories of add-on
// services that were off when the filter was built are not offered, and the analytics category
// 13 only while the chosen server has analytics), "Level" (Error 3, Warning 2, Information 1),
// "From", "To" (tomorrow by default), "Keyword" and "Device" (the source's cameras, deleted
// cameras, I/O modules, speakers and point-of-sale devices, all checked after every refill).
//
// Contract: GetFilterParams is the committed object ("srcType", "crvId", "filterDev" always;
// "categ", "level", "from", "to", "keyword" with "keywordCrvId", and the id lists "cameraIds",
// "ioModuleIds", "transactionIds", "speakerIds" per enabled row; flags as the texts "true" and
// "false", id lists as decimal ids joined by ","), recomputed only by SlotUpdateCommittedParams
// (construction, apply, reset, and the list after SetSourceIndex). Apply emits
// SigConditionChange after the parameters are stored; clearing the panel, a server-list change
// while a server is chosen, and a device refill not caused by the source selector while the
// device row is enabled emit SigClearCondition. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include <string>

class BorvComboBox;
class BorvConditionBar;
class BorvDateRestrict;
class BorvDateTimeField;
class BorvFilterButton;
class BorvFilterWidget;
class BorvLineEdit;
class BorvSrcComboBox;
class BorvSrcInfo;
class BorvTreeComboBox;
class FilterCamList;
class QStandardItemModel;

// The log categories of the system log.
enum LOG_TYPE_CATEG : int
{
    LOG_TYPE_CATEG_SYSTEM = 1,
    LOG_TYPE_CATEG_CAMERA = 2,
    LOG_TYPE_CATEG_IOMODULE = 3,
    LOG_TYPE_CATEG_SPEAKER = 4,
    LOG_TYPE_CATEG_EMAP = 5,
    LOG_TYPE_CATEG_LUMENBOX = 6,
    LOG_TYPE_CATEG_CMS = 7,
    LOG_TYPE_CATEG_ACCESS_CONTROL = 8,
    LOG_TYPE_CATEG_RECORDING = 9,
    LOG_TYPE_CATEG_USER = 10,
    LOG_TYPE_CATEG_ROTATION = 11,
    LOG_TYPE_CATEG_HOME_MODE = 12,
    LOG_TYPE_CATEG_ANALYTICS = 13,
    LOG_TYPE_CATEG_TRANSACTIONS = 14,
    LOG_TYPE_CATEG_HOARDLINE = 15,
    LOG_TYPE_CATEG_OTHERS = 16,
    LOG_TYPE_CATEG_DUAL_AUTH = 17,
    LOG_TYPE_CATEG_TIME_LAPSE = 18,
    LOG_TYPE_CATEG_LIVE_BROADCAST = 19,
};

class LogFilter : public QWidget
{
    Q_OBJECT
public:
    // Device kinds of the device list and of the id lists.
    enum DEVICE_KIND : int
    {
        DEV_CAMERA = 1,
        DEV_IOMODULE = 16,
        DEV_POS = 256,
        DEV_SPEAKER = 512,
        DEV_QVA_TASK = 1024,
    };

    LogFilter(QWidget *parent, BorvFilterButton *button);
    ~LogFilter() override;

    void Reset();
    void RetranslateUi();
    Json::Value GetFilterParams() const;
    // What a filter built now commits before anything is ticked or chosen: the source selector's
    // first server (the host), no device filter.
    static Json::Value UntouchedParams();
    void SetConditionBtns(BorvConditionBar *bar);
    // Chooses a server's row of the source selector. A server the selector does not list (one
    // removed since its entries were written) is still asked for by its id, shown by name, until
    // another source is chosen or the panel is reset.
    void SetSourceIndex(int serverId, bool blockSignals, const QString &serverName = QString());
    int GetUnlistedServerId() const { return m_unlistedServerId; }
    void UpdateDevTable();
    Json::Value GetUiFilterParams() const;
    void SetCmbCategoryText();
    static bool IsEventTypeAvailable(LOG_TYPE_CATEG categ);
    void UpdateEventList();

    // The parts, for the list, the tests and the gallery.
    BorvFilterWidget *GetPanel() const { return m_panel; }
    BorvSrcComboBox *GetSourceSelector() const { return m_srcCmb; }
    BorvComboBox *GetCategoryChoice() const { return m_categCmb; }
    BorvTreeComboBox *GetLevelChoice() const { return m_levelCmb; }
    BorvDateTimeField *GetFromField() const { return m_from; }
    BorvDateTimeField *GetToField() const { return m_to; }
    BorvLineEdit *GetKeywordField() const { return m_keyword; }
    FilterCamList *GetDeviceList() const { return m_devList; }
    int GetAnalyticsPosition() const { return m_qvaPos; }
    struct DevRow
    {
        QString name;
        int id;
        int kind;
    };
    // Refills a device model: rows sorted by lower-cased name, every one checked.
    static void FillDevModel(QStandardItemModel *model, QList<DevRow> rows);
    // The ids of the checked rows of a kind, in row order, joined by ",".
    static std::string CheckedIds(const QStandardItemModel *model, int kind);
    // Whether a row's check box is ticked (a row without one is always in force).
    bool IsRowEnabled(QWidget *field) const;
    void SetRowEnabled(QWidget *field, bool enabled);

signals:
    void SigClearCondition();
    void SigConditionChange();

public slots:
    void SlotUpdateCommittedParams();
    void SlotSrcDepend();
    void SlotCrvChanged();

private:
    void InitFilter(BorvFilterButton *button);
    void InitSource();
    void InitCategory();
    void InitType();
    void InitDate();
    void InitKeyword();
    void InitCamList();
    BorvSrcInfo CurrentSource() const;
    void RebuildDevTable(bool fromSelector);

    BorvFilterWidget *m_panel = nullptr;
    BorvSrcComboBox *m_srcCmb = nullptr;
    BorvComboBox *m_categCmb = nullptr;
    BorvTreeComboBox *m_levelCmb = nullptr;
    BorvDateTimeField *m_from = nullptr;
    BorvDateTimeField *m_to = nullptr;
    BorvLineEdit *m_keyword = nullptr;
    FilterCamList *m_devList = nullptr;
    QStandardItemModel *m_devModel = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
    int m_lastSrcIdx = -1;
    int m_unlistedServerId = -1;
    int m_qvaPos = -1;
};
