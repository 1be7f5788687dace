#include "media/ws/WsPackageData.h"

const unsigned char *WsPackageData::Fill4CharToInt(const unsigned char *in, quint32 &out)
{
    if (!in)
        return nullptr;
    out = (quint32(in[0]) << 24) | (quint32(in[1]) << 16) | (quint32(in[2]) << 8) | quint32(in[3]);
    return in + 4;
}

bool WsPackageData::Parse(const QByteArray &message, WsPackageData &package)
{
    package = WsPackageData();
    if (message.size() < 4)
        return false;
    quint32 headerEnd = 0;
    Fill4CharToInt(reinterpret_cast<const unsigned char *>(message.constData()), headerEnd);
    if (headerEnd < 4 || headerEnd > quint32(message.size()))
        return false;
    QByteArray header = message.mid(4, int(headerEnd) - 4);
    const int nul = header.indexOf('\0');
    if (nul >= 0)
        header.truncate(nul);
    package.query.setQuery(QString::fromUtf8(header));
    package.data = message;
    package.offset = int(headerEnd);
    bool ok = false;
    const qint64 msec = package.query.queryItemValue(QStringLiteral("msec")).toLongLong(&ok);
    package.msec = ok ? msec : 0;
    return true;
}

void WsPackageData::Drop()
{
    data.clear();
    offset = 0;
}
