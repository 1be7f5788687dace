#pragma once
// The advanced alert settings of one server: e-map monitoring, the live view's alert reminder
// (beep, flashing alert icon, frame hint, pop-up previews) and how long alert logs and their
// recordings are kept, loaded with "GetAdvSetting" and saved with "SetAdvSetting" on the server
// of the app window holding the page (the signed-in server when there is none).
//
// Contract: built empty; Load() masks (SigMask(false)) and asks; every reply unmasks
// (SigUnmask). A load whose reply fails or does not match the record's rule changes nothing. A
// successful load or save commits the controls, sets the client's e-map traversal when the page
// belongs to the signed-in server, and announces the reminder values (SigAlertAdvancedChanged).
// Save sends nothing when nothing changed (status 257) or a field is invalid (status 259, also
// when the recordings would be kept longer than the logs); a failed save leaves the page dirty.
// Close asks the host (SigRequestClose). A page made without its reminder group (for a host that
// never shows it) builds the group only when something asks for its controls; until then it
// keeps the loaded reminder values, passes them back on save, and they are never dirty.
// GUI thread only.

#include <QWidget>

#include <json/json.h>

#include <memory>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvFieldSet;
class BorvLineEdit;
class Destructible;

class LiveviewAlertAdvancedWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // reminderShown false: the reminder group stays hidden and is built only when asked for.
    explicit LiveviewAlertAdvancedWidget(QWidget *parent, bool reminderShown = true);
    ~LiveviewAlertAdvancedWidget() override;

    void Load();
    void HideAlertReminderFldSet();
    void RetranslateUi();
    QString GetHelpIndex() override;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;

    int GetBeepDuration() const;
    int GetFrameType() const;
    int GetPopoutCnt() const;
    // The parameters a save sends now (without the size clamp of SlotSave).
    Json::Value GetSaveParams() const;

    // Controls, for the hosts and for checks: "emap", "beep", "icon", "frame", "popup", "size"
    // check boxes; "beepDuration", "frameType", "popupCount" choices; "logDays", "recDays",
    // "sizeLimit" fields.
    BorvCheckBox *GetCheckBox(const QString &name) const;
    BorvComboBox *GetChoice(const QString &name) const;
    BorvLineEdit *GetField(const QString &name) const;
    BorvFieldSet *GetReminderFieldSet() const;
    BorvBottomBar *GetBottomBar() const;

    // Checks the reply data of "GetAdvSetting".
    static bool IsValidSetting(const Json::Value &data);
    // The replies of "GetAdvSetting" and "SetAdvSetting".
    void CallbackLoad(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void CallbackSave(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigRequestClose();
    void SigMask(bool blMask);
    void SigUnmask();
    void SigAlertAdvancedChanged(bool blEmapTraverse, bool blBeep, bool blFlashIcon, int FrameType, int PopoutCnt,
                                 int BeepDuration);

public slots:
    void SlotSave();
    void SlotFldSetSizeChanged();
    void SlotRecKeepEdited();
    void SlotUpdatePopupUi();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();
    void InitContent();
    void InitEmap();
    void InitReminder();
    // The reminder group, built now (hidden, holding the reminder values) when it was not.
    void EnsureReminder() const;
    void RetranslateReminder();
    void InitArchives();
    void InitBottomBar();
    void RegSignals();
    void UpdateFldSetSize();
    // Whether the recording days exceed the log days (both legal numbers); marks the field.
    bool ApplyDayRule();

    class Private;
    std::unique_ptr<Private> d;
};
