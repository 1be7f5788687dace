// The server selection: the History tab over the stored login history (cells, hand-over of a
// Farlink or direct entry, OK only with one row, the filter and its hint, deletions kept after a
// restart, the delete questions of both containers) and the Search tab against the loopback LAN
// responder (sim/lan_responder.py).

#include <QApplication>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/VTRYJson.h"
#include "login/CrvSearchThread.h"
#include "login/RelaySettings.h"
#include "login/history/BorvLoginInfo.h"
#include "login/history/HistoryManager.h"
#include "login/ui/select/HistoryTab.h"
#include "login/ui/select/SearchTab.h"
#include "login/ui/select/ServerSelectionDialog.h"
#include "login/ui/select/ServerSelectionWidget.h"
#include "login/ui/select/ServerSelectionWindow.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/itemview/BorvProxyModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FrameFixture.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvDialogMsgBox.h"
#include "widget/window/BorvMsgWidget.h"

namespace {
struct Entry
{
    QString server, host;
    int port;
    QString user, farlink;
    bool https, savePassword;
};

void Commit(const Entry &e)
{
    BorvLoginInfo login;
    login.SetHost(e.host);
    login.SetPortNumber(e.port);
    login.SetUserPasswd(e.user, QStringLiteral("pw-") + e.user);
    login.SetFarlinkId(e.farlink);
    login.SetHttps(e.https);
    HistoryManager::GetInstance()->CommitLoginInfo(e.server, login, e.savePassword);
}

// Newest first after committing: "office" direct, "relay" through a Farlink ID, "lab" HTTPS.
void CommitThree()
{
    Commit({QStringLiteral("Lab"), QStringLiteral("lab.example.com"), 5001, QStringLiteral("tech"), QString(),
            true, false});
    Commit({QString(), QStringLiteral("127.0.0.1"), 7000, QStringLiteral("op"), QStringLiteral("My-NAS"),
            false, true});
    Commit({QStringLiteral("Office"), QStringLiteral("10.0.0.5"), 5000, QStringLiteral("admin"), QString(),
            false, true});
}

HistoryManager *Restart()
{
    HistoryManager::FreeInstance();
    HistoryManager::CreateInstance();
    HistoryManager::GetInstance()->Init();
    return HistoryManager::GetInstance();
}

QStringList RowTexts(QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void SelectRows(ServerSelectionTab *tab, const QList<int> &proxyRows)
{
    BorvTable *table = tab->GetTable();
    table->clearSelection();
    for (int row : proxyRows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    emit table->SigSelected();
}

// The box a container asked (a framed window's box belongs to the main dialog's windows).
BorvMsgWidget *AskedBox()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget))
            return box;
    }
    return nullptr;
}

bool OkEnabled(ServerSelectionWidget &widget)
{
    return widget.GetBottomBar()->GetButton(BOTTOM_BTN_OK)->isEnabled();
}
}  // namespace

