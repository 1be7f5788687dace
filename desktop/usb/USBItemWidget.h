#pragma once
// One device row of the USB menu: a tick button ("USB drive <n>", or "USB Disk - <product>" on
// the server's own machine) that chooses the device, and an eject button. GUI thread only.

#include <QWidget>

class BorvFlatButton;
class BorvTickButton;

class USBItemWidget : public QWidget
{
    Q_OBJECT
public:
    USBItemWidget(QWidget *parent, int index, const QString &product);

    int GetIndex() const { return m_index; }
    BorvTickButton *GetTickButton() const { return m_tick; }
    BorvFlatButton *GetEjectButton() const { return m_eject; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index = 0;
    BorvTickButton *m_tick = nullptr;
    BorvFlatButton *m_eject = nullptr;
};
