/*
 * Turns the keys of the worker's send map into menu buttons that share one signal mapper, so that
 * a click on a button reaches SlotUpdateText with that button's name.
 */
#include "desktop/miniwidget/NetIfMenuButton.h"

#include <QPushButton>
#include <QSignalMapper>

#include "desktop/standin/ResourceMeasureWorker.h"

NetIfMenuButton::NetIfMenuButton(QWidget *parent) : BorvMenuButton(parent), m_mapper(new QSignalMapper(this))
{
    RemoveButtonShadow();
    SetDrawNormalIndicator(true);
    connect(m_mapper, QOverload<const QString &>::of(&QSignalMapper::mapped), this,
            &NetIfMenuButton::SlotUpdateText);
}

void NetIfMenuButton::UpdateNetIf()
{
    ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
    if (!worker) {
        return;
    }
    const QStringList names = worker->GetNetTxMap()->keys();
    if (names.isEmpty()) {
        return;
    }
    QList<QPushButton *> buttons;
    for (const QString &name : names) {
        auto *button = new QPushButton(name);
        connect(button, &QPushButton::clicked, m_mapper, QOverload<>::of(&QSignalMapper::map));
        m_mapper->setMapping(button, name);
        buttons << button;
    }
    // Set directly and not through SlotUpdateText: its signal would re-enter the resource
    // monitor's refresh, which is what calls this method.
    m_netIf = names.first();
    setText(m_netIf);
    UpdateBtnList(buttons);
}

void NetIfMenuButton::SlotUpdateText(const QString &strIf)
{
    m_netIf = strIf;
    setText(strIf);
    emit SigNetIfChanged();
}
