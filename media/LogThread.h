#pragma once
// The media engine's own diagnostic log: lines collected in memory from any thread and
// appended once a second to a size-rotated text file. Lines are kept only while the engine
// log level reaches their level and the engine log is on (IsCreateLog()).

#include <QByteArray>
#include <QString>
#include <atomic>
#include <deque>
#include <mutex>

#include "media/BaseThread.h"

enum ELOG_LEVEL : int
{
    ELOG_LEVEL_BANNER = 0,
    ELOG_LEVEL_ERROR = 1,
    ELOG_LEVEL_WARNING = 2,
    ELOG_LEVEL_DEBUG = 3,
};

class LogThread : public BaseThread
{
    Q_OBJECT
public:
    static constexpr int kLineSize = 1024;
    static constexpr qint64 kRotateSize = 0x4000000;

    explicit LogThread(QObject *parent = nullptr);
    ~LogThread() override;

    // The process-wide engine log thread, used by modules whose player has none; null unless set.
    static void SetGlobalInstance(LogThread *logger);
    static LogThread *GetGlobalInstance();
    // Forwards Qt warnings, critical and fatal messages to the process-wide log thread.
    static void SetQtMsgHandler();

    // Writes one engine line when IsCreateLog() holds: to `own` with the level tag
    // ("[ERROR]", "[WARNING]") and "source.line: ", else to the process-wide log thread with
    // "source.line: " only, else nowhere. "%S" in the format works as "%s".
    static void EngineLog(LogThread *own, ELOG_LEVEL level, const char *source, int line, const char *format,
                          ...);

    // Starts the loop writing beside `path` (false for an empty path).
    bool Start(const QString &path, QThread::Priority priority);
    // Queues one line when the engine log level reaches `level`; "%S" works as "%s".
    void AddLog(ELOG_LEVEL level, const char *format, ...);
    // Appends the queued lines to the current file; false (lines kept) when it cannot be opened.
    bool PrintLog();
    // Flushes the queue to the old file, then takes the new path.
    void SetFilePath(const QString &path);
    // Stops the loop, flushes once more and drops what could not be written.
    void Destroy() override;
    // The file the next flush writes to.
    QString GetCurrentFileName() const;
    bool IsEnabled() const;

protected:
    void Execute() override;
    // The process-wide engine log level (GetLogLevel()); lines above it are not kept.
    virtual int EngineLogLevel() const;

private:
    static QByteArray FormatV(const char *format, va_list args);
    void AddLine(const QByteArray &line);
    bool PrintLogLocked();
    QString FileNameLocked() const;

    mutable std::mutex m_logLock;
    QString m_path;
    QString m_switchPath;
    std::deque<QByteArray> m_queue;
    std::atomic<bool> m_enabled{true};
    int m_rotation = 0;
};
