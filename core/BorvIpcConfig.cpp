#include "core/BorvIpcConfig.h"

#include <QDataStream>

#include "core/BorvSharedConfig.h"

BorvIpcConfig::~BorvIpcConfig() = default;

void BorvIpcConfig::ConfigUpdated()
{
    if (m_sharedConfig)
        m_sharedConfig->PushConfig();
}

QDataStream &operator<<(QDataStream &out, const BorvIpcConfig &config)
{
    config.ToOutStream(out);
    return out;
}

QDataStream &operator>>(QDataStream &in, BorvIpcConfig &config)
{
    config.FromInStream(in);
    return in;
}
