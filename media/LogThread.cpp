/*
 * Collects formatted lines in a queue under m_logLock and lets a background loop append them to a
 * numbered file. AddLog and EngineLog filter by level, format through FormatV and end in AddLine,
 * while Qt messages come in through a handler that uses the process-wide logger. Methods whose
 * names end in Locked expect the caller to hold m_logLock, which is not recursive. Start sets the
 * path before the loop runs, and Destroy ends the loop before the last flush.
 */
#include "media/LogThread.h"

#include <QFile>
#include <QFileInfo>
#include <cstdarg>
#include <cstdio>

#include "media/MediaUtils.h"
#include "storeutil/StatusStrUtils.h"

namespace LogThread_ {

std::atomic<LogThread *> g_globalLogger{nullptr};

// "%S" (a string argument in the engine's formats) becomes "%s"; "%%" stays.
QByteArray FixFormat(const char *format)
{
    QByteArray out;
    for (const char *p = format; *p; ++p) {
        out.append(*p);
        if (*p != '%')
            continue;
        ++p;
        if (!*p)
            break;
        if (*p == '%') {
            out.append('%');
            continue;
        }
        // Flags, width, precision and length are copied through so that the conversion letter
        // behind them is found: "%-5S" becomes "%-5s".
        while (*p && strchr("-+ #0123456789.*hlLqjzt", *p))
            out.append(*p++);
        if (!*p)
            break;
        out.append(*p == 'S' ? 's' : *p);
    }
    return out;
}

void QtMessageToEngineLog(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    LogThread *logger = g_globalLogger.load();
    if (!IsCreateLog() || !logger)
        return;
    const QByteArray text = message.toLocal8Bit();
    switch (type) {
        case QtWarningMsg:
            // The message goes in as an argument, never as the format, so a percent sign in Qt's
            // text is not taken for a conversion.
            logger->AddLog(ELOG_LEVEL_WARNING, "[WARNING]%s.%d: QT Warning: %S", "media/LogThread", __LINE__,
                           text.constData());
            break;
        case QtCriticalMsg:
            logger->AddLog(ELOG_LEVEL_ERROR, "[ERROR]%s.%d: QT Critical: %S", "media/LogThread", __LINE__,
                           text.constData());
            break;
        case QtFatalMsg:
            logger->AddLog(ELOG_LEVEL_ERROR, "[ERROR]%s.%d: QT Fatal: %S\n", "media/LogThread", __LINE__,
                           text.constData());
            break;
        default:
            break;
    }
}

}  // namespace LogThread_

LogThread::LogThread(QObject *parent) : BaseThread(parent)
{
}

LogThread::~LogThread()
{
    // The loop uses the queue and the lock of this object, so it has to end before they are
    // destroyed.
    Destroy();
}

int LogThread::EngineLogLevel() const
{
    return GetLogLevel();
}

void LogThread::SetGlobalInstance(LogThread *logger)
{
    LogThread_::g_globalLogger = logger;
}

LogThread *LogThread::GetGlobalInstance()
{
    return LogThread_::g_globalLogger;
}

void LogThread::SetQtMsgHandler()
{
    qInstallMessageHandler(&LogThread_::QtMessageToEngineLog);
}

QByteArray LogThread::FormatV(const char *format, va_list args)
{
    const QByteArray fixed = LogThread_::FixFormat(format ? format : "");
    char line[kLineSize];
    const int n = vsnprintf(line, sizeof(line), fixed.constData(), args);
    if (n < 0)
        return QByteArray();
    // vsnprintf returns the length the whole text would have had: for 1500 characters n is 1500,
    // but only 1023 were stored before the terminator.
    return QByteArray(line, qMin(n, kLineSize - 1));
}

