#pragma once
// Stand-in: the live-view cell (BorvLiveviewView of the player cells), which replaces this file
// when the live cells land: that cell adds alerting, indicators, its camera's status handling and
// the items whose status concerns it. Until then it is a base view that keeps the identifier of
// the item it plays (from the media description handed to PlayVideo) as its one updated item,
// and declares the signal by which a cell with a side panel reports a change of the panel's
// width. The door and intercom cells derive from it. GUI thread only.

#include <QSet>

#include "player/view/BorvBaseView.h"
#include "store/ItemIdentifier.h"

class BorvLiveviewView : public BorvBaseView
{
    Q_OBJECT
public:
    BorvLiveviewView(QWidget *parent, VIEW_TYPE type) : BorvBaseView(parent, type) {}

    bool PlayVideo(const sMediaInfo &info) override
    {
        m_item = ItemIdentifier(info.itemType, info.cameraId, info.serverId);
        return BorvBaseView::PlayVideo(info);
    }
    void StopVideo() override
    {
        BorvBaseView::StopVideo();
        m_item = ItemIdentifier();
    }

    // Invokable: the layout panel finds live-view cells by it.
    Q_INVOKABLE ItemIdentifier GetItemIdentifier() const { return m_item; }
    QSet<ItemIdentifier> GetUpdateItemSet() const
    {
        return m_item.GetDevId() > 0 ? QSet<ItemIdentifier>{m_item} : QSet<ItemIdentifier>();
    }

signals:
    // The change of the side panel's width in pixels, positive when it grew.
    void SigLogPanelWidthChanged(int delta);

private:
    ItemIdentifier m_item;
};
