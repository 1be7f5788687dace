#pragma once
// Stand-in: the least of the event detection sub-pages that are not built yet (ACAP VMD,
// tampering, camera applications). Replaced by those pages, which keep the names the tab
// calls. A stand-in page keeps its settings reply (the member named by its page), shows one line
// of text, is always legal and never dirty, saves nothing, and counts as raising motion events
// when its kept record says "triggerMotion" true. GUI thread.

#include <json/json.h>

#include <QSharedPointer>
#include <QWidget>

#include "store/sMediaInfo.h"
#include "widget/BorvHelpIndexable.h"
#include "widget/BorvRevertable.h"

class Destructible;
class EventDetectionPlayerWidget;
class EventDetectionTab;
class QLabel;

class EventDetectionPageStandIn : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    EventDetectionPageStandIn(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player,
                              const char *member);

    void SetComponentVisible(bool visible);
    bool IsLegal() { return true; }
    void Save() {}
    bool IsTriggerMotionChecked() const;
    // The kept record (the reply's member of this page).
    const Json::Value &GetRecord() const { return m_record; }
    const sMediaInfo &GetMediaInfo() const { return m_mediaInfo; }

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}
    QString GetHelpIndex() override { return QString(); }

public slots:
    void SlotSetMediaInfo(const sMediaInfo &MediaInfo) { m_mediaInfo = MediaInfo; }

signals:
    void SigSetStatusWidget(int Type, QString strText, int Mask, int Interval);

protected:
    // The settings reply of the page: keeps data[member].
    void TakeReply(bool success, const Json::Value &data);

    EventDetectionTab *m_tab;
    EventDetectionPlayerWidget *m_player;

private:
    const char *m_member;
    QLabel *m_label = nullptr;
    Json::Value m_record;
    sMediaInfo m_mediaInfo;
};
