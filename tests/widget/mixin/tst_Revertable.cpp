// Behaviour interfaces: the revertable group's walks over its members, the ready-made
// implementers, the validate-lockable and the floatable's repositioning.

#include <QtTest>

#include "tests/common/KitTestEnv.h"
#include "widget/mixin/BorvFloatable.h"
#include "widget/mixin/BorvNoDirty.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/mixin/BorvValidateLockable.h"

namespace {

// A member that records every call.
class Recorder : public BorvRevertable
{
public:
    // All recorders of a test write to one log, so it shows the order of calls across members. The
    // log is not owned and must outlive them.
    explicit Recorder(QStringList *log, QString name, bool dirty = false)
        : m_log(log), m_name(name), m_dirty(dirty)
    {
    }
    void Reset() override { m_log->append(m_name + ":Reset"); }
    void Revert() override { m_log->append(m_name + ":Revert"); }
    bool IsDirty() override
    {
        m_log->append(m_name + ":IsDirty");
        return m_dirty;
    }
    bool IsDefault() override
    {
        // False on purpose: a group that asked its members could not then answer true, which
        // groupDefaultDoesNotAskMembers relies on.
        m_log->append(m_name + ":IsDefault");
        return false;
    }
    void CommitChange() override { m_log->append(m_name + ":CommitChange"); }

private:
    QStringList *m_log;
    QString m_name;
    bool m_dirty;
};

// A member that appends another member to the group when it is reset.
class Appender : public BorvRevertable
{
public:
    Appender(BorvRevertableGroup *group, BorvRevertable *late) : m_group(group), m_late(late) {}
    void Reset() override
    {
        // The pointer is cleared after the first use, so a second Reset does not append the member
        // again.
        if (m_late) {
            m_group->AddRevertable(m_late);
            m_late = nullptr;
        }
    }
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

private:
    BorvRevertableGroup *m_group;
    BorvRevertable *m_late;
};

// Only the verdict is supplied here; IsLocked comes from the base class and has to be worked out
// from it.
class Validated : public BorvValidateLockable
{
public:
    bool valid = true;
    bool Validate() override { return valid; }
};

// Counts the calls instead of moving anything, so a test can tell exactly how many parent events
// got through.
class Follower : public BorvFloatable
{
public:
    using BorvFloatable::BorvFloatable;
    int repositions = 0;
    void Reposition() override { ++repositions; }
};

}  // namespace

