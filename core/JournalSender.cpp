// Placeholder until the journal writer lands: lines are accepted and dropped.
#include "core/JournalSender.h"

#include <atomic>

namespace {
std::atomic<JournalSender *> g_journalInstance{nullptr};
}

JournalSender::JournalSender(const QString &identifier) : m_identifier(identifier) {}
JournalSender::~JournalSender() = default;
void JournalSender::CreateInstance(const QString &identifier)
{
    if (!g_journalInstance.load()) g_journalInstance = new JournalSender(identifier);
}
JournalSender *JournalSender::GetInstance() { return g_journalInstance.load(); }
void JournalSender::FreeInstance() { delete g_journalInstance.exchange(nullptr); }
void JournalSender::JournalPrintf(const LOG_CATEG &, const LOG_LEVEL &, const char *, const int &, const char *,
                                  const char *, ...)
{
}
bool JournalSender::CheckLogLevel(const LOG_CATEG &, const LOG_LEVEL &) { return false; }
void JournalSender::RestartTimers() {}
void JournalSender::SlotConfigChanged() {}
void JournalSender::Init() {}
void JournalSender::Activate() {}
void JournalSender::Deactivate() {}
