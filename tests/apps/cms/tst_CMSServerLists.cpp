// The two central-management server lists, the recording servers' and the failover servers', side
// by side without a server: every situation both meet is run through both, and both answer it
// alike. A failed load says so in the list area, lifts the mask and keeps the reload cycle going
// until a load succeeds; the view menu sorts; a question holds the timed reload and asks with the
// question icon; a refused list call shows nothing and keeps the rows busy; a double click edits;
// a selection made without the mouse recomputes the buttons.
#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <json/json.h>

#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSEditWin.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSServerListBase.h"
#include "apps/cms/CMSServerWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvIconType.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// Two enabled, online servers: "Bravo" (id 1) first in the reply, "alpha" (id 2) second.
const char kReply[] = R"({"total": 2, "slavecrv": [
  {"id": 1, "name": "Bravo", "ip": "10.0.0.1", "crv_model": "CRV-920", "status": 0, "enable": true},
  {"id": 2, "name": "alpha", "ip": "10.0.0.2", "crv_model": "CRV-920", "status": 0, "enable": true}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A list of either kind, shown (the sort and refresh reload only a list on screen), with its
// timed reloads left to the test.
std::unique_ptr<CMSServerListBase> MakeList(const QString &kind)
{
    std::unique_ptr<CMSServerListBase> list;
    if (kind == QLatin1String("recording")) {
        list.reset(new CMSServerWidget(nullptr));
    } else {
        list.reset(new CMSFailoverServerWidget(nullptr));
    }
    list->resize(900, 600);
    list->show();
    return list;
}

// Shows the fixture's servers, all of them listed.
bool Load(CMSServerListBase *list)
{
    list->ApplyLoadReply(true, Parse(kReply));
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    return QTest::qWaitFor([list] { return list->GetProxyModel()->rowCount() == 2; }, 2000);
}

QStringList ShownNames(CMSServerListBase *list)
{
    QStringList names;
    for (int row = 0; row < list->GetProxyModel()->rowCount(); ++row) {
        names.append(list->GetProxyModel()->index(row, 0).data(CMS_ROLE_NAME).toString());
    }
    return names;
}

void Select(CMSServerListBase *list, int id)
{
    QAbstractItemModel *model = list->GetListView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(CMS_ROLE_ID).toInt() == id) {
            list->GetListView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        }
    }
}

QList<BorvMsgWidget *> OpenBoxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            boxes.append(box);
        }
    }
    return boxes;
}

void CloseWindows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget) || qobject_cast<CMSEditWin *>(widget)) {
            widget->close();
        }
    }
    for (BorvMsgWidget *box : OpenBoxes()) {
        box->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class tst_CMSServerLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { CloseWindows(); }

    void failedLoad_data();
    void failedLoad();
    void hintShowsItsWords_data();
    void hintShowsItsWords();
    void sortMenu_data();
    void sortMenu();
    void questionHoldsReload_data();
    void questionHoldsReload();
    void refusedCallKeepsMarks_data();
    void refusedCallKeepsMarks();
    void doubleClickEdits_data();
    void doubleClickEdits();
    void selectionWithoutMouse_data();
    void selectionWithoutMouse();
};

void tst_CMSServerLists::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    // An administrator: the actions show, a double click edits.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
}

namespace {

void BothLists()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("recording servers") << QStringLiteral("recording");
    QTest::newRow("failover servers") << QStringLiteral("failover");
}

}  // namespace

void tst_CMSServerLists::failedLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shownBefore");
    QTest::newRow("recording servers, first load") << QStringLiteral("recording") << false;
    QTest::newRow("recording servers, after a load") << QStringLiteral("recording") << true;
    QTest::newRow("failover servers, first load") << QStringLiteral("failover") << false;
    QTest::newRow("failover servers, after a load") << QStringLiteral("failover") << true;
}

