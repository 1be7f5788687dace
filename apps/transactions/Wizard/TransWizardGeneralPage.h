#pragma once
// The paired camera and display page of a POS device: the camera whose video goes with the
// device's transactions and its stream, and the look of the transaction text over that video
// (position, alignment, font colour, size and style, background colour and transparency). A
// preview draws sample receipt text, as plain text through the live overlay, over the paired
// camera's snapshot. The editor window loads it from a device row (InitItem), the add wizard
// binds it to a server (InitPairedCamRelatedWidget); both Validate before saving (a paired
// camera chosen, colours the overlay can read) and take the page's keys with FillParams. A stream list reply for a camera no longer chosen is dropped.
// GUI thread only.

#include <QImage>
#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

#include <json/json.h>

#include "storeutil/TransOsdMsgInfo.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButton;
class BorvCheckBox;
class BorvColorField;
class BorvComboBox;
class BorvFieldSet;
class BorvWrapLabel;
class Destructible;
class QLabel;
class QModelIndex;
class SnapshotLoader;
class TransOsdMsgWidget;
class TransparentSlider;

class TransWizardGeneralPage : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    // The preview's three looks.
    enum PreviewStyle
    {
        PREVIEW_PLACEHOLDER,
        PREVIEW_DISCONNECTED,
        PREVIEW_SNAPSHOT,
    };

    explicit TransWizardGeneralPage(QWidget *parent = nullptr);
    ~TransWizardGeneralPage() override;

    void InitPairedCamRelatedWidget(int crvId);
    void InitItem(const QModelIndex &index);
    void FillParams(Json::Value &object) const;
    // The paired camera (when pairing is on), then both colours; the first refused field takes
    // the focus and is kept (GetInvalidField).
    bool Validate();
    // The name the editor's pages share for Validate.
    bool ValidateValue() { return Validate(); }
    QWidget *GetInvalidField() const { return m_invalidField.data(); }

    int GetPairedCrvId() const;
    int GetPairedCamIdOnRec() const;
    int GetPairedStmId() const;
    TransOsdMsgInfo GetOsdMsgInfo() const;
    int GetCameraStatus() const;
    PreviewStyle GetPreviewStyle() const { return m_previewStyle; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // The reply of a stream list request (owner: an IdHolder with the stream type asked for).
    void RequestStreamInfoDone(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible> owner);

    BorvCheckBox *GetPairCheckBox() const { return m_pairCheck; }
    BorvComboBox *GetServerCmb() const { return m_serverCmb; }
    BorvComboBox *GetCameraCmb() const { return m_cameraCmb; }
    BorvComboBox *GetStreamCmb() const { return m_streamCmb; }
    BorvComboBox *GetPositionCmb() const { return m_positionCmb; }
    BorvComboBox *GetAlignCmb() const { return m_alignCmb; }
    BorvComboBox *GetFontSizeCmb() const { return m_fontSizeCmb; }
    BorvComboBox *GetFontStyleCmb() const { return m_fontStyleCmb; }
    BorvColorField *GetFontColorField() const { return m_fontColor; }
    BorvColorField *GetBgColorField() const { return m_bgColor; }
    TransparentSlider *GetSlider() const { return m_slider; }
    BorvButton *GetRefreshBtn() const { return m_refreshBtn; }
    QWidget *GetPreview() const { return m_preview; }
    QLabel *GetPreviewLabel() const { return m_previewLabel; }
    TransOsdMsgWidget *GetOverlay() const { return m_overlay; }
    SnapshotLoader *GetSnapshotLoader() const { return m_snapshotLoader; }

public slots:
    void SlotLoadSnapshot();
    void SlotChkPairCamToggled(bool blChecked);
    void SlotUpdatePairedCamList(int CamId = 0, int StmType = 3);
    void SlotUpdateOsdStyle();
    void SlotSnapshotLoaded(const QString &strErrorMessage, const QImage &Snapshot);
    void SlotRequestStreamInfo(int StmType = 3);
    void SlotUpdatePreviewBtn();

private:
    void InitUi();
    void InitPairedCam();
    void InitOnScreenDisplay();
    void InitOsdOptions();
    void RetranslateUi();
    void LoadPairedCamOptions(int crvId, int CamId, int StmType);
    void SetPreviewStyle(PreviewStyle style);
    void ShowNoSnapshot(PreviewStyle style);
    void SetCameraEmptyText();

    BorvFieldSet *m_pairFieldSet;
    BorvFieldSet *m_osdFieldSet;
    BorvCheckBox *m_pairCheck;
    BorvWrapLabel *m_serverLabel;
    BorvWrapLabel *m_cameraLabel;
    BorvWrapLabel *m_streamLabel;
    BorvComboBox *m_serverCmb;
    BorvComboBox *m_cameraCmb;
    BorvComboBox *m_streamCmb;
    BorvWrapLabel *m_positionLabel;
    BorvWrapLabel *m_alignLabel;
    BorvWrapLabel *m_fontColorLabel;
    BorvWrapLabel *m_fontSizeLabel;
    BorvWrapLabel *m_fontStyleLabel;
    BorvWrapLabel *m_bgColorLabel;
    BorvWrapLabel *m_transLabel;
    BorvComboBox *m_positionCmb;
    BorvComboBox *m_alignCmb;
    BorvColorField *m_fontColor;
    BorvComboBox *m_fontSizeCmb;
    BorvComboBox *m_fontStyleCmb;
    BorvColorField *m_bgColor;
    TransparentSlider *m_slider;
    QWidget *m_preview;
    QLabel *m_previewLabel;
    TransOsdMsgWidget *m_overlay;
    BorvButton *m_refreshBtn;
    SnapshotLoader *m_snapshotLoader = nullptr;
    PreviewStyle m_previewStyle = PREVIEW_PLACEHOLDER;

    int m_committedCamId = 0;
    int m_committedStream = -1;
    QPointer<QWidget> m_invalidField;
};
