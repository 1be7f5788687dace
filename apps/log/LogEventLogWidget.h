#pragma once
// The event log tab of the log centre: the events the server recorded for cameras, I/O modules
// and analytics tasks ("BORV.Vantory.Log" "ListEvent" v1) as a paged table beside the category
// tree, on the frame of LogListBase (the tool bar, the grouping, the condition bar, the push
// updates ("eventlogUpdate"), clearing and downloads). Its own: the filter (LogEventLogFilter),
// the rows by kind of device, the grouping menu that never shows (the frame's layers choose the
// grouping), "Download all" and "Clear all" disabled in the server layer, and the description
// link of a row, which opens the recording player at the event.
//
// Playing: a click on a description starts one chain (pairing or analytics lookup, then the
// camera's recordings); the event time travels with each request of the chain (its owner), and a
// new click aborts the chain still pending, so only the last click plays. Pending requests are
// aborted when the list goes. GUI thread only.

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <json/json.h>

#include "apps/log/LogListBase.h"

class LogEventLogDelegate;
class LogEventLogFilter;
class QModelIndex;
class QStandardItem;

class LogEventLogWidget : public LogListBase
{
    Q_OBJECT
public:
    enum COLUMN : int { COL_CATEGORY = 0, COL_ITEM = 1, COL_TIME = 2, COL_SERVER = 3, COL_DESC = 4 };
    // The event's data on the description cell.
    enum ROLE : int
    {
        ROLE_DEVICE_TYPE = Qt::UserRole,
        ROLE_DEVICE_ID = Qt::UserRole + 1,
        ROLE_SERVER_ID = Qt::UserRole + 2,
        ROLE_PORT = Qt::UserRole + 3,
        ROLE_START_TIME = Qt::UserRole + 4,
        ROLE_KEY = Qt::UserRole + 5,
        ROLE_PAIRED_CAM = Qt::UserRole + 6,
    };
    enum DEVICE_TYPE : int
    {
        DEVICE_CAMERA = 1,
        DEVICE_IOMODULE = 16,
        DEVICE_QVA_TASK = 1024,
    };

    explicit LogEventLogWidget(QWidget *parent);
    ~LogEventLogWidget() override;

    void UpdateFilterDevList();
    void RetranslateUi() override;

    // BorvCategoryDelegate
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;

    // ---- The rules without widgets ----
    // Of the event log's records ("start_time", no levels).
    static Json::Value CategRule(const QString &categType) { return CategRuleOf(categType, false); }
    static bool IsRecordInEntry(const Json::Value &record, const Json::Value &entry, const QString &categType)
    {
        return IsRecordInEntryOf(record, entry, categType, "start_time", false);
    }
    // Whether an "eventlogUpdate" push asks for a reload of the entry's page (a record of the
    // entry or a "refresh" element).
    static bool PushTouchesEntry(const Json::Value &data, const Json::Value &entry, const QString &categType)
    {
        bool outside = false;
        return PushTouchesEntryOf(data, "eventlog", entry, categType, "start_time", false, outside);
    }
    // The five cells of a record (missing members give empty texts and 0).
    static QList<QStandardItem *> MakeRow(const Json::Value &record, bool timeOnly);
    static QString DeviceTypeText(int deviceType);

    // ---- Playing an event's recording ----
    static bool IsValidRecording(int eventTime, const Json::Value &recording);
    static int GetOffsetSec(int eventTime, int startTime, int stopTime);
    // What a recordings reply gives for an event: the index of the recording to play, -1 with
    // a deleted recording met first, -2 without any.
    static int PickRecording(const Json::Value &reply, int eventTime);
    // The pairing of a port in a "GetCamPairing" reply: false without one (or a reply that is no
    // array); camId, ownerCrvId and enabled are its members (0, 0, false when missing).
    static bool FindPairing(const Json::Value &reply, int port, int &camId, int &ownerCrvId, bool &enabled);
    void ParseAndPlay(const Json::Value &reply, int eventTime, int type, int crvId);
    void LoadCamRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    void LoadIoModuleRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void LoadQvaRecBack(bool ok, const Json::Value &reply, const Json::Value &params,
                        QSharedPointer<Destructible> owner);
    bool IsPlayPending() const { return m_playReqId > 0; }

    // The parts, for the window and the tests.
    BorvTable *GetTable() const { return m_table; }
    LogEventLogFilter *GetFilter() const { return m_filter; }
    const Json::Value &GetPageParams() const { return m_pageParams; }

public slots:
    void SlotServerUpdated(bool success);
    void SlotShowMsgClearAll();
    void SlotShowMsgClearCateg();
    void SlotShowMsgClearFilterdCateg();
    void SlotShowMsgClearFilterdAll();
    void SlotDownloadAll();
    void SlotDownloadCateg();
    void SlotDownloadFilterdAll();
    void SlotPrePlayEvent(const QModelIndex &index);
    void SlotLogLoad(const BorvWebApiStore *store, const RecordPtrList &records) override;
    void SlotSetFilterParam(int serverId) override;
    void SlotClearCondition() override;

private:
    using LogListBase::GetFilterParams;
    LogFilterBase *FilterMade() const override;
    LogFilterBase *FilterBuilt() override;
    QStringList HeaderTexts(bool timeOnly) const override;
    void UpdateButtonStatus() override;
    void InitTable();
    // Starts the next request of the play chain (aborting the pending one).
    void LoadCamRecordings(int crvId, int cameraId, int eventTime);
    void SetPlayReq(int reqId);
    void NoRecording();

    LogEventLogDelegate *m_delegate = nullptr;
    LogEventLogFilter *m_filter = nullptr;
    Json::Value m_pageParams = Json::Value(Json::objectValue);
    int m_playReqId = 0;
};
