#include "apps/system/standin/NetEditIPv6.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>
#include <QLabel>

#include "apps/system/NetSettingHelper.h"
#include "widget/BorvLineEdit.h"

namespace NetEditIPv6File {
constexpr int kMaxAddressBytes = 64;
}  // namespace NetEditIPv6File

NetEditIPv6::NetEditIPv6(QWidget *parent, const NetInterfaceInfo &info, NetSettingHelper *helper)
    : NetEditTabBase(parent, info, helper)
{
    m_type = new QComboBox(this);
    m_type->addItem(QStringLiteral("Off"), QStringLiteral("off"));
    m_type->addItem(QStringLiteral("Auto"), QStringLiteral("auto"));
    m_type->addItem(QStringLiteral("Manual"), QStringLiteral("manual"));
    m_address = new BorvLineEdit(this, VTYPE_IPV6);
    auto *typeLabel = new QLabel(QStringLiteral("Setup type"), this);
    typeLabel->setBuddy(m_type);
    auto *addressLabel = new QLabel(QStringLiteral("IPv6 address"), this);
    addressLabel->setBuddy(m_address);
    auto *outer = new QVBoxLayout(this);
    auto *layout = new QFormLayout;
    outer->addLayout(layout);
    outer->addStretch(1);
    layout->addRow(typeLabel, m_type);
    layout->addRow(addressLabel, m_address);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { m_address->setEnabled(m_type->currentData().toString() == QLatin1String("manual")); });
    m_type->setCurrentIndex(1);
    m_address->setEnabled(false);
    CommitChange();
}

QList<int> NetEditIPv6::SendGetWebapi()
{
    Json::Value params(Json::objectValue);
    params["ifname"] = m_info.strIfName.toStdString();
    return {Send(QStringLiteral("BORV.Core.Network.IPv6"), QStringLiteral("get"), params,
                 static_cast<void (NetEditTabBase::*)(bool, const Json::Value &, const Json::Value &,
                                                      QSharedPointer<Destructible>)>(&NetEditIPv6::GetCallBack))};
}

void NetEditIPv6::GetCallBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    if (ok) {
        ApplyReply(data);
    }
}

void NetEditIPv6::ApplyReply(const Json::Value &data)
{
    if (!data.isObject()) {
        return;
    }
    const Json::Value &type = data["type"];
    const int index = type.isString() ? m_type->findData(QString::fromStdString(type.asString())) : -1;
    if (index >= 0) {
        m_type->setCurrentIndex(index);
    }
    const Json::Value &ip = data["ip"];
    m_address->setText(ip.isString() ? QString::fromStdString(ip.asString()).left(NetEditIPv6File::kMaxAddressBytes)
                                     : QString());
    CommitChange();
}

QList<int> NetEditIPv6::SendSaveWebapi()
{
    m_error.clear();
    Json::Value params(Json::objectValue);
    params["ifname"] = m_info.strIfName.toStdString();
    params["type"] = m_type->currentData().toString().toStdString();
    params["ip"] = m_address->text().toStdString();
    return {Send(QStringLiteral("BORV.Core.Network.IPv6"), QStringLiteral("set"), params, &NetEditTabBase::SaveCallBack)};
}

bool NetEditIPv6::IsDirty()
{
    return m_type->currentData().toString() != m_loadedType || m_address->text() != m_loadedAddress;
}

void NetEditIPv6::Revert()
{
    m_type->setCurrentIndex(qMax(0, m_type->findData(m_loadedType)));
    m_address->setText(m_loadedAddress);
}

void NetEditIPv6::CommitChange()
{
    m_loadedType = m_type->currentData().toString();
    m_loadedAddress = m_address->text();
}
