#pragma once
// The "ACAP VMD" sub-page of the event detection tab: whether the server takes its motion events
// from one of the camera's own motion detection applications (VMD3, index 0; VMD4, index 4) and
// which ("Detection source", "Version"), which areas of VMD3 the live view shows ("Action"), and
// whether such an event also counts as a motion event. Loaded from the tab's "GetApplicationInfo"
// reply; saved with "AppParamSave" and "AppLiveViewParamSave" in one compound request to the
// host. The footnote links open the camera's web interface (an address built from URL parts) or
// ask the owner server to synchronise the monitored area ("AppSyncData").
//
// When no application is used as event and VMD3 is not listed, the first listed version is
// chosen, so the controls and the footnote match what the version list shows. At most one save or
// sync runs (a new one aborts it; destruction too). GUI thread only.

#include <json/json.h>

#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "store/sMediaInfo.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class BorvFootnoteLabel;
class BorvInfoIcon;
class BorvMultiSelectField;
class BorvWordWrapCheckBox;
class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;
class QLabel;
class QVBoxLayout;

class EventDetectionAcapVmd : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kVmd3 = 0;
    static constexpr int kVmd4 = 4;

    EventDetectionAcapVmd(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);
    ~EventDetectionAcapVmd() override;

    void SetupForm(const Json::Value &data);
    bool IsLegal() { return true; }
    void Save();
    void SetComponentVisible(bool visible);
    bool IsTriggerMotionChecked() const;
    void ObtainPlayer();
    void UpdateFootnote();
    void HandleLink(const QString &link);
    // The two save bodies of the current controls (AppParamSave, AppLiveViewParamSave).
    Json::Value AppParams() const;
    Json::Value LiveViewParams() const;
    // The camera web page the "#axis_web" link opens for the chosen version (empty without an
    // address of the camera).
    QUrl WebPageUrl() const;
    // The path (and fragment) on the camera's web server of an application record: its own page
    // when installed, else the application settings by the major firmware version.
    static void WebPagePart(const Json::Value &record, bool installed, QString &path, QString &fragment);

    QString GetHelpIndex() override;
    void Reset() override;
    bool IsDirty() override;
    void Revert() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    void AppParamSaveBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void LiveViewSaveBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void SyncAcapAreaDone(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    // For the tab, the gallery and tests.
    BorvComboBox *GetSourceCombo() const { return m_sourceCombo; }
    BorvComboBox *GetVersionCombo() const { return m_versionCombo; }
    BorvMultiSelectField *GetActionField() const { return m_actionField; }
    BorvWordWrapCheckBox *GetTriggerCheck() const { return m_triggerCheck; }
    BorvInfoIcon *GetNotInstalledIcon() const { return m_notInstalledIcon; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    QLabel *GetVersionLabel() const { return m_versionLabel; }
    QLabel *GetActionLabel() const { return m_actionLabel; }
    QLabel *GetSourceLabel() const { return m_sourceLabel; }
    const QMap<int, bool> &GetInstalled() const { return m_installed; }
    int GetPendingRequest() const { return m_pendingRequest; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    int CurrentSource() const;
    int CurrentVersion() const;

public slots:
    void SlotSetMediaInfo(const sMediaInfo &MediaInfo) { m_mediaInfo = MediaInfo; }
    void SlotUpdateComponent();
    void SlotCheckDirty();
    void SlotSaveDone();

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void SyncAcapArea();
    void TellPlayer();
    int CamIdOnHost() const;

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    sMediaInfo m_mediaInfo;
    QMap<int, Json::Value> m_records;
    QMap<int, bool> m_installed;
    QMap<int, QString> m_actionTexts;
    int m_pendingRequest = 0;
    int m_saveGeneration = 0;
    bool m_saveSuccess = true;
    Json::Value m_failedReply;
    QWidget *m_scroll = nullptr;
    QWidget *m_left = nullptr;
    QWidget *m_right = nullptr;
    QVBoxLayout *m_rightLayout = nullptr;
    QLabel *m_sourceLabel = nullptr;
    BorvComboBox *m_sourceCombo = nullptr;
    QLabel *m_versionLabel = nullptr;
    BorvComboBox *m_versionCombo = nullptr;
    BorvInfoIcon *m_notInstalledIcon = nullptr;
    QLabel *m_actionLabel = nullptr;
    BorvMultiSelectField *m_actionField = nullptr;
    BorvWordWrapCheckBox *m_triggerCheck = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
