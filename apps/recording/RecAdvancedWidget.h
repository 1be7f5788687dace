#pragma once
// The Advanced tab of the recording app: three server-wide recording settings and one server
// task. Forced rotation (rotate recordings when free storage falls below a size in GB, 1 to
// 65535), the re-index of the recording list from the recording files with its progress, and
// the file format (".mp4" or ".avi") recordings download in.
//
// Contract: nothing but the empty widget exists until the first show, which builds the page and
// loads the settings ("BORV.Vantory.Recording" "LoadAdvanced" v4); a push of changed recording
// settings reloads them only while the tab is shown and has no unsaved edit. Save sends
// "ApplyAdvanced" v4 when something changed and every shown value is valid; only a successful
// save commits the edits and stores the download format in the session data
// ("EVT_DOWNLOAD_FORMAT"), which the downloads read. Start and Stop run "BORV.Vantory.
// Recording.Reindex"; after either the progress is polled (a load, then one more
// GetPollInterval() ms after each reply that shows 0 to 99 percent) until a reply shows the
// task ended, lacks the progress, or fails, or the user stops it. A settings load shows a
// running task's progress once but starts no polling. Destruction aborts the pending re-index
// and progress requests. GUI thread only.

#include <QSharedPointer>
#include <QWidget>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class Destructible;
class QLabel;
class QTimer;
class QVBoxLayout;
namespace Json {
class Value;
}

class RecAdvancedWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 5000;

    explicit RecAdvancedWidget(QWidget *parent);
    ~RecAdvancedWidget() override;

    void RetranslateUi();
    QString GetHelpIndex() override;
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    // The percentage of a re-index fraction: halves rounded up.
    static int ProgressPercent(double progress);
    // Shows the re-index state of a reply; true while a task runs (0 to 99 percent).
    bool UpdateReindexProgress(const Json::Value &data);
    bool UpdateReindexProgress(int percent);

    void SetPollInterval(int ms);
    bool IsUiBuilt() const { return m_uiBuilt; }
    bool IsPolling() const;
    int GetReindexReqId() const { return m_reindexReqId; }
    int GetProgressReqId() const { return m_progressReqId; }
    BorvCheckBox *GetRotateCheck() const { return m_rotateCheck; }
    BorvLineEdit *GetRotateSize() const { return m_rotateSize; }
    BorvComboBox *GetFormatBox() const { return m_formatBox; }
    BorvButton *GetReindexButton() const { return m_reindexBtn; }
    BorvElideLabel *GetResultLabel() const { return m_resultLabel; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }

    void GetCallback(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void ReindexBack(bool success, const Json::Value &data, const Json::Value &params,
                     QSharedPointer<Destructible> owner);
    void LoadProgressBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool showLoading);
    void SigUnmaskAll();

public slots:
    void SlotUpdateRotateSizeUi(bool blChecked);
    void SlotSave();
    void SlotRefresh();
    void SlotStartStopReindex();
    void SlotLoadProgress();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUI();
    void InitRotateSetting();
    void InitReindexSetting();
    void InitSuffixSetting();
    void InitFieldSet(BorvFieldSet *fieldSet, QWidget *content);
    void GetSettingWebAPI();
    void SaveSettingWebAPI();
    Json::Value SaveParams() const;

    QVBoxLayout *m_mainLayout = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvFieldSet *m_rotateSet = nullptr;
    BorvCheckBox *m_rotateCheck = nullptr;
    BorvLineEdit *m_rotateSize = nullptr;
    BorvInfoIcon *m_rotateInfo = nullptr;
    BorvFieldSet *m_reindexSet = nullptr;
    QLabel *m_reindexTip = nullptr;
    BorvButton *m_reindexBtn = nullptr;
    BorvElideLabel *m_resultLabel = nullptr;
    BorvFieldSet *m_formatSet = nullptr;
    BorvElideLabel *m_formatLabel = nullptr;
    BorvComboBox *m_formatBox = nullptr;
    QTimer *m_progressTimer = nullptr;
    int m_reindexReqId = 0;
    int m_progressReqId = 0;
    qint64 m_lastRunTm = 0;
    int m_lastReindexedCnt = 0;
    bool m_lastTaskComplete = true;
    bool m_uiBuilt = false;
};
