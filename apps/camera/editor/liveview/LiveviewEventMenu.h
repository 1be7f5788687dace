#pragma once
// The pop-up check list below the live view page's trigger button from which the user picks the
// events that switch a camera's live view to another stream profile. Entries, in menu order:
// "All Detections" (checks every entry, never unchecks), a separator, "Maximized Channel Display"
// (a flag of its own, not a position), Motion Detection, the camera's built-in motion detection
// application ("ACAP VMD"), Tampering, Audio, Digital Input, External Digital Input, PIR, the
// five intercom detections, then the camera's other event applications ("Advanced Event - name").
// Only applications that can serve as an event, with an index of 0 to 15, get an entry (another
// index is logged once and left out: it has no position in the text).
//
// The choice travels as an 80-character text of '0' and '1' (Export / ImportString): position i
// is event id i for 0 to 63, camera application i - 64 for 64 to 79; hidden entries are never
// exported and do not count. The trigger button reads "All Detections" when every shown entry
// is checked, else the checked shown entries' texts joined by ","; a choice that would be empty
// checks every entry again. SigSelectionChanged carries the button's text as shown (it may be
// elided): listeners read Export().
//
// The recording profile page's menu has the same entries without "Maximized Channel Display";
// it derives from this class through the protected constructor. GUI thread only.

#include <QList>
#include <QString>

#include "apps/camera/editor/liveview/LiveviewEventCheck.h"
#include "store/BorvDevInfo.h"
#include "widget/menu/BorvContextMenu.h"

class BorvTriggerButton;

class LiveviewEventMenu : public BorvContextMenu
{
    Q_OBJECT
public:
    static constexpr int kEventTextLength = 80;
    static constexpr int kAppPosition = 64;
    static constexpr int kMaxAppIndex = 15;

    LiveviewEventMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps, const QString &vendor);

    BorvTriggerButton *GetTriggerButton() const { return m_trigger; }
    void SetTriggerButtonText(QString text);
    void UncheckTriggerButton();

    QString Export() const;
    bool ExportSingle() const;
    void ImportString(QString text, bool single);

    void ShowEvent(const LIVEVIEW_EVENT_ID &id);
    void HideEvent(const LIVEVIEW_EVENT_ID &id);
    void SetEventVisible(const LIVEVIEW_EVENT_ID &id, const bool &visible);
    void SetEventChecked(const LIVEVIEW_EVENT_ID &id, const bool &checked);
    bool IsAllEvent() const;
    void SetAllEvents();
    void RetranslateUi();

    const QList<LiveviewEventCheck *> &GetEvents() const { return m_events; }
    BorvAction *GetAllEventAction() const { return m_allEvent; }

signals:
    void SigSelectionChanged(QString strCurrentText);

public slots:
    void SlotUpdateTriggerButton();
    void SlotAllEventClicked();

protected:
    LiveviewEventMenu(BorvTriggerButton *trigger, QList<AcapAppInfo> apps, const QString &vendor,
                      bool withSingleView);
    void showEvent(QShowEvent *event) override;

    void AddEvent(LiveviewEventCheck *check);
    void AddEvent(LIVEVIEW_EVENT_ID id, StrTable::StringID text, const AcapAppInfo *app);
    void AddEvent(LIVEVIEW_EVENT_ID id, StrTable::StringID text, const QString &subString);
    void InitMenu(QList<AcapAppInfo> apps);

private:
    bool IsVmd(const AcapAppInfo &app) const;
    static bool IsHidden(const LiveviewEventCheck *check);
    void SetHidden(LiveviewEventCheck *check, bool hidden);

    BorvTriggerButton *m_trigger = nullptr;
    BorvAction *m_allEvent = nullptr;
    QList<LiveviewEventCheck *> m_events;
    QString m_vendor;
    bool m_withSingleView = true;
};