void LogThread::EngineLog(LogThread *own, ELOG_LEVEL level, const char *source, int line, const char *format,
                          ...)
{
    LogThread *target = own ? own : GetGlobalInstance();
    if (!target)
        return;
    va_list args;
    va_start(args, format);
    const QByteArray message = FormatV(format, args);
    va_end(args);
    QByteArray text;
    if (own && level == ELOG_LEVEL_ERROR)
        text = "[ERROR]";
    if (own && level == ELOG_LEVEL_WARNING)
        text = "[WARNING]";
    text += QByteArray(source ? source : "") + "." + QByteArray::number(line) + ": " + message;
    const int engineLevel = target->EngineLogLevel();
    // A higher number means more detail: at engine level 2 errors and warnings pass and debug
    // lines (3) are dropped. Level 4 and above keeps nothing.
    if (engineLevel >= 4 || engineLevel < level)
        return;
    // The message was already cut to 1023 bytes, but the tag and source prefix lengthen it again,
    // hence the second cut.
    target->AddLine(text.left(kLineSize - 1));
}

bool LogThread::Start(const QString &path, QThread::Priority priority)
{
    {
        std::lock_guard<std::mutex> locker(m_logLock);
        if (path.isEmpty())
            return false;
        UTIL_GetMessageOut()("%s.%s.%d: Log Path = %s\n", "media/LogThread", "Start", __LINE__,
                             path.toUtf8().constData());
        m_path = path;
        m_switchPath = path + ".disable";
        m_enabled = true;
    }
    BaseThread::Start(QStringLiteral("LogThread"), priority);
    return true;
}

void LogThread::AddLog(ELOG_LEVEL level, const char *format, ...)
{
    const int engineLevel = EngineLogLevel();
    if (engineLevel >= 4 || engineLevel < level)
        return;
    va_list args;
    va_start(args, format);
    const QByteArray line = FormatV(format, args);
    va_end(args);
    AddLine(line);
}

void LogThread::AddLine(const QByteArray &line)
{
    // While the switch file exists the log is off.
    if (!m_enabled)
        return;
    std::lock_guard<std::mutex> locker(m_logLock);
    m_queue.push_back(line);
}

QString LogThread::FileNameLocked() const
{
    QString base = m_path;
    // Every ".log" in the path is removed, in any letter case, before the number is added:
    // "play.log" at rotation 0 gives "play_0.log".
    base.remove(QStringLiteral(".log"), Qt::CaseInsensitive);
    return base + QStringLiteral("_") + QString::number(m_rotation) + QStringLiteral(".log");
}

QString LogThread::GetCurrentFileName() const
{
    std::lock_guard<std::mutex> locker(m_logLock);
    return FileNameLocked();
}

bool LogThread::IsEnabled() const
{
    return m_enabled;
}

bool LogThread::PrintLogLocked()
{
    // An empty queue returns before the file is opened, so an idle log creates no file.
    if (m_queue.empty())
        return true;
    if (m_path.isEmpty())
        return false;
    QFile file(FileNameLocked());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    while (!m_queue.empty()) {
        QByteArray out = QString::fromLatin1(m_queue.front()).toUtf8();
        out += "\r\n";
        file.write(out);
        m_queue.pop_front();
    }
    file.close();
    // The size is checked after the whole batch is written, so a file may pass the limit of 64 MiB
    // by up to one batch. The next flush then opens the next number.
    if (file.size() > kRotateSize)
        ++m_rotation;
    return true;
}

bool LogThread::PrintLog()
{
    std::lock_guard<std::mutex> locker(m_logLock);
    return PrintLogLocked();
}

void LogThread::SetFilePath(const QString &path)
{
    std::lock_guard<std::mutex> locker(m_logLock);
    // Flushing and changing the path under one lock keeps lines queued earlier out of the new
    // file, unless the old one cannot be opened; then they stay queued and follow the new path.
    // The rotation number carries on.
    PrintLogLocked();
    m_path = path;
    m_switchPath = path + ".disable";
}

void LogThread::Execute()
{
    while (WaitEvent(1000) != WAIT_QUIT) {
        std::lock_guard<std::mutex> locker(m_logLock);
        PrintLogLocked();
        // The switch is looked up after each flush, so lines queued before it was noticed are
        // still written, and removing the switch file turns the log on again at a later pass.
        m_enabled = m_switchPath.isEmpty() || !QFileInfo::exists(m_switchPath);
    }
}

void LogThread::Destroy()
{
    // The base class stops the loop first, and without m_logLock held, because the loop may need
    // that lock to finish its pass.
    BaseThread::Destroy();
    std::lock_guard<std::mutex> locker(m_logLock);
    PrintLogLocked();
    m_queue.clear();
    m_enabled = false;
}
