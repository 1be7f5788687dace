#pragma once
// The taskbar's menu of USB storage devices (made only where the machine has USB storage of
// its own, never by the desktop client's taskbar): "Loading..." while the list is asked for on
// each showing, "No external devices." for none, else one row per device with the current one
// ticked. A tick chooses the current device; an eject asks first (the menu hides) and then hands
// the index to the manager. GUI thread only.

#include <QList>

#include "desktop/notify/TaskbarFloatPanel.h"
#include "desktop/usb/UsbDevInfo.h"
#include "widget/mixin/BorvAbortable.h"

class BorvLoadingWidget;
class QLabel;
class QSignalMapper;
class QVBoxLayout;
class USBItemWidget;

class USBMenuWidget : public TaskbarFloatPanel, public BorvAbortable
{
    Q_OBJECT
public:
    USBMenuWidget(QWidget *parent, ScreenBaseIf *screen);

    void Abort() override;
    void RetranslateUi() override;

    QList<USBItemWidget *> GetItems() const { return m_items; }
    bool IsLoadingShown() const;
    bool IsEmptyShown() const;

signals:
    void SigEjectUSB(int);

public slots:
    void SlotSelectUSB(int SelIdx);
    void SlotUpdateDevList(QList<UsbDevInfo> USBDevInfoVec);
    void SlotConfirmEjectUSB(int Idx);
    void SlotEjectUSB();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
    QWidget *m_status = nullptr;
    BorvLoadingWidget *m_loading = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_listArea = nullptr;
    QSignalMapper *m_selectMapper = nullptr;
    QSignalMapper *m_ejectMapper = nullptr;
    QList<USBItemWidget *> m_items;
};