void tst_CMSServerLists::failedLoad()
{
    QFETCH(QString, kind);
    QFETCH(bool, shownBefore);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    if (shownBefore) {
        QVERIFY(Load(list.get()));
        QCOMPARE(list->GetShownPage(), QStringLiteral("list"));
    }
    QSignalSpy unmask(list.get(), &CMSServerListBase::SigUnmaskAll);
    list->ApplyLoadReply(false, Parse(R"({"code": 117})"));
    // Said in words in the list area, the window uncovered, the next load due in 10 s.
    QCOMPARE(list->GetShownPage(), QStringLiteral("failed"));
    QVERIFY(list->IsLoadFailed());
    QCOMPARE(list->GetFailedHintText(), StrTable::LoadStr(StrTable::cms_load_failed));
    QVERIFY(!unmask.isEmpty());
    QVERIFY(list->GetReloadTimer()->isActive());
    QCOMPARE(list->GetReloadTimer()->interval(), CMSServerListBase::kReloadMs);
    // The next load that succeeds shows the list again.
    QVERIFY(Load(list.get()));
    QCOMPARE(list->GetShownPage(), QStringLiteral("list"));
    QVERIFY(!list->IsLoadFailed());
}

void tst_CMSServerLists::hintShowsItsWords_data()
{
    QTest::addColumn<QString>("kind");
    // The replies in turn ("" a failed load) and the words the hint each leaves shown holds.
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("words");
    const QString none = QStringLiteral(R"({"total": 0, "slavecrv": []})");
    const QString failed = StrTable::LoadStr(StrTable::cms_load_failed);
    // The administrator's invitation links to adding a server.
    const QString invitation = QStringLiteral("#ADD");
    for (const QString &kind : {QStringLiteral("recording"), QStringLiteral("failover")}) {
        const QString list = kind + QStringLiteral(" servers");
        QTest::newRow(qPrintable(list + QStringLiteral(", failed load")))
            << kind << QStringList{QString()} << QStringList{QStringLiteral("failed")} << QStringList{failed};
        QTest::newRow(qPrintable(list + QStringLiteral(", none")))
            << kind << QStringList{none} << QStringList{QStringLiteral("empty")} << QStringList{invitation};
        QTest::newRow(qPrintable(list + QStringLiteral(", failed, then none, then failed")))
            << kind << QStringList{QString(), none, QString()}
            << QStringList{QStringLiteral("failed"), QStringLiteral("empty"), QStringLiteral("failed")}
            << QStringList{failed, invitation, failed};
    }
}

// The hint in the list area holds its words, laid out, from the moment it first shows.
void tst_CMSServerLists::hintShowsItsWords()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, words);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QCOMPARE(list->GetShownHintText(), QString());
    for (int i = 0; i < replies.size(); ++i) {
        const bool failed = replies.at(i).isEmpty();
        list->ApplyLoadReply(!failed, Parse(failed ? R"({"code": 117})" : qPrintable(replies.at(i))));
        QCoreApplication::processEvents();
        QCOMPARE(list->GetShownPage(), pages.at(i));
        QVERIFY2(list->GetShownHintText().contains(words.at(i)), qPrintable(list->GetShownHintText()));
        QList<BorvHintPanel *> shown;
        for (BorvHintPanel *hint : list->findChildren<BorvHintPanel *>()) {
            if (hint->isVisible() && hint->GetText() == list->GetShownHintText()) {
                shown.append(hint);
            }
        }
        QCOMPARE(shown.size(), 1);
        const QLabel *label = shown.first()->GetTextLabel();
        QVERIFY(label->isVisible());
        QVERIFY(label->minimumWidth() > 0);
        QVERIFY2(label->width() >= label->minimumWidth() && label->height() >= label->sizeHint().height(),
                 qPrintable(QStringLiteral("%1x%2, its words %3x%4")
                                .arg(label->width())
                                .arg(label->height())
                                .arg(label->minimumWidth())
                                .arg(label->sizeHint().height())));
    }
}

void tst_CMSServerLists::sortMenu_data()
{
    BothLists();
}

void tst_CMSServerLists::sortMenu()
{
    QFETCH(QString, kind);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    QVERIFY(Load(list.get()));
    QCOMPARE(ShownNames(list.get()), (QStringList{QStringLiteral("Bravo"), QStringLiteral("alpha")}));
    // "Sort by" "Name", ascending: names case-folded.
    QVERIFY(list->GetMenuEntry(QStringLiteral("name")));
    list->GetMenuEntry(QStringLiteral("name"))->click();
    QTRY_COMPARE(ShownNames(list.get()), (QStringList{QStringLiteral("alpha"), QStringLiteral("Bravo")}));
    QVERIFY(list->GetMenuEntry(QStringLiteral("name"))->isChecked());
    list->GetMenuEntry(QStringLiteral("desc"))->click();
    QTRY_COMPARE(ShownNames(list.get()), (QStringList{QStringLiteral("Bravo"), QStringLiteral("alpha")}));
    QCOMPARE(list->GetSortInfo().GetString(), QStringLiteral("name,desc"));
}

