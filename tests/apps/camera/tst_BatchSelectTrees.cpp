// The two selection trees of the batch-edit wizards, the camera tree (CamSelectTable) and the
// cardholder tree (CardholderSelectTable), driven through the same situations: each must answer
// them alike. The fixture is one server with its "all" row and three members whose names all
// hold "door", and a condition ("door") that keeps all three.

#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

#include "apps/camera/batch/CamCameraSelectPage.h"
#include "apps/camera/batch/CamSelectTable.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchEditFilter.h"
#include "apps/door/CardholderTab/Batch/CardholderBatchFilterParams.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectPage.h"
#include "apps/door/CardholderTab/Batch/CardholderSelectTable.h"
#include "apps/door/DoorCardholder.h"
#include "player/camera/CamBatchFilterParams.h"
#include "player/camera/CamProfileData.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"

namespace {

const char *const kMembers[] = {"North door", "South door", "Side door"};

QList<CamProfileData> CameraProfile()
{
    QList<CamProfileData> profile;
    CamProfileData all;
    all.type = CamProfileData::TYPE_ALL_CAMERAS;
    all.objId = 0;
    all.objName = QStringLiteral("All cameras");
    profile.append(all);
    int id = 101;
    for (const char *name : kMembers) {
        CamProfileData camera;
        camera.objId = id++;
        camera.objName = QString::fromLatin1(name);
        profile.append(camera);
    }
    return profile;
}

QList<QMap<int, QVariant>> Cardholders()
{
    QList<QMap<int, QVariant>> holders;
    int id = 11;
    for (const char *name : kMembers) {
        holders.append({{DoorCardholder::ID, id++}, {DoorCardholder::NAME, QString::fromLatin1(name)}});
    }
    return holders;
}

// What the condition bar's count says each time a chip comes into it.
class ChipWatch : public QObject
{
public:
    explicit ChipWatch(BorvConditionBar *bar) : m_bar(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::ChildAdded) {
            counts.append(m_bar->GetSummaryLabel()->text());
        }
        return false;
    }
    QStringList counts;

private:
    BorvConditionBar *m_bar;
};

// A tree with its press on a tick reachable, as a click in edit mode reaches it.
template <typename Table>
class Pressable : public Table
{
public:
    using Table::Table;
    void Press(const QModelIndex &source)
    {
        auto *proxy = static_cast<QSortFilterProxyModel *>(this->model());
        const QModelIndex view = proxy->mapFromSource(source.siblingAtColumn(BorvBatchTable::kApplyColumn));
        QVERIFY(view.isValid());
        this->ToggleCheck(this->model(), view);
    }
};

// One tree of each kind, seen through what they share.
struct Tree
{
    std::unique_ptr<BorvBatchSelectTable> table;
    std::function<void(const QModelIndex &)> press;
    // Sets the condition "door", or clears every condition.
    std::function<void(bool)> condition;
};

template <typename Table>
Tree Wrap(Pressable<Table> *table, std::function<void(bool)> condition)
{
    Tree tree;
    tree.table.reset(table);
    tree.press = [table](const QModelIndex &source) { table->Press(source); };
    tree.condition = std::move(condition);
    return tree;
}

Tree CameraTree()
{
    auto *table = new Pressable<CamSelectTable>(nullptr, CamSelectTable::MODE_EDIT, 999);
    table->SlotAddCamera(CameraProfile());
    return Wrap(table, [table](bool on) {
        CamBatchFilterParams params;
        params.useNameFilter = on;
        params.keyword = on ? QStringLiteral("door") : QString();
        table->UpdateBatchFilterParams(params);
    });
}

Tree CardholderTree()
{
    auto *table = new Pressable<CardholderSelectTable>(nullptr, CardholderSelectTable::MODE_EDIT, 10);
    table->SetDsCardholderData({{0, Cardholders()}});
    return Wrap(table, [table](bool on) {
        CardholderBatchFilterParams params;
        params.blUseKeyword = on;
        params.strKeyword = on ? QStringLiteral("door") : QString();
        table->UpdateBatchFilterParams(params);
    });
}

int TickOf(const QModelIndex &source)
{
    return source.siblingAtColumn(BorvBatchTable::kApplyColumn).data(Qt::CheckStateRole).toInt();
}

}  // namespace

