#pragma once
// STAND-IN: the common part of the notification app's channel and advanced tabs whose own
// content is not built yet (e-mail, SMS, push service, advanced). Each keeps the panel interface
// the app window drives (NotifyWidget): SlotLoad and SlotSave invoked by the window, the mask
// and status signals it wires while the tab is current, the revertable and help parts, and the
// broadcast slots of the advanced tab. The tab says that its settings are edited elsewhere for
// now; a save changes nothing and reports "No settings were changed.". Loads and saves are
// counted, and the flags the window relayed are kept, so the window's tests can see them.
// Replaced tab by tab by the e-mail, SMS, push and advanced panels. GUI thread only.

#include <QWidget>

#include "widget/BorvHelpIndexable.h"
#include "widget/BorvRevertable.h"
#include "widget/BorvStatusWidget.h"

class QLabel;
class QVBoxLayout;

class NotifyPanelStandIn : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    NotifyPanelStandIn(QWidget *parent, const QString &helpTopic);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return m_dirty; }
    bool IsDefault() override { return true; }
    void CommitChange() override { m_dirty = false; }
    QString GetHelpIndex() override;
    virtual void RetranslateUi();

    // "Attach an event snapshot" enabled and ticked (the e-mail and push tabs).
    bool IsChkSnapshot() const { return m_chkSnapshot; }
    void SetChkSnapshot(bool checked) { m_chkSnapshot = checked; }
    // For the window's tests: unsaved changes to be asked about.
    void SetDirty(bool dirty) { m_dirty = dirty; }
    int GetLoadCount() const { return m_loads; }
    int GetSaveCount() const { return m_saves; }
    bool IsSyncCrvm() const { return m_syncCrvm; }
    bool IsCompactMsg() const { return m_compactMsg; }

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();
    void SigShowStatus(WIDGET_STATUS_ID StatusId);
    void SigClearStatus();

public slots:
    virtual void SlotLoad();
    virtual void SlotSave();
    void SlotUpdateSyncCrvm(bool blSyncCrvm);
    void SlotUpdateCompactMsg(bool blCompactMsg);

protected:
    QVBoxLayout *Layout() const { return m_layout; }

private:
    QString m_helpTopic;
    QVBoxLayout *m_layout;
    QLabel *m_note;
    int m_loads = 0;
    int m_saves = 0;
    bool m_dirty = false;
    bool m_chkSnapshot = false;
    bool m_syncCrvm = false;
    bool m_compactMsg = false;
};
