#pragma once
// A configuration record that several processes share: it can copy itself and write itself
// to and read itself from a data stream. A record linked to a BorvSharedConfig pushes every
// local change into shared memory (ConfigUpdated()).
class BorvSharedConfig;
class QDataStream;

class BorvIpcConfig
{
public:
    virtual ~BorvIpcConfig();
    virtual BorvIpcConfig *Clone() const = 0;
    virtual bool operator==(const BorvIpcConfig &other) const = 0;
    virtual void ToOutStream(QDataStream &out) const = 0;
    virtual void FromInStream(QDataStream &in) = 0;

    bool operator!=(const BorvIpcConfig &other) const { return !(*this == other); }
    void SetSharedConfig(BorvSharedConfig *sharedConfig) { m_sharedConfig = sharedConfig; }
    // Called by every setter of a derived record after the change.
    void ConfigUpdated();

protected:
    BorvIpcConfig() = default;
    BorvIpcConfig(const BorvIpcConfig &) : m_sharedConfig(nullptr) {}
    BorvIpcConfig &operator=(const BorvIpcConfig &) { return *this; }

private:
    BorvSharedConfig *m_sharedConfig = nullptr;
};

QDataStream &operator<<(QDataStream &out, const BorvIpcConfig &config);
QDataStream &operator>>(QDataStream &in, BorvIpcConfig &config);
