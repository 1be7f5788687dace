#pragma once
// The interface chooser of the resource monitor: a menu button listing the interface display
// names the measuring worker reports. The list is built once, from the first measurement that
// names interfaces, and chooses the first name without reporting it; a later choice of the
// user shows the name and emits SigNetIfChanged(). GUI thread only.

#include "widget/menu/BorvMenuButton.h"

class QSignalMapper;

class NetIfMenuButton : public BorvMenuButton
{
    Q_OBJECT
public:
    explicit NetIfMenuButton(QWidget *parent);

    // Fills the menu from the worker's send history; does nothing when it names no interface.
    void UpdateNetIf();
    // The chosen interface (empty until the first list).
    QString GetText() const { return m_netIf; }

signals:
    void SigNetIfChanged();

public slots:
    void SlotUpdateText(const QString &strIf);

private:
    QSignalMapper *m_mapper = nullptr;
    QString m_netIf;
};
