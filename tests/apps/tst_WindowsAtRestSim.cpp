// App windows at rest against the simulator: once a window's first load has answered and
// nothing is waited for, no animation or poll of the window ticks (a 100 ms check, a spinner's
// movie): for 2 s the window's objects receive no timer event and its movies show no new frame.
// A window that ticks at rest wakes the client many times a second for nothing.

#include <QHash>
#include <QMovie>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include <memory>
#include <vector>

#include "AppOpeningSimSuite.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

constexpr int kRestMs = 2000;

// Counts the timer events that reach root or an object under it and the frames of the movies
// under it (a movie's own timer has no parent), by the receiver's class and its parent's.
class TickCounter : public QObject
{
public:
    explicit TickCounter(QObject *root) : m_root(root)
    {
        qApp->installEventFilter(this);
        for (QMovie *movie : root->findChildren<QMovie *>()) {
            const QString name = QStringLiteral("movie %1 of %2")
                                     .arg(movie->fileName(),
                                          movie->parent() ? QLatin1String(movie->parent()->metaObject()->className())
                                                          : QStringLiteral("none"));
            m_spies.emplace_back(new QSignalSpy(movie, &QMovie::frameChanged));
            m_spyNames.append(name);
        }
    }
    ~TickCounter() override { qApp->removeEventFilter(this); }

    int Count() const
    {
        int total = 0;
        for (int n : m_counts)
            total += n;
        for (const auto &spy : m_spies)
            total += spy->count();
        return total;
    }
    QString Who() const
    {
        QStringList who;
        for (auto it = m_counts.constBegin(); it != m_counts.constEnd(); ++it)
            who << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        for (size_t i = 0; i < m_spies.size(); ++i) {
            if (m_spies[i]->count() > 0)
                who << QStringLiteral("%1 x%2").arg(m_spyNames.at(int(i))).arg(m_spies[i]->count());
        }
        return who.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || !m_root)
            return false;
        for (QObject *up = watched; up; up = up->parent()) {
            if (up == m_root) {
                const QObject *parent = watched->parent();
                ++m_counts[QStringLiteral("%1 in %2").arg(
                    QLatin1String(watched->metaObject()->className()),
                    parent ? QLatin1String(parent->metaObject()->className()) : QStringLiteral("none"))];
                break;
            }
        }
        return false;
    }

private:
    QPointer<QObject> m_root;
    QHash<QString, int> m_counts;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    QStringList m_spyNames;
};

}  // namespace

class tst_WindowsAtRestSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppOpeningSimSuite::Start(m_sim, m_home, &m_dialog, QSize(1400, 900)); }
    void cleanupTestCase()
    {
        QVERIFY2(AppOpeningSimSuite::Stop(m_sim, &m_dialog), "requests still in flight at the end of the test");
    }

    void noTickAtRest_data()
    {
        QTest::addColumn<int>("appType");
        // A test control that leaves the server with nothing in progress, and its body.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("smart search") << int(APP_SMART_SEARCH) << QString() << QByteArray();
        // The devices generated are settled: no row waits for a configuration to end.
        QTest::newRow("decoder devices, none configuring")
            << int(APP_LMX) << QStringLiteral("/__sim/lumenbox") << QByteArray(R"({"generate": 20})");
    }
    void noTickAtRest()
    {
        QFETCH(int, appType);
        QFETCH(QString, control);
        QFETCH(QByteArray, body);
        if (!control.isEmpty()) {
            Json::Value request;
            QCOMPARE(VTRYJson::Parse(body.toStdString(), request), 0);
            m_sim.Control("POST", control, request);
        }
        QPointer<BorvBaseWindow> app(AppOpeningSimSuite::CreateApp(m_dialog, appType));
        QVERIFY(app);
        auto *appWindow = qobject_cast<BorvAppWindow *>(app.data());
        QVERIFY(appWindow);
        app->resize(1200, 760);
        // Shown and activated as the main menu shows it.
        WindowMgr::GetInstance()->ShowApp(appWindow);
        QVERIFY(WebApiIdle::Wait());
        // What the first answers started (a seek and its first frame) comes to rest.
        QTest::qWait(300);
        QVERIFY(WebApiIdle::Wait());
        TickCounter ticks(app.data());
        QTest::qWait(kRestMs);
        const int count = ticks.Count();
        const QString who = ticks.Who();
        QVERIFY(AppOpeningSimSuite::CloseApp(app));
        QVERIFY2(count == 0, qPrintable(QStringLiteral("%1 ticks at rest: %2").arg(count).arg(who)));
    }

private:
    SimServer m_sim;
    QTemporaryDir m_home;
    FakeMainDialog *m_dialog = nullptr;
};

QTEST_MAIN(tst_WindowsAtRestSim)
#include "tst_WindowsAtRestSim.moc"
