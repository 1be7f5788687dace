// Notification records, rows and titles: group titles, parameter expansion, message texts and
// row keys, and the row widget (time, key, plain-text message).

#include <QLabel>
#include <QtTest>

#include <json/json.h>

#include "desktop/taskqueue/TaskBaseInfo.h"
#include "desktop/taskqueue/TaskBasePanel.h"
#include "desktop/taskqueue/TaskQueueMsg.h"
#include "tests/common/KitTestEnv.h"

// Checks the path of a notification from server JSON to a row on screen. TaskQueueMsg::FromJson
// reads the record, ContentText turns its key and parameters into a sentence, GetTaskTitle names
// its group, and TaskBasePanel shows a TaskBaseInfo as time, title and plain text. Slots ending in
// _data fill a table, and Qt runs the slot of the same name once per table row. The tests build
// their own records and panels, so they do not depend on each other, only on the environment set
// up first.
class TestTaskRecords : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this once before the tests. If the check fails, Qt runs none of them, so no test
    // meets a half-prepared environment.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    // Several numbers share one title (0 and 9, -1 and 15; 25, 31 and 99), so a title cannot be
    // turned back into its type.
    void titles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("0 system") << 0 << "System";
        QTest::newRow("9 system") << 9 << "System";
        QTest::newRow("1 central management") << 1 << "CMS";
        QTest::newRow("3 camera") << 3 << "Camera";
        QTest::newRow("4 decoder devices") << 4 << "Lumenbox";
        QTest::newRow("-1 others") << -1 << "Others";
        QTest::newRow("15 others") << 15 << "Others";
        QTest::newRow("16 I/O") << 16 << "I/O Module";
        QTest::newRow("22 analytics") << 22 << "Neuravue";
        QTest::newRow("29 broadcast") << 29 << "Live Broadcast";
        // The one title here that carries markup. titles() expects the rich-text flag for 30 and
        // for no other row.
        QTest::newRow("30 warning") << 30 << "<font color=#FFAA00><b>Warning</b></font>";
        QTest::newRow("31 default unknown") << 31 << "Unknown";
        QTest::newRow("25 unknown") << 25 << "Unknown";
        QTest::newRow("99 unknown") << 99 << "Unknown";
    }
    void titles()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QCOMPARE(GetTaskTitle(type), title);
        // Tested in both directions: a missing flag would show the tags of type 30 as text, and a
        // flag too many would let a plain title be read as markup.
        QCOMPARE(IsTaskTitleRichText(type), type == 30);
    }

    void params_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("text");
        // The colon decides whether a parameter is looked up. "common_today" stays as it is, while
        // "common:today" becomes "Today".
        QTest::newRow("no colon, even a key") << "common_today"
                                              << "common_today";
        QTest::newRow("key with colon") << "common:today"
                                        << "Today";
        // When the lookup finds nothing, the key itself is returned with its colons turned into
        // underscores, so the reader still sees something.
        QTest::newRow("unknown key") << "no:such:key"
                                     << "no_such_key";
        QTest::newRow("plain") << "Lobby"
                               << "Lobby";
    }
    void params()
    {
        QFETCH(QString, param);
        QFETCH(QString, text);
        QCOMPARE(LoadStrFromParam(param), text);
    }

    void contentText_data()
    {
        QTest::addColumn<QString>("logKey");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("text");
        // The parameters fill the sentence in order: param1 is the setting, param2 the camera,
        // param3 the new value.
        QTest::newRow("all placeholders") << "msg_cam_setting_change" << QStringList{"Motion", "Lobby", "On"}
                                          << "Settings of [Motion] for camera [Lobby] were changed to [On].";
        QTest::newRow("key looked up without case") << "MSG_CAM_SETTING_CHANGE" << QStringList{"a", "b", "c"}
                                                    << "Settings of [a] for camera [b] were changed to [c].";
        // ContentText expands parameters by the same colon rule as params(), so "Today" and not
        // the key lands in the sentence.
        QTest::newRow("string-table parameter")
            << "msg_cam_setting_change" << QStringList{"common:today", "x", "y"}
            << "Settings of [Today] for camera [x] were changed to [y].";
        // A parameter that looks like a placeholder is not expanded a second time.
        QTest::newRow("placeholder in a parameter")
            << "msg_cam_setting_change" << QStringList{"{1}", "b", "{0}"}
            << "Settings of [{1}] for camera [b] were changed to [{0}].";
        // A key this client has no text for (a newer server's) still says something.
        QTest::newRow("unknown key")
            << "no_such_text" << QStringList{"a", "", ""}
            << "The server sent a message that this version of the client cannot show: no_such_text, a.";
        // The parameter holding one space is dropped like the empty ones. Otherwise the sentence
        // would end in a colon with nothing readable after it.
        QTest::newRow("nothing known")
            << "" << QStringList{"", " ", ""} << "The server sent a message that this version of the client cannot show.";
    }
    void contentText()
    {
        QFETCH(QString, logKey);
        QFETCH(QStringList, params);
        QFETCH(QString, text);
        Json::Value message;
        message["id"] = 3;
        message["time"] = 1700000000;
        message["logKey"] = logKey.toStdString();
        // The JSON names count from 1 and the list from 0, so i = 0 writes "param1". Each data row
        // has to supply three entries, empty ones included, because params[i] is read without a
        // size check.
        for (int i = 0; i < 3; ++i) {
            message["param" + std::to_string(i + 1)] = params[i].toStdString();
        }
        QCOMPARE(TaskQueueMsg::FromJson(message).ContentText(), text);
    }

    void fromJson()
    {
        Json::Value message;
        message["id"] = 12;
        // The value lies above 2147483647, the largest signed 32-bit number. Json::Value has
        // several integer constructors, and the cast names the 64-bit one.
        message["time"] = Json::Int64(4102444800LL);  // beyond 32-bit seconds
        message["crvId"] = 2;
        message["hasRead"] = true;
        message["grpType"] = 30;
        message["param1"] = 5;  // not a string: ignored
        const TaskQueueMsg msg = TaskQueueMsg::FromJson(message);
        QCOMPARE(msg.id, qint64(12));
        QCOMPARE(msg.time, qint64(4102444800LL));
        QCOMPARE(msg.crvId, 2);
        QVERIFY(msg.hasRead);
        QCOMPARE(msg.grpType, 30);
        // "param1" lands in params[0]. The number 5 is not converted to the text "5"; the
        // parameter stays empty.
        QVERIFY(msg.params[0].isEmpty());
        // A JSON value that is not an object gives a message with group -1, which titles_data
        // lists under "Others".
        QCOMPARE(TaskQueueMsg::FromJson(Json::Value("text")).grpType, -1);
    }

    // Keys joined as text would collide ("1"+"23" = "12"+"3") and sort 9 above 10.
    void keysAreNumbers_data()
    {
        QTest::addColumn<qint64>("id1");
        QTest::addColumn<qint64>("time1");
        QTest::addColumn<qint64>("id2");
        QTest::addColumn<qint64>("time2");
        QTest::addColumn<bool>("less");
        // The id is compared before the time: 9 comes before 10 although its time, 500, is later
        // than 400.
        QTest::newRow("digit roll-over") << qint64(9) << qint64(500) << qint64(10) << qint64(400) << true;
        QTest::newRow("would collide as text") << qint64(1) << qint64(23) << qint64(12) << qint64(3) << true;
        QTest::newRow("same id, older time") << qint64(5) << qint64(1) << qint64(5) << qint64(2) << true;
        QTest::newRow("equal") << qint64(5) << qint64(2) << qint64(5) << qint64(2) << false;
    }
    void keysAreNumbers()
    {
        QFETCH(qint64, id1);
        QFETCH(qint64, time1);
        QFETCH(qint64, id2);
        QFETCH(qint64, time2);
        QFETCH(bool, less);
        const TaskQueueMsgKey a{id1, time1};
        const TaskQueueMsgKey b{id2, time2};
        QCOMPARE(a < b, less);
        // The reverse comparison has to be false in every row, so a new row must list the smaller
        // key first or two equal keys.
        QVERIFY(!(b < a));
        // The text form must be as distinct as the key: (1, 23) and (12, 3) may not give the same
        // string.
        QCOMPARE(a.ToString() == b.ToString(), a == b);
    }

    void row()
    {
        TaskBaseInfo info;
        info.Type = 2;
        // A negative id shows that the minus sign survives in the key built below.
        info.CamId = -1;
        info.Msg = QStringLiteral("<a href=\"x\">Lobby</a> <b>bold</b>");
        // The clock is read on both sides of the construction, so the test holds even when the
        // second changes in between.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        TaskBasePanel panel(info, nullptr);
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        // Type 2, camera -1 and a build time of 1700000000 would give the key "17000000002-1".
        const TaskBaseInfo kept = panel.GetTaskInfo();
        // Time -1 becomes the build time and stays.
        QVERIFY(kept.Time >= before && kept.Time <= after);
        // The key: build time, group, camera id (with its minus sign).
        QCOMPARE(kept.TaskId, QString::number(kept.Time) + "2-1");
        // Server texts are shown as they are, never as markup.
        QCOMPARE(panel.GetMsgLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(panel.GetMsgLabel()->text(), info.Msg);
        QCOMPARE(panel.GetTypeLabel()->text(), QStringLiteral("Camera"));
        QVERIFY(!panel.GetTimeLabel()->text().isEmpty());
        QVERIFY(panel.GetMsgLabel()->wordWrap());
        // The setters change the panel's own record, which GetTaskInfo returns. "k" replaces the
        // key that was built from the time.
        panel.SetTaskInfoRead(true);
        panel.SetTaskId(QStringLiteral("k"));
        QVERIFY(panel.GetTaskInfo().blHasRead);
        QCOMPARE(panel.GetTaskInfo().TaskId, QStringLiteral("k"));
    }

    void warningRowTitleIsRichText()
    {
        TaskBaseInfo info;
        info.Type = 30;
        // A time and key that are already given are kept, unlike in row(), where the panel fills
        // in both.
        info.Time = 1700000000;
        info.TaskId = QStringLiteral("given");
        TaskBasePanel panel(info, nullptr);
        QCOMPARE(panel.GetTypeLabel()->textFormat(), Qt::RichText);
        QCOMPARE(panel.GetTaskInfo().Time, qint64(1700000000));
        QCOMPARE(panel.GetTaskInfo().TaskId, QStringLiteral("given"));
    }

    void longTextWraps()
    {
        TaskBaseInfo shortInfo;
        shortInfo.Msg = QStringLiteral("short");
        TaskBaseInfo longInfo;
        // 400 characters of short words, so that the text has many places to break.
        longInfo.Msg = QString(QStringLiteral("word ")).repeated(80);
        TaskBasePanel shortRow(shortInfo, nullptr);
        TaskBasePanel longRow(longInfo, nullptr);
        // Equal widths mean that the extra text can only go into the height, which the next check
        // measures.
        QCOMPARE(longRow.GetMsgLabel()->width(), shortRow.GetMsgLabel()->width());
        QVERIFY(longRow.GetMsgLabel()->height() > 3 * shortRow.GetMsgLabel()->height());
    }

    // A task without a message (an update check that found nothing to say) makes its row without
    // a size warning, and the message takes no height.
    void emptyMessageTakesNoHeight()
    {
        // Qt takes the handler as a plain function pointer, so the lambda cannot capture anything.
        // A static list is the way to reach its results, and it is cleared because it outlives one
        // run.
        static QStringList s_taskRecordWarnings;
        s_taskRecordWarnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
                if (type == QtWarningMsg) {
                    s_taskRecordWarnings << message;
                }
            });
        TaskBaseInfo info;
        info.Type = 2;
        TaskBasePanel panel(info, nullptr);
        // The former handler comes back before the first comparison, so that test output takes its
        // normal path again.
        qInstallMessageHandler(previous);
        // Comparing the joined text with an empty string, instead of a count with zero, prints the
        // unexpected warnings on failure.
        QCOMPARE(s_taskRecordWarnings.join(QLatin1Char('\n')), QString());
        QCOMPARE(panel.GetMsgLabel()->minimumHeight(), 0);
        QCOMPARE(panel.GetMsgLabel()->maximumHeight(), 0);
        QCOMPARE(panel.GetTypeLabel()->text(), QStringLiteral("Camera"));
    }
};

// Creates the QApplication that the widgets need. The .moc include below is required because the
// Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestTaskRecords)
#include "tst_TaskRecords.moc"
