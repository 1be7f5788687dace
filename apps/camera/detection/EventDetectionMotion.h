#pragma once
// The motion sub-page of the event detection tab: who detects motion (nobody, the camera, or the
// recording server), whether the camera keeps its own settings or which camera mode is used, the
// five thresholds, how much short-lived motion to ignore and whether server detection is confirmed
// by the camera's PIR sensor; saved with "BORV.Vantory.Camera.Event" "MDParamSave". On its right it
// hosts the tab's detection player with its motion level bar, the "Edit Detection Area" button
// (which fetches a snapshot and opens the grid editor of the server's area or the camera's own area
// editor) and an overlay of the server-side detection area over the live video. A footnote shows
// the model's motion hints and a link to the other detections set to raise motion events.
//
// The settings of the last load (or save) are the committed state: IsDirty compares the visible
// controls with it; a commit also keeps the short-lived and PIR choices. At most one save is in
// flight (a new one aborts it; destruction too). GUI thread only.

#include <json/json.h>

#include <QImage>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <array>

#include "store/sMediaInfo.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox;
class BorvComboBox;
class BorvFootnoteLabel;
class BorvInfoIcon;
class BorvLineEdit;
class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;
class MDAreaSelectMask;
class QNetworkReply;
class QPushButton;
class QVBoxLayout;

class EventDetectionMotion : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The five number fields, in the order of the form and of their MDParam members.
    enum FIELD : int
    {
        FIELD_SENSITIVITY = 0,
        FIELD_THRESHOLD = 1,
        FIELD_HISTORY = 2,
        FIELD_OBJECT_SIZE = 3,
        FIELD_PERCENTAGE = 4,
        FIELD_COUNT = 5,
    };
    static const char *FieldMember(int field);
    static constexpr int kRegionCells = 1200;
    // Cell flags of a region text: character k marks cell k when its digit value is 1; cells past
    // the text's end are outside.
    static std::array<bool, kRegionCells> RegionCells(const QString &region);

    EventDetectionMotion(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player);
    ~EventDetectionMotion() override;

    void RequestMDEnumDone(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SaveDone(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SetDetectModeList(const Json::Value &modes, bool useModeList);
    void ObtainPlayer();
    void SetComponentVisible(bool visible);
    void UpdateFootnote();
    bool IsLegal();
    void Save();
    // The MDParamSave parameters of the current controls.
    Json::Value SaveParams();

    void Reset() override {}
    bool IsDirty() override;
    void Revert() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    // A snapshot body decoded as a picture (format from the data), at most 8 MiB and 8192 pixels a
    // side; false and a null image otherwise.
    static bool DecodeSnapshot(const QByteArray &body, QImage &image);
    bool IsShowVtryMdMask() const;
    void SetVtryMdMaskedRegion(const QString &region);
    void LoadSnapshot();

    // For the tab, the gallery and tests.
    bool IsLoaded() const { return m_loaded; }
    const Json::Value &GetStoredRecord() const { return m_record; }
    const QString &GetRegion() const { return m_region; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }
    BorvComboBox *GetSourceCombo() const { return m_sourceCombo; }
    BorvComboBox *GetModeCombo() const { return m_modeCombo; }
    BorvComboBox *GetShortLiveCombo() const { return m_shortCombo; }
    BorvCheckBox *GetKeepCheck() const { return m_keepCheck; }
    BorvCheckBox *GetPirCheck() const { return m_pirCheck; }
    BorvInfoIcon *GetInfoIcon() const { return m_infoIcon; }
    BorvLineEdit *GetField(int field) const { return m_fields[field]; }
    QWidget *GetFieldRow(int field) const { return m_fieldRows[field]; }
    QWidget *GetShortLiveRow() const { return m_shortRow; }
    QPushButton *GetEditAreaButton() const { return m_editArea; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    MDAreaSelectMask *GetAreaOverlay() const { return m_overlay; }
    QWidget *GetButtonBar() const { return m_buttonBar; }
    int GetPendingSave() const { return m_pendingSave; }
    bool IsModeListInUse() const { return m_useModeList; }

public slots:
    void SlotSetMediaInfo(const sMediaInfo &MediaInfo);
    void SlotComboBoxIndexChanged();
    void SlotModeChanged();
    void SlotCheckDirty();
    void HandleLink(const QString &link);
    void SlotEditDetectionArea();
    void SlotLoadSnapshotBack();
    void SlotSaveRegionChange(QString strRegion);
    void SlotUpdateVtryMdMask();

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);
    void SigLoadSnapshotDone(bool blSuccess, QImage Image);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    int CurrentSource() const;
    bool KeepsCameraSettings() const;
    int CurrentMode() const;
    bool CameraDetectionAvailable() const;
    bool PirAvailable() const;
    const Json::Value &Member(const char *name) const;
    void CommitFields();
    void TellPlayer();

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;
    Json::Value m_record;
    QString m_region;
    sMediaInfo m_mediaInfo;
    bool m_loaded = false;
    // The page's hint (invalid input, or save for the newest status) is in the window's status
    // line: a revert after the page was left takes it away.
    bool m_hintShown = false;
    bool m_useModeList = false;
    int m_pendingSave = 0;

    QWidget *m_left = nullptr;
    QWidget *m_right = nullptr;
    QVBoxLayout *m_rightLayout = nullptr;
    BorvComboBox *m_sourceCombo = nullptr;
    BorvCheckBox *m_keepCheck = nullptr;
    BorvComboBox *m_modeCombo = nullptr;
    BorvInfoIcon *m_infoIcon = nullptr;
    std::array<BorvLineEdit *, FIELD_COUNT> m_fields{};
    std::array<QWidget *, FIELD_COUNT> m_fieldRows{};
    QWidget *m_shortRow = nullptr;
    BorvComboBox *m_shortCombo = nullptr;
    BorvCheckBox *m_pirCheck = nullptr;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_editArea = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
    MDAreaSelectMask *m_overlay = nullptr;
    QPointer<QNetworkReply> m_snapshotReply;
};
