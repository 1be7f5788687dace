#include "strings/StrTable.h"

#include <QCoreApplication>
#include <QHash>

// The compiled translations live in this static library; referencing their initialiser keeps
// the linker from dropping them.
static void StrTableInitTranslationResources()
{
    Q_INIT_RESOURCE(strings_qm);
}

namespace StrTable {

namespace {

const char *const kCatalogueKeys[kStringCount] = {
#include "strings/StrTableKeys.inc"
};

const char *stab[kStringCount] = {};
const char *ktab[kStringCount] = {};
// The ids by key in lower case: a lookup is one hash probe, not a walk of every key (server texts
// name their keys, a list reply thousands of times). Built at the first lookup, on whichever thread
// makes it (the others wait for it), not at start-up: the sign-in window names its texts by id,
// and the build takes about half a millisecond.
const QHash<QByteArray, int> &IdsByKey()
{
    static const QHash<QByteArray, int> ids = [] {
        QHash<QByteArray, int> built;
        built.reserve(kStringCount);
        for (int i = 0; i < kStringCount; ++i) {
            const QByteArray key = QByteArray(kCatalogueKeys[i]).toLower();
            if (!built.contains(key)) {
                built.insert(key, i);
            }
        }
        return built;
    }();
    return ids;
}

}  // namespace

void InitStrTable()
{
    StrTableInitTranslationResources();
    for (int i = 0; i < kStringCount; ++i) {
        stab[i] = kCatalogueKeys[i];
        ktab[i] = kCatalogueKeys[i];
    }
}

QString LoadStr(int id)
{
    if (static_cast<unsigned int>(id) > static_cast<unsigned int>(kStringCount - 1) || !stab[id]) {
        return QString();
    }
    QString text = QCoreApplication::translate("global", stab[id], nullptr, -1);
    text.replace(QLatin1String("\\n"), QLatin1String("\n"), Qt::CaseSensitive);
    text.replace(QLatin1String("\\t"), QLatin1String("\t"), Qt::CaseSensitive);
    text.replace(QLatin1String("@LTS@"), QLatin1String("<"), Qt::CaseSensitive);
    text.replace(QLatin1String("@GTS@"), QLatin1String(">"), Qt::CaseSensitive);
    text.replace(QLatin1String("@AND@"), QLatin1String("&"), Qt::CaseSensitive);
    text.replace(QLatin1String("_OSNAME_"), QLatin1String("CRVM"), Qt::CaseSensitive);
    return text;
}

int LookupStrID(const QString &key)
{
    // The keys are ASCII: folding the key's ASCII letters is the comparison that ignores case.
    return IdsByKey().value(key.toLocal8Bit().toLower(), -1);
}

QString LoadStr(const QString &key)
{
    return LoadStr(LookupStrID(key));
}

}  // namespace StrTable

QString LoadStr(const QString &section, const QString &key)
{
    const QString joined = QStringLiteral("%1_%2").arg(section, key);
    const int id = StrTable::LookupStrID(joined);
    return id >= 0 ? StrTable::LoadStr(id) : joined;
}

QString LoadStrColon(StrTable::StringID id)
{
    return StrTable::LoadStr(static_cast<int>(id)) + QLatin1Char(':');
}

QString LoadStrWithColonFormat(const QString &ref)
{
    const QStringList parts = ref.split(QLatin1Char(':'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 2) {
        return ref;
    }
    return StrTable::LoadStr(StrTable::LookupStrID(parts.at(0) + QLatin1Char('_') + parts.at(1)));
}

QString LoadStrIfColonExist(const QString &text)
{
    return text.contains(QLatin1Char(':'), Qt::CaseSensitive) ? LoadStrWithColonFormat(text) : text;
}
