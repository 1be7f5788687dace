#pragma once
// The Intercom tab of the camera editor (and a page of the add wizards, IntercomEditPage): the
// wires of door lock, doorbell and rex button (editors 144 to 146), the access duration (147,
// 1 to 1000 s), and the client's doorbell notification (148) with its audio pattern (149) and
// duration (150, 1 to 60 s). The page loads and saves nothing itself: the intercom commands fill
// and select its controls, the editor turns ExportState into the camera's save request.
//
// Contract:
// - The controls are built on the first show, IsLocked or ExportState (InitUi); until then
//   GetEditor answers null and SetEditorVisible does nothing. After SigUiInited the page lists
//   the server's audio patterns once; when they arrive it offers "None" and the default ones,
//   runs the select command again and records the original state.
// - The pattern is known by its id (the list's item data), never by its name: two patterns of
//   the same display name save and play their own id.
// - While notifications are off the duration shows "--", is not recorded (the value is
//   remembered and comes back when they are on again), and neither pattern nor duration count
//   for IsDirty.
// - The play button is checked exactly while a pattern started here plays; one pattern at a
//   time (AudioPatternThread).
// GUI thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "apps/camera/editor/AbstractCameraEdit.h"
#include "player/camera/AudioPatternData.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/mixin/BorvStateSaver.h"
#include "widget/scroll/BorvScrollArea.h"

class AudioPatternLister;
class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvLineEdit;
class BorvWidgetCombo;
class BorvWrapLabel;
class CamBaseEditWindow;
class QGridLayout;
class QPushButton;
class QVBoxLayout;

class IntercomEdit : public BorvScrollArea,
                     public BorvRevertable,
                     public BorvLockable,
                     public BorvStateSaver,
                     public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kAccessMin = 1;
    static constexpr int kAccessMax = 1000;
    static constexpr int kNotifyMin = 1;
    static constexpr int kNotifyMax = 60;
    static constexpr int kMaxDigits = 5;

    // parent: the widget that holds the page (the window when none is given).
    explicit IntercomEdit(CamBaseEditWindow *window, QWidget *parent = nullptr);
    ~IntercomEdit() override;

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    void InitUI() { InitUi(); }
    bool IsUIInited() const { return m_uiInited; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX idx, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX idx, bool visible, QList<QVariant> args = {});
    bool UpdateValidate();
    void SetFieldSetWidth(const int &width);
    void Revert(const CAMERA_EDITOR_IDX &idx);

    bool IsLocked() override;
    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    void SaveOriginalState() override;
    void SaveState(QHash<QString, QVariant> &state) override;
    QHash<QString, QVariant> ExportState() override;
    QString GetHelpIndex() override;

    // The kept patterns of the last successful list (all of them, default or not).
    const QList<AudioPatternData> &GetPatterns() const { return m_patterns; }
    AudioPatternLister *GetLister() const { return m_lister; }
    QPushButton *GetPlayButton() const { return m_playBtn; }
    // The kept pattern of an id; an empty record when none has it.
    AudioPatternData FindPatternDataById(int id) const;

signals:
    void SigUiInited();
    void SigSetStatusWidget(int type, QString text, int mask, int interval);

public slots:
    void SlotPlayClicked();
    void SlotFieldSetSizeChanged();
    void SlotDesktopNotifyToggled(bool blChecked);
    void SlotAudioPatternListed(QString strErrorMessage, QList<AudioPatternData> PatternList);
    void SlotAudioPatternStopped();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitDoorConnection();
    void InitDoorLock();
    void InitVntSettings();
    void InitFieldStyle(QGridLayout *grid);
    void InitFieldSet(BorvFieldSet *set, QWidget *body);
    BorvWrapLabel *NewLabel(const QString &text, QWidget *body);
    QString PageStyleSheet() const;
    // Puts the page's values under their state keys back where the entries still offer them.
    void RestoreChoices(const QHash<QString, QVariant> &choices);

    CamBaseEditWindow *m_window = nullptr;
    bool m_uiInited = false;
    QList<AudioPatternData> m_patterns;
    AudioPatternLister *m_lister = nullptr;

    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    BorvFieldSet *m_wireSet = nullptr;
    BorvFieldSet *m_accessSet = nullptr;
    BorvFieldSet *m_vntSet = nullptr;
    BorvWrapLabel *m_lockLabel = nullptr;
    BorvWrapLabel *m_bellLabel = nullptr;
    BorvWrapLabel *m_rexLabel = nullptr;
    BorvWrapLabel *m_accessLabel = nullptr;
    BorvWrapLabel *m_patternLabel = nullptr;
    BorvWrapLabel *m_durationLabel = nullptr;
    BorvComboBox *m_doorLock = nullptr;
    BorvComboBox *m_doorbell = nullptr;
    BorvComboBox *m_rexButton = nullptr;
    BorvLineEdit *m_accessDuration = nullptr;
    BorvCheckBox *m_notify = nullptr;
    BorvWidgetCombo *m_pattern = nullptr;
    QPushButton *m_playBtn = nullptr;
    BorvLineEdit *m_notifyDuration = nullptr;
};
