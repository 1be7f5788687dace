/*
 * Copies of a DeferredText point to one Shared object, which holds either a finished text or the
 * producer that will make it.
 */
#include "core/DeferredText.h"

#include <atomic>
#include <mutex>

// m_made is a fast path past call_once. If the producer throws, call_once stays open and the next
// reader runs it again.
class DeferredText::Shared
{
public:
    explicit Shared(const QString &text) : m_text(text), m_made(true) {}
    explicit Shared(std::function<QString()> make) : m_make(std::move(make)) {}

    const QString &Get()
    {
        if (!m_made.load(std::memory_order_acquire)) {
            std::call_once(m_once, [this] {
                m_text = m_make();
                m_make = nullptr;
                // Set last, with release order, so a reader that sees true also sees the complete
                // m_text.
                m_made.store(true, std::memory_order_release);
            });
        }
        return m_text;
    }
    bool IsMade() const { return m_made.load(std::memory_order_acquire); }

private:
    std::once_flag m_once;
    std::function<QString()> m_make;
    QString m_text;
    std::atomic<bool> m_made{false};
};

DeferredText::DeferredText(const QString &text)
{
    if (!text.isEmpty())
        m_shared = std::make_shared<Shared>(text);
}

DeferredText DeferredText::Later(std::function<QString()> make)
{
    DeferredText deferred;
    deferred.m_shared = std::make_shared<Shared>(std::move(make));
    return deferred;
}

QString DeferredText::Get() const
{
    return m_shared ? m_shared->Get() : QString();
}

bool DeferredText::IsMade() const
{
    // No shared object means the empty text, which needs no making.
    return !m_shared || m_shared->IsMade();
}