class tst_ServerSelection : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QProcess *m_responder = nullptr;

    // The search under test goes to the port the responder was given by the system (from its
    // "LISTENING <port>" line): other processes' searches and responders keep to theirs.
    static bool UseResponderPort(const QByteArray &line)
    {
        if (!line.startsWith("LISTENING "))
            return false;
        bool isNumber = false;
        const int port = line.mid(10).trimmed().toInt(&isNumber);
        if (!isNumber || port <= 0)
            return false;
        QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
        settings.setValue(RelaySettings::kLanPortKey, port);
        settings.sync();
        return true;
    }

    bool StartResponder(const QByteArray &answers)
    {
        QFile file(m_dir.filePath(QStringLiteral("answers.json")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(answers);
        file.close();
        m_responder = new QProcess();
        m_responder->start(QStringLiteral(VANTORY_PYTHON),
                           {QStringLiteral(VANTORY_SIM_DIR "/lan_responder.py"), QStringLiteral("--answers"),
                            file.fileName(), QStringLiteral("--port"), QStringLiteral("0")});
        if (!m_responder->waitForStarted(10000))
            return false;
        while (m_responder->waitForReadyRead(20000)) {
            if (m_responder->canReadLine() && UseResponderPort(m_responder->readLine()))
                return true;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           m_dir.filePath(QStringLiteral("s")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("s")));
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(InitKitTestEnv(false));
        QSettings relay(RelaySettings::kOrganisation, RelaySettings::kApplication);
        relay.setValue(RelaySettings::kLanDestinationKey, QStringLiteral("127.0.0.1"));
        relay.sync();
        CrvSearchThread::CreateInstance();
    }

    void cleanupTestCase()
    {
        if (m_responder) {
            m_responder->terminate();
            m_responder->waitForFinished(5000);
            delete m_responder;
        }
        HistoryManager::FreeInstance();
        CrvSearchThread::FreeInstance();
    }

    void init()
    {
        Restart()->DeleteAllHistory();
        CommitThree();
    }

    void historyRows()
    {
        ServerSelectionWidget widget;
        QAbstractItemModel *model = widget.GetHistoryTab()->GetModel();
        QCOMPARE(RowTexts(model, 0), (QStringList{"Office", "--", "Lab"}));
        QCOMPARE(RowTexts(model, 1), (QStringList{"10.0.0.5:5000", "My-NAS", "lab.example.com:5001"}));
        QCOMPARE(RowTexts(model, 2), (QStringList{"admin", "op", "tech"}));
        QCOMPARE(RowTexts(model, 3), (QStringList{"Saved", "Saved", "Unsaved"}));
        QCOMPARE(RowTexts(model, 4), (QStringList{"No", "No", "Yes"}));
        QCOMPARE(widget.GetTabWidget()->currentIndex(), 0);
        QVERIFY(!OkEnabled(widget));
    }

    void selectionHandsOver_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("saved");
        QTest::newRow("direct, password saved") << 0 << "10.0.0.5" << 5000 << "admin"
                                                << "pw-admin" << false << true;
        QTest::newRow("Farlink ID with port 0") << 1 << "My-NAS" << 0 << "op"
                                                << "pw-op" << false << true;
        QTest::newRow("HTTPS, password not saved") << 2 << "lab.example.com" << 5001 << "tech"
                                                   << "" << true << false;
    }
    void selectionHandsOver()
    {
        QFETCH(int, row);
        ServerSelectionWidget widget;
        QSignalSpy selected(&widget, &ServerSelectionWidget::SigCrvSelected);
        QSignalSpy closed(&widget, &ServerSelectionWidget::SigClose);
        SelectRows(widget.GetHistoryTab(), {row});
        QVERIFY(OkEnabled(widget));
        widget.GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(closed.count(), 1);
        const QList<QVariant> args = selected.first();
        QTEST(args.at(0).toString(), "address");
        QTEST(args.at(1).toInt(), "port");
        QTEST(args.at(2).toString(), "user");
        QTEST(args.at(3).toString(), "password");
        QTEST(args.at(4).toBool(), "https");
        QTEST(args.at(5).toBool(), "saved");
    }

    void okNeedsExactlyOneRow()
    {
        ServerSelectionWidget widget;
        SelectRows(widget.GetHistoryTab(), {0, 2});
        QVERIFY(!OkEnabled(widget));
        QSignalSpy selected(&widget, &ServerSelectionWidget::SigCrvSelected);
        widget.SlotCrvSelected();  // a double click elsewhere hands over the first selected row only
        QCOMPARE(selected.count(), 1);
        SelectRows(widget.GetHistoryTab(), {1});
        QVERIFY(OkEnabled(widget));
        widget.GetTabWidget()->setCurrentIndex(1);  // nothing selected on the Search tab
        QVERIFY(!OkEnabled(widget));
    }

    void filterAndHint_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("matches in any column, any case") << "my-nas" << QStringList{"op"};
        QTest::newRow("matches several") << "a" << QStringList{"admin", "op", "tech"};
        QTest::newRow("matches nothing") << "zzz" << QStringList{};
    }
    void filterAndHint()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, shown);
        ServerSelectionWidget widget;
        HistoryTab *tab = widget.GetHistoryTab();
        widget.SlotFilterResult(keyword);
        QCOMPARE(RowTexts(tab->GetProxy(), 2), shown);
        QCOMPARE(tab->GetDeleteAllButton()->isHidden(), true);
        QCOMPARE(tab->GetDeleteFilteredButton()->isHidden(), false);
        QCOMPARE(tab->IsShowingHint(), shown.isEmpty());
        if (shown.isEmpty())
            QCOMPARE(tab->GetHintPanel()->GetText(), StrTable::LoadStr(StrTable::vtry_client_no_crv_found));
        widget.SlotFilterResult(QString());
        QCOMPARE(tab->GetProxy()->rowCount(), 3);
        QVERIFY(!tab->IsShowingHint());
        QCOMPARE(tab->GetDeleteAllButton()->isHidden(), false);
        QCOMPARE(tab->GetDeleteFilteredButton()->isHidden(), true);
    }

    void deletionsKeptAfterRestart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QList<int>>("selectRows");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("selected") << 0 << QString() << QList<int>{0, 2} << QStringList{"op"};
        QTest::newRow("filtered") << 2 << "example" << QList<int>{} << QStringList{"admin", "op"};
        QTest::newRow("all") << 1 << QString() << QList<int>{} << QStringList{};
    }
    void deletionsKeptAfterRestart()
    {
        QFETCH(int, type);
        QFETCH(QString, keyword);
        QFETCH(QList<int>, selectRows);
        QFETCH(QStringList, kept);
        {
            ServerSelectionWidget widget;
            QSignalSpy ask(&widget, &ServerSelectionWidget::SigShowDeleteBox);
            widget.SlotFilterResult(keyword);
            SelectRows(widget.GetHistoryTab(), selectRows);
            widget.GetHistoryTab()->SlotShowConfirmMsgBox(type);
            QCOMPARE(ask.count(), 1);
            // The container runs the named slot of the tab on Yes.
            QObject *target = ask.first().at(1).value<QObject *>();
            const QByteArray slot = ask.first().at(2).toString().toLatin1();
            QCOMPARE(target, static_cast<QObject *>(widget.GetHistoryTab()));
            QVERIFY(slot.startsWith('1'));
            QVERIFY(QMetaObject::invokeMethod(target, slot.mid(1, slot.indexOf('(') - 1).constData()));
        }
        QStringList users;
        for (const Json::Value &entry : Restart()->GetHistory())
            users << QString::fromStdString(JsonIn(entry, "User", ""));
        QCOMPARE(users, kept);
        ServerSelectionWidget widget;
        if (kept.isEmpty()) {
            QVERIFY(widget.GetHistoryTab()->IsShowingHint());
            QCOMPARE(widget.GetHistoryTab()->GetHintPanel()->GetText(),
                     StrTable::LoadStr(StrTable::vtry_client_history_empty));
            QVERIFY(!widget.GetHistoryTab()->GetDeleteMenuButton()->isEnabled());
        }
    }

    void containersAskBeforeDeleting_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("yes");
        QTest::newRow("dialog, Yes") << true << true;
        QTest::newRow("dialog, No") << true << false;
        QTest::newRow("window, Yes") << false << true;
        QTest::newRow("window, No") << false << false;
    }
    void containersAskBeforeDeleting()
    {
        QFETCH(bool, dialog);
        QFETCH(bool, yes);
        QWidget *container = nullptr;
        ServerSelectionWidget *widget = nullptr;
        // A framed window lives on a screen of the main dialog.
        std::unique_ptr<FrameFixture> frame;
        if (dialog) {
            auto *d = new ServerSelectionDialog(nullptr);
            widget = d->GetWidget();
            container = d;
            d->show();
        } else {
            frame.reset(new FrameFixture());
            auto *w = new ServerSelectionWindow();
            widget = w->GetWidget();
            container = w;
            w->Show(nullptr);
        }
        widget->GetHistoryTab()->GetDeleteAllButton()->click();
        BorvMsgWidget *box = nullptr;
        QTRY_VERIFY((box = AskedBox()) != nullptr);
        const QList<BorvBaseButton *> buttons = BoxButtons(box);
        QCOMPARE(buttons.size(), 2);
        buttons.at(yes ? 0 : 1)->click();
        QTRY_COMPARE(HistoryManager::GetInstance()->GetHistory().isEmpty(), yes);
        QCOMPARE(widget->GetHistoryTab()->GetModel()->rowCount(), yes ? 0 : 3);
        delete container;
    }

    void searchTabAgainstLanResponder()
    {
        QVERIFY(StartResponder(R"([
            {"type": 2, "name": "Store Room NVR", "ip": "10.20.30.40", "port": 5001, "identity": "0011AABBCC01",
             "version": "9.2.1-1234", "model": "CRV-4000"},
            {"type": 2, "name": "Gate", "ip": "10.20.30.9", "port": 5000, "identity": "0011AABBCC02",
             "version": "9.1.0-1000", "model": "CRV-200"}])"));
        ServerSelectionWidget widget;
        SearchTab *tab = widget.GetSearchTab();
        // Searching from the start, whichever tab is shown; the status only on the Search tab.
        QVERIFY(tab->IsSearching());
        QVERIFY(!tab->GetSearchButton()->isEnabled());
        QVERIFY(!tab->IsShowingHint());
        BorvStatusWidget *status = widget.GetBottomBar()->GetStatusWidget();
        QVERIFY(status->isHidden());
        widget.GetTabWidget()->setCurrentIndex(1);
        QVERIFY(!status->isHidden());
        QCOMPARE(status->GetTextLabel()->GetCompleteText(),
                 StrTable::LoadStr(StrTable::vtry_common_searching2));

        QTRY_COMPARE_WITH_TIMEOUT(tab->GetModel()->rowCount(), 2, 10000);
        // Sorting the address column orders the addresses numerically.
        tab->GetTable()->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(RowTexts(tab->GetProxy(), 1), (QStringList{"10.20.30.9", "10.20.30.40"}));
        QCOMPARE(RowTexts(tab->GetProxy(), 3), (QStringList{"CRV-200", "CRV-4000"}));

        QSignalSpy selected(&widget, &ServerSelectionWidget::SigCrvSelected);
        SelectRows(tab, {1});
        QVERIFY(OkEnabled(widget));
        widget.GetBottomBar()->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().at(0).toString(), QStringLiteral("10.20.30.40"));
        QCOMPARE(selected.first().at(1).toInt(), 5001);
        QCOMPARE(selected.first().at(2).toString(), QString());
        QCOMPARE(selected.first().at(3).toString(), QString());
        QCOMPARE(selected.first().at(4).toBool(), false);
        QCOMPARE(selected.first().at(5).toBool(), false);

        // The search ends by itself; the button comes back and the status goes.
        QTRY_VERIFY_WITH_TIMEOUT(!tab->IsSearching(), 30000);
        QVERIFY(tab->GetSearchButton()->isEnabled());
        QVERIFY(status->isHidden());
        QCOMPARE(tab->GetModel()->rowCount(), 2);
        widget.SlotFilterResult(QStringLiteral("no such server"));
        QVERIFY(tab->IsShowingHint());
        QCOMPARE(tab->GetHintPanel()->GetText(), StrTable::LoadStr(StrTable::vtry_client_no_crv_found));
    }
};

QTEST_MAIN(tst_ServerSelection)
#include "tst_ServerSelection.moc"
