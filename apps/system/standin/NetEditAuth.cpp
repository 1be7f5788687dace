#include "apps/system/standin/NetEditAuth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QLabel>

NetEditAuth::NetEditAuth(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : NetEditTabBase(parent, info, helper)
{
    m_enable = new QCheckBox(QStringLiteral("Enable IEEE 802.1X authentication"), this);
    m_eap = new QComboBox(this);
    m_eap->addItem(QStringLiteral("MD5"), QStringLiteral("md5"));
    m_eap->addItem(QStringLiteral("PEAP"), QStringLiteral("peap"));
    m_eap->addItem(QStringLiteral("TLS"), QStringLiteral("tls"));
    auto *eapLabel = new QLabel(QStringLiteral("Authentication"), this);
    eapLabel->setBuddy(m_eap);
    auto *outer = new QVBoxLayout(this);
    auto *layout = new QFormLayout;
    outer->addLayout(layout);
    outer->addStretch(1);
    layout->addRow(m_enable);
    layout->addRow(eapLabel, m_eap);
    connect(m_enable, &QCheckBox::toggled, m_eap, &QWidget::setEnabled);
    m_eap->setEnabled(false);
    CommitChange();
}

QList<int> NetEditAuth::SendGetWebapi()
{
    Json::Value params(Json::objectValue);
    params["ifname"] = m_info.strIfName.toStdString();
    return {Send(QStringLiteral("BORV.Core.Network.Authentication"), QStringLiteral("get"), params,
                 static_cast<void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                                      QSharedPointer<Destructible>)>(&NetEditAuth::GetCallBack))};
}

void NetEditAuth::GetCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    if (ok) {
        ApplyReply(data);
    }
}

void NetEditAuth::ApplyReply(const Json::Value &data)
{
    if (!data.isObject()) {
        return;
    }
    const Json::Value &enable = data["enable"];
    m_enable->setChecked(enable.isBool() && enable.asBool());
    const Json::Value &eap = data["eap"];
    const int index = eap.isString() ? m_eap->findData(QString::fromStdString(eap.asString())) : -1;
    m_eap->setCurrentIndex(qMax(0, index));
    CommitChange();
}

QList<int> NetEditAuth::SendSaveWebapi()
{
    m_error.clear();
    Json::Value params(Json::objectValue);
    params["ifname"] = m_info.strIfName.toStdString();
    params["enable"] = m_enable->isChecked();
    params["eap"] = m_eap->currentData().toString().toStdString();
    return {Send(QStringLiteral("BORV.Core.Network.Authentication"), QStringLiteral("set"), params,
                 &NetEditTabBase::SaveCallBack)};
}

bool NetEditAuth::IsDirty()
{
    return m_enable->isChecked() != m_loadedEnable || m_eap->currentData().toString() != m_loadedEap;
}

void NetEditAuth::Revert()
{
    m_enable->setChecked(m_loadedEnable);
    m_eap->setCurrentIndex(qMax(0, m_eap->findData(m_loadedEap)));
}

void NetEditAuth::CommitChange()
{
    m_loadedEnable = m_enable->isChecked();
    m_loadedEap = m_eap->currentData().toString();
}
