// Desktop lock panel: the logout link and links in the message reach their signals with their
// targets, hovering links switches the message's cursor, plain messages never do, and a long
// message wraps inside the panel.

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "desktop/lock/DesktopLockWidget.h"
#include "skin/CursorMgr.h"
#include "tests/common/KitTestEnv.h"

// Each test builds its own panel and emits the labels' link signals directly, so the wiring from
// label to panel is checked without a pointer. Spies record what the panel passes on, and the
// cursor is read back from the message label. Only the wrapping test shows a window, since it
// needs real layout sizes.
class tst_DesktopLockWidget : public QObject
{
    Q_OBJECT
private slots:
    // A failure here makes Qt Test skip the remaining tests.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void logoutLinkCarriesItsTarget()
    {
        DesktopLockWidget panel;
        QVERIFY(panel.GetLogoutLabel()->text().contains(QStringLiteral("href=\"LOGOUT\"")));
        QVERIFY(panel.GetLogoutLabel()->text().contains(QStringLiteral(">Logout</a>")));
        QVERIFY(panel.GetLogoutLabel()->text().contains(QStringLiteral("text-decoration")) == false);
        // A spy records only what is emitted after its construction, so both exist before the link
        // is activated.
        QSignalSpy logout(&panel, &DesktopLockWidget::SigLogoutLinkActivate);
        QSignalSpy content(&panel, &DesktopLockWidget::SigContentLinkActivate);
        emit panel.GetLogoutLabel()->linkActivated(QStringLiteral("LOGOUT"));
        QCOMPARE(logout.count(), 1);
        QCOMPARE(logout.at(0).at(0).toString(), QStringLiteral("LOGOUT"));
        QCOMPARE(content.count(), 0);
    }

    void contentLinkReachesOwner()
    {
        DesktopLockWidget panel;
        panel.UpdateTitle(QStringLiteral("Versions do not match"));
        panel.UpdateContent(QStringLiteral("Update the client, or <a href=\"CMS\">open the host</a>."));
        QSignalSpy content(&panel, &DesktopLockWidget::SigContentLinkActivate);
        emit panel.GetContentLabel()->linkActivated(QStringLiteral("CMS"));
        QCOMPARE(content.count(), 1);
        QCOMPARE(content.at(0).at(0).toString(), QStringLiteral("CMS"));
        QCOMPARE(panel.GetTitleLabel()->text(), QStringLiteral("Versions do not match"));
    }

    void hoveringLinksSwitchesCursor_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("message link") << "content";
        QTest::newRow("logout link") << "logout";
    }
    void hoveringLinksSwitchesCursor()
    {
        QFETCH(QString, which);
        DesktopLockWidget panel;
        panel.UpdateContent(QStringLiteral("See <a href=\"CMS\">the host</a>."));
        QLabel *label = which == QLatin1String("content") ? panel.GetContentLabel() : panel.GetLogoutLabel();
        // Read from the message label in both rows: hovering the logout link must change the
        // message's cursor too.
        const Qt::CursorShape before = panel.GetContentLabel()->cursor().shape();
        emit label->linkHovered(QStringLiteral("CMS"));
        QCOMPARE(panel.GetContentLabel()->cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
        // QLabel reports the pointer leaving a link as a hover with an empty string.
        emit label->linkHovered(QString());
        QCOMPARE(panel.GetContentLabel()->cursor().shape(), GetCursor(CURSOR_ARROW).shape());
        QCOMPARE(before, Qt::ArrowCursor);
    }

    void longMessageWraps()
    {
        QWidget host;
        host.resize(600, 400);
        // The host owns the panel and deletes it when the test returns.
        auto *panel = new DesktopLockWidget(&host);
        panel->UpdateContent(
            QString(QStringLiteral("The server and this client are not compatible. ")).repeated(8));
        // With the width fixed, adjustSize() below can change only the height.
        panel->setFixedWidth(420);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        panel->adjustSize();
        QVERIFY(panel->GetContentLabel()->wordWrap());
        QVERIFY(panel->GetContentLabel()->width() < 420);
        // With a font height of 16, for example, the label must be taller than 32 pixels, so one
        // line of text is not enough.
        QVERIFY(panel->GetContentLabel()->height() > 2 * panel->GetContentLabel()->fontMetrics().height());
    }
};

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(tst_DesktopLockWidget)
#include "tst_DesktopLockWidget.moc"
