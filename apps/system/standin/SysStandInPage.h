#pragma once
// Stand-in: the common frame of the system-settings tabs not built yet (Network, Time, Firmware
// Upgrade). It says in words that the page is not available and loads nothing; its Init only
// marks it built. Replaced by the network interface tab, the time tab and the firmware upgrade
// tab when they land. GUI thread only.

#include <QWidget>

class QLabel;

class SysStandInPage : public QWidget
{
    Q_OBJECT
public:
    explicit SysStandInPage(QWidget *parent = nullptr);

    void Init();
    bool IsInitialised() const { return m_initialised; }
    virtual void RetranslateUi();
    QString GetText() const;

signals:
    void SigMask(bool blShowLoading);
    void SigUnmask();

private:
    QLabel *m_label = nullptr;
    bool m_initialised = false;
};
