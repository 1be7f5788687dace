#pragma once
// Paints the per-device alert settings table (LiveviewAlertSettingsWidget) and turns clicks on
// its check boxes into check-state changes. Group rows show the device title and, when the
// device is not in order, " - " and its status in bold in the status colour (roles 264, 265),
// the title elided so that the status still fits; event rows show the event text (role 924),
// followed for a disabled event (role 3141 of the check-box cell) by " - Disable", and the
// check box of the "Alert" column. Edit mode at start; preview mode shows the preview images and
// ignores clicks. Clicks reach the check boxes first, then the grid's group handling.
// GUI thread only.

#include "widget/itemview/BorvGridDelegate.h"

class AlertSettingChkboxDelegateHelper;
class QTableView;

class LiveviewAlertSettingsDelegate : public BorvGridDelegate
{
    Q_OBJECT
public:
    LiveviewAlertSettingsDelegate(QTableView *view, QObject *parent);
    ~LiveviewAlertSettingsDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    int PaintGroup(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override;

    AlertSettingChkboxDelegateHelper *GetCheckBoxHelper() const { return m_checkBox; }
    // " - %1" filled with text: the suffix of a disabled event and of a device status.
    static QString Suffix(const QString &text);

public slots:
    void SlotToEditMode();
    void SlotToPreviewMode();

private:
    AlertSettingChkboxDelegateHelper *m_checkBox;
};
