#include "core/JournalConfigurer.h"

#include "core/BorvSharedConfig.h"
#include "core/JournalConfig.h"
#include "core/JournalSender.h"
#include "core/JournalUtils.h"

namespace JournalConfigurerPriv {
const int kSegmentSize = 4096;
}

JournalConfigurer::JournalConfigurer(QObject *parent, const QString &identifier)
    : QObject(parent), m_identifier(identifier)
{
    for (std::atomic<int8_t> &level : m_levels)
        level.store(LOG_LEVEL_INVALID, std::memory_order_relaxed);
    ReinitSharedConfig();
}

JournalConfigurer::~JournalConfigurer()
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    delete m_sharedConfig;
    m_sharedConfig = nullptr;
}

void JournalConfigurer::ReinitSharedConfig()
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    if (m_sharedConfig) {
        // Detach from the old segment at once; the object itself goes when its events are done.
        m_sharedConfig->disconnect(this);
        m_sharedConfig->setParent(nullptr);
        m_sharedConfig->deleteLater();
        BorvSharedConfig *old = m_sharedConfig;
        m_sharedConfig = nullptr;
        // deleteLater needs an event loop; without one the old object is deleted right away.
        if (!old->thread()->eventDispatcher())
            delete old;
    }
    m_sharedConfig = new BorvSharedConfig(this, JournalUtils::GetJournalSharedMemoryKey(m_identifier),
                                          JournalConfigurerPriv::kSegmentSize);
    // Direct: the levels follow a change before the setter returns, in whichever thread set it.
    connect(
        m_sharedConfig, &BorvSharedConfig::SigConfigChanged, this, [this] { RefreshLevels(); },
        Qt::DirectConnection);
    connect(m_sharedConfig, &BorvSharedConfig::SigConfigChanged, this, &JournalConfigurer::SigConfigChanged);
    m_sharedConfig->InitConfig(new JournalConfig(m_identifier));
    RefreshLevels();
}

template <typename Fn>
bool JournalConfigurer::WithConfig(Fn fn)
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    if (!m_sharedConfig)
        return false;
    const std::lock_guard<std::recursive_mutex> sharedLocker(*m_sharedConfig->Mutex());
    auto *config = static_cast<JournalConfig *>(m_sharedConfig->GetCachedConfig());
    if (!config)
        return false;
    fn(config);
    return true;
}

bool JournalConfigurer::GetEnable()
{
    bool value = false;
    WithConfig([&value](JournalConfig *c) { value = c->IsEnable(); });
    return value;
}

JOURNAL_TIME_UNIT JournalConfigurer::GetTimeUnit()
{
    JOURNAL_TIME_UNIT value = JOURNAL_TIME_UNIT_NONE;
    WithConfig([&value](JournalConfig *c) { value = c->GetTimeUnit(); });
    return value;
}

LOG_LEVEL JournalConfigurer::GetLevel(const LOG_CATEG &category) const
{
    if (category < LOG_CATEG_ALL || category >= LOG_CATEG_TOTAL)  // JournalUtils::IsValidCategory
        return LOG_LEVEL_INVALID;
    return static_cast<LOG_LEVEL>(m_levels[category + 1].load(std::memory_order_relaxed));
}

void JournalConfigurer::RefreshLevels()
{
    // Stored under the configuration's locks, so that two refreshes cannot leave the older
    // record's levels last.
    const bool held = WithConfig([this](JournalConfig *c) {
        for (int i = LOG_CATEG_ALL; i < LOG_CATEG_TOTAL; ++i)
            m_levels[i + 1].store(static_cast<int8_t>(c->GetLevel(static_cast<LOG_CATEG>(i))),
                                  std::memory_order_relaxed);
    });
    if (!held) {
        for (std::atomic<int8_t> &level : m_levels)
            level.store(LOG_LEVEL_INVALID, std::memory_order_relaxed);
    }
}

QString JournalConfigurer::GetJournalTempDir()
{
    QString value;
    WithConfig([&value](JournalConfig *c) { value = c->GetJournalTempDir(); });
    return value;
}

QString JournalConfigurer::GetJournalStoreDir()
{
    QString value;
    WithConfig([&value](JournalConfig *c) { value = c->GetJournalStoreDir(); });
    return value;
}

void JournalConfigurer::SetEnable(bool enable)
{
    if (!WithConfig([enable](JournalConfig *c) { c->SetEnable(enable); })) {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_ERROR, "Getting journal config failed");
    }
}

void JournalConfigurer::SetTimeUnit(const JOURNAL_TIME_UNIT &unit)
{
    if (!WithConfig([&unit](JournalConfig *c) { c->SetTimeUnit(unit); })) {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_ERROR, "Getting journal config failed");
    }
}

void JournalConfigurer::SetLevel(const LOG_CATEG &category, const LOG_LEVEL &level)
{
    if (!WithConfig([&category, &level](JournalConfig *c) { c->SetLevel(category, level); })) {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_ERROR, "Getting journal config failed");
    }
}

void JournalConfigurer::SetLogPath(QString path)
{
    if (!WithConfig([&path](JournalConfig *c) { c->SetLogPath(path); })) {
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_ERROR, "Getting journal config failed");
    }
}

QStringList JournalConfigurer::GetCategoryNameList()
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    return JournalUtils::GetCategoryNameList();
}

QString JournalConfigurer::GetIdentifier()
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    return m_identifier;
}

void JournalConfigurer::SetIdentifier(const QString &identifier)
{
    std::unique_lock<std::recursive_mutex> locker(m_mutex);
    const QString old = m_identifier;
    const QByteArray oldText = old.toUtf8();
    const QByteArray newText = identifier.toUtf8();
    if (old == identifier) {
        locker.unlock();
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Setting identifier, (current, new) = [%s, %s]",
                 oldText.constData(), newText.constData());
        VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Identifier not changed, do nothing");
        return;
    }
    m_identifier = identifier;
    ReinitSharedConfig();
    locker.unlock();
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Setting identifier, (current, new) = [%s, %s]",
             oldText.constData(), newText.constData());
    emit SigIdentifierChanged(old, identifier);
}

void JournalConfigurer::RestartConfigPolling()
{
    VTRY_LOG(LOG_CATEG_JOURNAL, LOG_LEVEL_DEBUG, "Journal configurer restart config polling");
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    if (m_sharedConfig)
        m_sharedConfig->RestartPollingTimer();
}

BorvSharedConfig *JournalConfigurer::SharedConfig()
{
    const std::lock_guard<std::recursive_mutex> locker(m_mutex);
    return m_sharedConfig;
}
