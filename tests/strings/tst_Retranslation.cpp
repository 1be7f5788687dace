// Retranslation mix-ins: order of the actions, id handling, and which objects a pass reaches.
#include <QApplication>
#include <QWidget>
#include <QtTest>

#include "strings/BorvHasMultiStringIds.h"
#include "strings/BorvHasStringId.h"
#include "strings/BorvRetranslateAllChildren.h"

namespace {

// Every retranslation in these tests appends here, so the list shows both which objects were
// reached and in what order.
QStringList g_calls;

class Leaf : public QWidget, public BorvRetranslatable
{
public:
    Leaf(const QString &name, QWidget *parent) : QWidget(parent), m_name(name) {}
    void RetranslateUi() override { g_calls << m_name; }

private:
    QString m_name;
};

// Differs from SelfFirst only in the order of its two mix-in bases. That order decides whether the
// children or the widget's own text come first, so sorting the base list would change behaviour.
class ChildrenFirst : public QWidget, public BorvRetranslateAllChildren, public BorvHasStringId
{
public:
    explicit ChildrenFirst(int id) : BorvHasStringId(id) {}
    void RetranslateText(int id) override { g_calls << QStringLiteral("self:%1").arg(id); }
};

class SelfFirst : public QWidget, public BorvHasStringId, public BorvRetranslateAllChildren
{
public:
    explicit SelfFirst(int id) : BorvHasStringId(id) {}
    void RetranslateText(int id) override { g_calls << QStringLiteral("self:%1").arg(id); }
};

class Parts : public QWidget, public BorvHasMultiStringIds
{
public:
    explicit Parts(const QList<int> &ids) { m_stringIds = ids; }
    void RetranslateComponent(int index, int id) override
    {
        g_calls << QStringLiteral("%1=%2").arg(index).arg(id);
        if (growOnce) {
            // Cleared before the append: the new entry is visited in the same pass, and with the
            // flag still set each visit would add another one without end.
            growOnce = false;
            m_stringIds.append(99);
        }
    }
    bool growOnce = false;
};

class Plain : public BorvRetranslateAdaptor
{
};

}  // namespace

class TestRetranslation : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each slot and each data row, so no calls carry over.
    void init() { g_calls.clear(); }

    void emptyAdaptorDoesNothing()
    {
        Plain plain;
        plain.RetranslateUi();
        QVERIFY(g_calls.isEmpty());
    }

    void orderFollowsBaseList_data()
    {
        QTest::addColumn<bool>("childrenFirst");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("children, then own text") << true << QStringList{"a", "b", "self:7"};
        QTest::newRow("own text, then children") << false << QStringList{"self:7", "a", "b"};
    }
    void orderFollowsBaseList()
    {
        QFETCH(bool, childrenFirst);
        QFETCH(QStringList, calls);
        // The casts give both branches one common type. The scoped pointer owns the widget, and
        // the widget owns the leaves created below.
        QScopedPointer<QWidget> widget(childrenFirst ? static_cast<QWidget *>(new ChildrenFirst(7))
                                                     : static_cast<QWidget *>(new SelfFirst(7)));
        new Leaf(QStringLiteral("a"), widget.data());
        new Leaf(QStringLiteral("b"), widget.data());
        // QWidget and BorvRetranslatable are unrelated bases of the object, so only a dynamic cast
        // can get from one to the other.
        dynamic_cast<BorvRetranslatable *>(widget.data())->RetranslateUi();
        QCOMPARE(g_calls, calls);
    }

    void negativeIdAndLateId()
    {
        ChildrenFirst widget(-1);
        widget.RetranslateUi();
        QVERIFY(g_calls.isEmpty());
        // Setting an id only stores it. The text is not set until the next RetranslateUi(), as the
        // empty list right after shows.
        widget.SetTextStringId(5);
        QVERIFY(g_calls.isEmpty());
        widget.RetranslateUi();
        QCOMPARE(g_calls, QStringList{"self:5"});
    }

    void multiIds_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("grow");
        QTest::addColumn<QStringList>("calls");
        // A negative id is skipped but keeps its place: with {3, -1, 8} the 8 is still reported as
        // component 2, not 1.
        QTest::newRow("negative skipped") << QList<int>{3, -1, 8} << false << QStringList{"0=3", "2=8"};
        QTest::newRow("empty") << QList<int>{} << false << QStringList{};
        // Handling id 3 appends 99, and the same pass goes on to index 1. The end of the list must
        // thus be checked anew at each step.
        QTest::newRow("grows during pass") << QList<int>{3} << true << QStringList{"0=3", "1=99"};
    }
    void multiIds()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, grow);
        QFETCH(QStringList, calls);
        Parts parts(ids);
        parts.growOnce = grow;
        parts.RetranslateUi();
        QCOMPARE(g_calls, calls);
    }

    void retranslateQObjectsSkipsOthers()
    {
        QWidget holder;
        QObject plain;
        Leaf first(QStringLiteral("first"), &holder);
        Leaf second(QStringLiteral("second"), &holder);
        // Null pointers and objects that are not retranslatable are passed over. The order is that
        // of the list given, not the order in which the children were created.
        BorvRetranslatable::RetranslateQObjects({nullptr, &second, &plain, nullptr, &first});
        QCOMPARE(g_calls, (QStringList{"second", "first"}));
    }

    void passStopsAtPlainWidgets()
    {
        ChildrenFirst top(-1);
        // The container is not retranslatable itself, so the pass does not descend into it and the
        // grandchild keeps its old text.
        auto *container = new QWidget(&top);
        new Leaf(QStringLiteral("grandchild"), container);
        new Leaf(QStringLiteral("child"), &top);
        top.RetranslateUi();
        QCOMPARE(g_calls, QStringList{"child"});
    }

    void childCreatedDuringPassWaitsForNextPass()
    {
        class Spawner : public QWidget, public BorvRetranslatable
        {
        public:
            explicit Spawner(QWidget *parent) : QWidget(parent) {}
            void RetranslateUi() override
            {
                g_calls << QStringLiteral("spawner");
                if (!spawned) {
                    spawned = true;
                    // Adds a sibling while the parent is still going through its children. The
                    // current pass must neither trip over it nor visit it, unlike ids appended
                    // during a pass over several ids.
                    new Leaf(QStringLiteral("late"), parentWidget());
                }
            }
            bool spawned = false;
        };
        ChildrenFirst top(-1);
        new Spawner(&top);
        top.RetranslateUi();
        QCOMPARE(g_calls, QStringList{"spawner"});
        g_calls.clear();
        // The flag keeps the spawner from adding a second leaf, so this pass reaches exactly the
        // two existing children, in order of creation.
        top.RetranslateUi();
        QCOMPARE(g_calls, (QStringList{"spawner", "late"}));
    }
};

// The tests create widgets, which need a full QApplication.
QTEST_MAIN(TestRetranslation)
#include "tst_Retranslation.moc"
