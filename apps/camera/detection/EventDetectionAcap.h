#pragma once
// The camera analytics applications sub-page of the event detection tab ("Advanced Event (ACAP)"
// on AXIS cameras, "Advanced Event (Smart Event)" on others): a table of the applications that run
// on the camera, except its own motion detection applications (their page is
// EventDetectionAcapVmd), from the tab's "GetApplicationInfo" reply. For each the user chooses
// whether the server uses it as an event source ("Enable on Vantory") and whether its events also
// count as motion events; "Edit Live View" opens the display-area window of the selected
// application (EventDetectionAcapLvEdit) and "Web UI" its page on the camera's web server in the
// desktop browser. Saved with "BORV.Vantory.Camera.Event" "AppParamSave" to the host.
//
// The saved maps (application index to the last loaded or accepted values) are the clean state: a
// new list empties them first. Camera addresses are built from URL parts (scheme http, the camera
// record's host and port, the server's path as a path), so a path cannot change the host; nothing
// opens without a host. Application names from the server are escaped before they go into rich
// text. GUI thread only.

#include <json/json.h>

#include <QMap>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "store/sMediaInfo.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvButtonBar;
class BorvCheckBoxHeaderView;
class BorvTable;
class Destructible;
class EventDetectionAcapDelegate;
class EventDetectionPlayerWidget;
class EventDetectionTab;
class QStandardItemModel;

class EventDetectionAcap : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    enum COLUMN : int
    {
        COL_APPLICATION = 0,
        COL_VERSION = 1,
        COL_INSTALLED = 2,
        COL_AS_EVENT = 3,
        COL_TRIGGER_MOTION = 4,
        COL_LIVE_VIEW_EDIT = 5,
        COL_CONFIG_PAGE = 6,
        COL_INDEX = 7,
        COL_COUNT = 8,
    };
    // At most this many applications of a reply are listed.
    static constexpr int kMaxApplications = 512;

    EventDetectionAcap(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);
    ~EventDetectionAcap() override;

    void SetupForm(const Json::Value &data);
    bool IsLegal() { return true; }
    void Save();
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);
    void SetComponentVisible(bool visible);
    // "ACAP - <name>" of every row whose trigger-motion box is checked now, in table order.
    QStringList GetTriggerMotionEvents() const;
    // The AppParamSave parameters of the current rows.
    Json::Value SaveParams() const;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override {}
    QString GetHelpIndex() override;

    // The address of a page on the camera's web server: http, host and port of the camera record,
    // path as a path (and fragment, when given, as the fragment). Empty without a usable host.
    static QUrl CameraPageUrl(const QString &host, int port, const QString &path,
                              const QString &fragment = QString());
    // The camera page address for the camera of media: the host and port of the camera record
    // the Edit Camera window holding page loaded (what the camera list shows), else those of the
    // source list.
    static QUrl CameraPageUrl(const QWidget *page, const sMediaInfo &media, const QString &path,
                              const QString &fragment = QString());
    // The installation state text of a record: "no", "notsupported" or the "supported" value.
    static QString InstallState(const Json::Value &record);

    // For the tab, the gallery and tests.
    BorvTable *GetTable() const { return m_table; }
    QStandardItemModel *GetModel() const { return m_model; }
    BorvButton *GetLiveViewButton() const { return m_liveViewBtn; }
    BorvButton *GetWebButton() const { return m_webBtn; }
    QString GetVendor() const { return m_vendor; }
    const QMap<int, bool> &GetSavedAsEvent() const { return m_savedAsEvent; }
    const QMap<int, bool> &GetSavedTriggerMotion() const { return m_savedTriggerMotion; }
    int GetPendingSave() const { return m_pendingSave; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    EventDetectionPlayerWidget *GetPlayer() const { return m_player; }

public slots:
    void SlotSetMediaInfo(const sMediaInfo &MediaInfo) { m_mediaInfo = MediaInfo; }
    void SlotCheckShowHint();
    void SlotUpdateLiveviewEditBtn(const QModelIndex &index);
    void SlotOpenLiveviewEdit();
    void SlotOpenAcapWebEdit();

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitButton();
    void InitTable();
    void InitUi();
    void RetranslateUi();
    void SetApplicationList(const QList<Json::Value> &records);
    void UpdateHeaderWidth();
    void CommitAppData(const Json::Value &appData);
    void ShowEnableFailed(const QList<int> &failed, const Json::Value &appData);
    bool IsChecked(int row, int column) const;
    void SetChecked(int row, int column, bool checked);
    void ConnectChanges(bool connected);

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    sMediaInfo m_mediaInfo;
    QString m_vendor;
    BorvButtonBar *m_bar = nullptr;
    BorvButton *m_liveViewBtn = nullptr;
    BorvButton *m_webBtn = nullptr;
    BorvTable *m_table = nullptr;
    BorvCheckBoxHeaderView *m_header = nullptr;
    EventDetectionAcapDelegate *m_delegate = nullptr;
    QStandardItemModel *m_model = nullptr;
    QMap<int, bool> m_savedAsEvent;
    QMap<int, bool> m_savedTriggerMotion;
    QMetaObject::Connection m_changes;
    int m_pendingSave = 0;
};