void tst_CMSServerLists::questionHoldsReload_data()
{
    BothLists();
}

void tst_CMSServerLists::questionHoldsReload()
{
    QFETCH(QString, kind);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    QVERIFY(Load(list.get()));
    Select(list.get(), 2);
    list->SlotDelete();
    // "Are you sure you want to delete the selected server(s)?", with the question icon.
    QTRY_VERIFY(!OpenBoxes().isEmpty());
    BorvMsgWidget *box = OpenBoxes().first();
    QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::cms_delete_server_confirm)));
    QCOMPARE(box->GetIconType(), ICON_TYPE_QUESTION);
    QVERIFY(list->IsReloadHeld());
    // The timed reload waits while the question is open: nothing is loaded, so the timer is not
    // stopped by a load going out.
    list->GetReloadTimer()->start(CMSServerListBase::kReloadMs);
    QMetaObject::invokeMethod(list->GetReloadTimer(), "timeout");
    QVERIFY(list->GetReloadTimer()->isActive());
    // Answered No: the reload that was due goes out (and stops the timer until it is answered).
    box->GetButton(MSG_BTN_NO)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!list->IsReloadHeld());
    QVERIFY(!list->GetReloadTimer()->isActive());
}

void tst_CMSServerLists::refusedCallKeepsMarks_data()
{
    BothLists();
}

void tst_CMSServerLists::refusedCallKeepsMarks()
{
    QFETCH(QString, kind);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    QVERIFY(Load(list.get()));
    Select(list.get(), 1);
    list->SlotEnable();
    QVERIFY(list->GetItem(1)->data(CMS_ROLE_STATUS_FLAGS).toInt() & CMS_FLAG_ENABLING);
    QSignalSpy back(list.get(), &CMSServerListBase::SigWebapiBack);
    list->CmsWebApiCallback(false, Parse(R"({"code": 400})"), Json::Value(), {});
    QCoreApplication::processEvents();
    // Logged only: no message, the row busy until a load shows the outcome.
    QCOMPARE(back.size(), 1);
    QVERIFY(OpenBoxes().isEmpty());
    QVERIFY(list->GetItem(1)->data(CMS_ROLE_STATUS_FLAGS).toInt() & CMS_FLAG_ENABLING);
}

void tst_CMSServerLists::doubleClickEdits_data()
{
    BothLists();
}

void tst_CMSServerLists::doubleClickEdits()
{
    QFETCH(QString, kind);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    QVERIFY(Load(list.get()));
    Select(list.get(), 2);
    const bool recording = kind == QLatin1String("recording");
    std::unique_ptr<QSignalSpy> edits;
    if (recording) {
        edits.reset(new QSignalSpy(static_cast<CMSServerWidget *>(list.get()), &CMSServerWidget::SigEditServer));
    }
    const QModelIndex index = list->GetListView()->selectionModel()->selectedIndexes().value(0);
    QVERIFY(index.isValid());
    emit list->GetListView()->doubleClicked(index);
    // The recording servers' window opens the edit window; the failover servers' list its own.
    bool edited = false;
    if (recording) {
        edited = edits->size() == 1 && edits->first().first().toInt() == 2;
    } else {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            edited = edited || qobject_cast<CMSEditWin *>(widget);
        }
    }
    QVERIFY(edited);
}

void tst_CMSServerLists::selectionWithoutMouse_data()
{
    BothLists();
}

void tst_CMSServerLists::selectionWithoutMouse()
{
    QFETCH(QString, kind);
    std::unique_ptr<CMSServerListBase> list = MakeList(kind);
    QVERIFY(Load(list.get()));
    list->GetListView()->clearSelection();
    QVERIFY(!list->GetActionButton(QStringLiteral("delete"))->isEnabled());
    // A selection by the keyboard (or a rebuild) goes through the selection model alone.
    Select(list.get(), 1);
    QVERIFY(list->GetActionButton(QStringLiteral("delete"))->isEnabled());
    QVERIFY(list->GetActionButton(QStringLiteral("edit"))->isEnabled());
}

QTEST_MAIN(tst_CMSServerLists)
#include "tst_CMSServerLists.moc"
