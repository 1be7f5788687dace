// The session script a server hands over at sign-in ("... BORV.BQX.Session = {...};"), on
// arbitrary input, as the session store reads it: read as the session's settings when the marker
// and a complete object follow, else refused whole (what the store held stays); the typed getters
// read every key with any default without throwing. Then the same bytes behind the marker, so
// that the reader of the object itself is always reached.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QNetworkReply>

#include "common/FuzzSupport.h"
#include "store/BorvSessionData.h"

namespace {

void ReadEveryKey(const BorvSessionData &session)
{
    const QMap<QString, QVariant> data = session.Data();
    for (auto it = data.constBegin(); it != data.constEnd(); ++it) {
        const QString &key = it.key();
        session.GetIntData(key, -1);
        session.GetInt64Data(key, -1);
        session.GetBoolData(key, true);
        session.GetFloatData(key, 1.5f);
        session.GetStrData(key, QStringLiteral("-"));
        session.GetMapData(key, {});
        session.GetListData(key, {});
        FuzzSupport::Require(session.GetVarData(key, QVariant()) == it.value());
    }
    // An absent key gives its default.
    FuzzSupport::Require(data.contains(QStringLiteral("\x01absent")) ||
                         session.GetIntData(QStringLiteral("\x01absent"), 7) == 7);
}

void Load(const QByteArray &reply, bool markerAhead)
{
    BorvSessionData session;
    session.SetVarData(QStringLiteral("kept"), 1);
    session.LoadSSInfoCallback(reply, QNetworkReply::NoError, {}, {});
    const bool replaced = !session.Data().contains(QStringLiteral("kept")) ||
                          session.Data().value(QStringLiteral("kept")) != QVariant(1);
    // Without the marker nothing is read.
    FuzzSupport::Require(markerAhead || reply.contains("BORV.BQX.Session = {") || !replaced);
    ReadEveryKey(session);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::App();
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<int>(size));
    Load(input, false);
    Load(QByteArrayLiteral("var BORV = BORV || {};\nBORV.BQX.Session = {") + input, true);
    return 0;
}
