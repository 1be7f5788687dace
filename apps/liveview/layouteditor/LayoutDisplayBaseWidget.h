#pragma once
// The common base of the layout form's display widgets (the grid with its drag-and-drop
// variant, and the displays of sequences, camera groups and the customise window). It holds
// the form it belongs to, declares the two operations through which the form drives every
// display, and turns rows of the device source tree into layout channels with their texts.
//
// Contract. SetEmptyLayout shows the form's layout type with nothing placed (after a type
// change); UpdateLayoutAndText rebuilds the cells from the form's state. CreateChnElement reads
// a source-tree row by its numbered columns (BorvSrcItem.h); GetChnText gives the text of a
// channel: its name, region, recording server and, with withStatus, a status suffix for a live
// source. GUI thread only (the stores and the string table are read).

#include <QString>
#include <QWidget>

#include "storeutil/LayoutInfo.h"

class LayoutForm;
class QTreeWidgetItem;

class LayoutDisplayBaseWidget : public QWidget
{
    Q_OBJECT
public:
    LayoutDisplayBaseWidget(LayoutForm *form, QWidget *parent);

    LayoutForm *GetLayoutForm() const { return m_pLayoutForm; }

    // A new channel for the source-tree row, placed at location.
    static LayoutInfo::ChannelElement CreateChnElement(int location, const QTreeWidgetItem *item);
    // The channel's text, written into both text and toolTip.
    static void GetChnText(const LayoutInfo::ChannelElement &channel, QString &text, QString &toolTip,
                           bool withStatus);

public slots:
    virtual void SetEmptyLayout() = 0;
    virtual void UpdateLayoutAndText() = 0;

protected:
    LayoutForm *const m_pLayoutForm;
};
