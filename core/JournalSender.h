#pragma once
// Logging front end of the whole client: one process-wide object that formats journal
// lines, drops those more verbose than the configured level of their category and hands
// the rest to the journal writer.

#include <QObject>
#include <QString>

#include <atomic>

#include "core/JournalDefs.h"

class JournalConfigurer;
class JournalWriter;
class JournalRotator;

class JournalSender : public QObject
{
    Q_OBJECT
public:
    // Size of the line buffer: a line, its newline and its terminating NUL fit in it.
    static constexpr int kLineBufferSize = 262144;

    // Keeps the instance it found alive while it exists: FreeInstance waits for every hold
    // taken before the instance was withdrawn. Lock-free; logging call sites take one a line.
    class Hold
    {
    public:
        Hold()
            : m_sender((s_holds.fetch_add(1, std::memory_order_seq_cst),
                        s_instance.load(std::memory_order_seq_cst)))
        {
        }
        ~Hold() { s_holds.fetch_sub(1, std::memory_order_release); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        explicit operator bool() const { return m_sender != nullptr; }
        JournalSender *operator->() const { return m_sender; }

    private:
        JournalSender *const m_sender;
    };

    static void CreateInstance(const QString &identifier);
    // Lock-free. Other threads log through a Hold: the instance may be freed after this returns.
    static JournalSender *GetInstance() { return s_instance.load(std::memory_order_acquire); }
    // Withdraws the instance, waits for the holds taken on it, then frees it.
    static void FreeInstance();
    // True when a line of this category and level would be written now.
    static bool LogEnabled(const LOG_CATEG &category, const LOG_LEVEL &level);

    void JournalPrintf(const LOG_CATEG &category, const LOG_LEVEL &level, const char *file, const int &line,
                       const char *function, const char *format, ...) __attribute__((format(printf, 7, 8)));
    bool CheckLogLevel(const LOG_CATEG &category, const LOG_LEVEL &level);
    void RestartTimers();

    // The configurer of this sender's identifier, and the writer and rotator while active
    // (null otherwise). Only for use on the GUI thread.
    JournalConfigurer *Configurer() const { return m_configurer; }
    JournalWriter *Writer() const { return m_writer; }
    JournalRotator *Rotator() const { return m_rotator; }

public slots:
    void SlotConfigChanged();

private:
    explicit JournalSender(const QString &identifier);
    ~JournalSender() override;
    void Init();
    void Activate();
    void Deactivate();

    static std::atomic<JournalSender *> s_instance;
    static std::atomic<int> s_holds;

    QString m_identifier;
    std::atomic<bool> m_active{false};
    char *m_buffer = nullptr;
    int m_offset = 0;
    int m_lastLength = 0;
    // The date and time of the second of the last line, "YYYY-MM-DD HH:MM:SS".
    long m_stampSecond = -1;
    char m_stamp[80] = {};  // room for any int the fields may hold
    JournalConfigurer *m_configurer = nullptr;
    JournalWriter *m_writer = nullptr;
    JournalRotator *m_rotator = nullptr;
};
