/*
 * Checks that, while no journal sender exists, the logging macros drop a line quietly and report
 * even the alarm level as disabled.
 */
#include <QtTest>

#include "core/JournalSender.h"

class TestJournalDefs : public QObject
{
    Q_OBJECT
private slots:
    void loggingWithoutJournalIsSilent()
    {
        QVERIFY(JournalSender::GetInstance() == nullptr);
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_ERROR, "dropped %d", 1);
        QVERIFY(!VTRY_LOG_ENABLED(LOG_CATEG_GENERAL, LOG_LEVEL_ALARM));
    }
};

QTEST_GUILESS_MAIN(TestJournalDefs)
#include "tst_JournalDefs.moc"