class TestRevertable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void emptyGroupIsCleanAndDefault()
    {
        BorvRevertableGroup group;
        QVERIFY(!group.IsDirty());
        QVERIFY(group.IsDefault());
        // The walks must also cope with no members at all.
        group.Reset();
        group.Revert();
        group.CommitChange();
        QVERIFY(!group.IsDirty());
    }

    void groupVisitsMembersInOrder_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("Reset") << "Reset";
        QTest::newRow("Revert") << "Revert";
        QTest::newRow("CommitChange") << "CommitChange";
        QTest::newRow("IsDirty") << "IsDirty";
    }
    void groupVisitsMembersInOrder()
    {
        QFETCH(QString, operation);
        QStringList log;
        Recorder a(&log, "a");
        Recorder b(&log, "b");
        BorvRevertableGroup group;
        group.AddRevertable(&a);
        group.AddRevertable(&b);
        group.AddRevertable(&a);  // twice: visited twice
        // The operation's name is also the suffix the recorders log, so one expected list serves
        // every row: "Reset" gives a:Reset, b:Reset, a:Reset.
        if (operation == "Reset") {
            group.Reset();
        } else if (operation == "Revert") {
            group.Revert();
        } else if (operation == "CommitChange") {
            group.CommitChange();
        } else {
            group.IsDirty();
        }
        QCOMPARE(log, (QStringList{"a:" + operation, "b:" + operation, "a:" + operation}));
    }

    void removeTakesEveryOccurrence()
    {
        QStringList log;
        // Being dirty, a would show up twice over if one of its two entries were left behind: in
        // the group's answer and in the log.
        Recorder a(&log, "a", true);
        Recorder b(&log, "b");
        BorvRevertableGroup group;
        group.AddRevertable(&a);
        group.AddRevertable(&b);
        group.AddRevertable(&a);
        group.RemoveRevertable(&a);
        QVERIFY(!group.IsDirty());
        QCOMPARE(log, QStringList{"b:IsDirty"});
        group.ClearRevertable();
        // Emptied after the group is cleared, so anything found in the log below could only come
        // from the Reset.
        log.clear();
        group.Reset();
        QVERIFY(log.isEmpty());
    }

    void dirtyAsksEveryMemberEvenAfterTrue()
    {
        QStringList log;
        Recorder a(&log, "a", true);
        Recorder b(&log, "b", true);
        // The last member is clean, so a group that merely returned its last answer would give
        // false. The first one already settles the result, and the log proves that b and c are
        // asked all the same.
        Recorder c(&log, "c", false);
        BorvRevertableGroup group;
        group.AddRevertable(&a);
        group.AddRevertable(&b);
        group.AddRevertable(&c);
        QVERIFY(group.IsDirty());
        QCOMPARE(log, (QStringList{"a:IsDirty", "b:IsDirty", "c:IsDirty"}));
    }

    void groupDefaultDoesNotAskMembers()
    {
        QStringList log;
        Recorder a(&log, "a");
        BorvRevertableGroup group;
        group.AddRevertable(&a);
        // The member would say false, yet the group says true and the log stays empty.
        QVERIFY(group.IsDefault());
        QVERIFY(log.isEmpty());
    }

    void memberAppendedDuringWalkIsVisited()
    {
        QStringList log;
        Recorder late(&log, "late");
        BorvRevertableGroup group;
        // The appender logs nothing itself, so the one expected line can only come from the late
        // member. The list grows in the middle of the walk: a loop that fixed its end beforehand
        // would miss the new member, and an iterator kept across the append could become invalid.
        Appender appender(&group, &late);
        group.AddRevertable(&appender);
        group.Reset();
        QCOMPARE(log, QStringList{"late:Reset"});
    }

    void noDirtyNeverHoldsChanges()
    {
        BorvNoDirty none;
        none.Reset();
        none.Revert();
        none.CommitChange();
        QVERIFY(!none.IsDirty());
        QVERIFY(none.IsDefault());
    }

    void validateLockableIsLockedWhenInvalid_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << true;
        QTest::newRow("invalid") << false;
    }
    void validateLockableIsLockedWhenInvalid()
    {
        QFETCH(bool, valid);
        Validated page;
        page.valid = valid;
        // Asked through the base interface, as a caller that knows nothing of validation would do.
        BorvLockable *lockable = &page;
        QCOMPARE(lockable->IsLocked(), !valid);
    }

    void floatableFollowsItsParentNotItself()
    {
        QWidget parent;
        parent.resize(300, 200);
        // Created on the heap because the parent widget deletes its children.
        auto *floater = new Follower(&parent);
        parent.show();
        // Showing may cause more than one reposition, so the count reached here is the baseline
        // and only the differences after it are exact.
        const int afterShow = floater->repositions;
        QVERIFY(afterShow >= 1);
        parent.resize(320, 220);
        QCOMPARE(floater->repositions, afterShow + 1);
        // A move of the parent counts just as a resize does, one reposition for each.
        parent.move(parent.pos() + QPoint(10, 10));
        QCOMPARE(floater->repositions, afterShow + 2);
        // The floater's own resize must not count; otherwise a Reposition that changes its own
        // size could call itself again.
        floater->resize(40, 20);
        QCOMPARE(floater->repositions, afterShow + 2);
    }
};

QTEST_MAIN(TestRevertable)
#include "tst_Revertable.moc"
