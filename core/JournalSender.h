#pragma once
// Logging front end of the whole client: one process-wide object that formats journal
// lines, drops those more verbose than the configured level of their category and hands
// the rest to the journal writer.

#include <QObject>
#include <QString>

#include "core/JournalDefs.h"

class JournalConfigurer;
class JournalWriter;
class JournalRotator;

class JournalSender : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance(const QString &identifier);
    static JournalSender *GetInstance();
    static void FreeInstance();

    void JournalPrintf(const LOG_CATEG &category, const LOG_LEVEL &level, const char *file, const int &line,
                       const char *function, const char *format, ...) __attribute__((format(printf, 7, 8)));
    bool CheckLogLevel(const LOG_CATEG &category, const LOG_LEVEL &level);
    void RestartTimers();

public slots:
    void SlotConfigChanged();

private:
    explicit JournalSender(const QString &identifier);
    ~JournalSender() override;
    void Init();
    void Activate();
    void Deactivate();

    QString m_identifier;
    bool m_active = false;
    char *m_buffer = nullptr;
    int m_offset = 0;
    int m_lastLength = 0;
    JournalConfigurer *m_configurer = nullptr;
    JournalWriter *m_writer = nullptr;
    JournalRotator *m_rotator = nullptr;
};