class tst_BatchSelectTrees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv(false));
        GlobalStore::InitGlobalStore();
    }

    void treesAgree_data()
    {
        QTest::addColumn<bool>("cardholders");
        QTest::addColumn<QString>("situation");
        for (const bool cardholders : {false, true}) {
            const char *tree = cardholders ? "cardholder tree" : "camera tree";
            for (const char *situation :
                 {"the header's box ticks every row and closes the all row", "a condition keeps the members up in edit mode",
                  "clearing the condition in preview keeps a part up", "flattened, the all row follows its members"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(tree, situation)))
                    << cardholders << QString::fromLatin1(situation);
            }
        }
    }

    void treesAgree()
    {
        QFETCH(bool, cardholders);
        QFETCH(QString, situation);
        Tree tree = cardholders ? CardholderTree() : CameraTree();
        BorvBatchSelectTable *table = tree.table.get();
        table->resize(400, 300);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table));
        QStandardItemModel *model = table->GetSourceModel();
        const QModelIndex server = model->index(0, 0);
        const auto allRow = [model, server] { return model->index(0, 0, server); };
        const auto members = [model, server, table] {
            // Under the all row, or up at the server while flattened.
            const QModelIndex parent = table->IsFlattened() ? server : model->index(0, 0, server);
            QList<QModelIndex> rows;
            for (int row = table->IsFlattened() ? 1 : 0; row < model->rowCount(parent); ++row) {
                rows.append(model->index(row, 0, parent));
            }
            return rows;
        };
        const auto shown = [table](const QModelIndex &source) {
            return static_cast<QSortFilterProxyModel *>(table->model())->mapFromSource(source);
        };
        QCOMPARE(members().size(), 3);
        if (situation.startsWith(QLatin1String("the header's box"))) {
            table->GetHeaderView()->ToggleCheckAll(BorvBatchTable::kApplyColumn);
            for (const QModelIndex &member : members()) {
                QCOMPARE(TickOf(member), int(Qt::Checked));
            }
            QCOMPARE(TickOf(allRow()), int(Qt::Checked));
            QVERIFY(!table->isExpanded(shown(allRow())));
        } else if (situation.startsWith(QLatin1String("a condition"))) {
            tree.condition(true);
            QVERIFY(table->IsFlattened());
            table->SwitchMode(BorvGroupTable::MODE_PREVIEW);
            table->SwitchMode(BorvGroupTable::MODE_EDIT);
            // The all row stays hidden while the condition is in use: the members stand alone.
            QVERIFY(table->IsFlattened());
            QVERIFY(!shown(allRow()).isValid());
            tree.condition(false);
            QVERIFY(!table->IsFlattened());
        } else if (situation.startsWith(QLatin1String("clearing"))) {
            tree.press(members().first());
            table->SwitchMode(BorvGroupTable::MODE_PREVIEW);
            QVERIFY(table->IsFlattened());
            tree.condition(true);
            tree.condition(false);
            // Still the ticked member alone, up at the server, as preview shows it without a condition.
            QVERIFY(table->IsFlattened());
            QCOMPARE(table->model()->rowCount(shown(server)), 1);
            table->SwitchMode(BorvGroupTable::MODE_EDIT);
            QVERIFY(!table->IsFlattened());
        } else {
            tree.condition(true);
            QVERIFY(table->IsFlattened());
            for (const QModelIndex &member : members()) {
                tree.press(member);
            }
            QCOMPARE(TickOf(allRow()), int(Qt::Checked));
            tree.press(members().first());
            QCOMPARE(TickOf(allRow()), int(Qt::Unchecked));
            tree.press(members().first());
            tree.condition(false);
            // Back under a ticked, closed all row.
            QVERIFY(!table->IsFlattened());
            QCOMPARE(TickOf(allRow()), int(Qt::Checked));
            QVERIFY(!table->isExpanded(shown(allRow())));
        }
    }

    // The selection pages' condition bars: the chips of a new condition are fitted beside the
    // count as it then reads (the count is written first), as every condition bar of the client.
    void chipsFittedBesideTheCount_data()
    {
        QTest::addColumn<bool>("cardholders");
        QTest::newRow("camera page") << false;
        QTest::newRow("cardholder page") << true;
    }

    void chipsFittedBesideTheCount()
    {
        QFETCH(bool, cardholders);
        std::unique_ptr<BorvBatchPage> page;
        std::function<void()> filter;
        if (cardholders) {
            auto *holders = new CardholderSelectPage({{DoorCardholder::ID, 10}});
            page.reset(holders);
            holders->GetTable()->SetDsCardholderData({{0, Cardholders()}});
            filter = [holders] {
                CardholderBatchFilterParams params;
                params.blUseKeyword = true;
                params.strKeyword = QStringLiteral("door");
                // The chips follow the filter's own conditions, as its OK leaves them.
                holders->GetFilter()->SetFilterParams(params);
                holders->SlotFilterUpdateParams(params);
            };
        } else {
            auto *cameras = new CamCameraSelectPage(999);
            page.reset(cameras);
            cameras->GetTable()->SlotAddCamera(CameraProfile());
            filter = [cameras] {
                CamBatchFilterParams params;
                params.useNameFilter = true;
                params.keyword = QStringLiteral("door");
                cameras->SlotFilterUpdateParams(params);
            };
        }
        page->resize(700, 400);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        BorvConditionBar *bar = page->GetConditionBar();
        ChipWatch watch(bar);
        filter();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->GetResultNumber(), 3);
        QVERIFY(!watch.counts.isEmpty());
        for (const QString &count : watch.counts) {
            QCOMPARE(count, bar->GetSummaryLabel()->text());
        }
    }
};

QTEST_MAIN(tst_BatchSelectTrees)
#include "tst_BatchSelectTrees.moc"
