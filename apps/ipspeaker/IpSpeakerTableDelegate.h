#pragma once
// Cells of the speaker tables that mix check boxes with icon-and-text cells: a cell whose
// kCheckBoxRole is true is drawn as a check box by the helper (and nothing else); any other
// cell as its decoration pixmap, if any, 25 pixels from its left edge and centred on its
// height, then its tool-tip text, elided at the right and centred on the height, 3 pixels after
// the icon (or at those 25 pixels without one). Every event goes to the helper first (hover and
// clicks on boxes), then to the grid's group rows. GUI thread only.

#include "apps/ipspeaker/IpSpeakerCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvGridDelegate.h"

class IpSpeakerTableDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    static constexpr int kCheckBoxRole = Qt::UserRole + 1;
    static constexpr int kTextLeft = 25;
    static constexpr int kIconGap = 3;

    IpSpeakerTableDelegate(QTableView *table, QObject *parent = nullptr);

    IpSpeakerCheckBoxDelegateHelper *GetCheckBoxHelper() { return &m_checkBox; }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;
    // Where PaintItem puts the text of a cell that is not a check box (tests, hit areas).
    static QRect TextRect(const QRect &rect, const QModelIndex &index);

private:
    IpSpeakerCheckBoxDelegateHelper m_checkBox;
};
