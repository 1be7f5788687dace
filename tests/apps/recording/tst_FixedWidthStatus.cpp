// Fixed-width editors leave their status line little room beside the bottom bar's buttons: a
// refusal, the general one or a server's own words, is read whole (on more lines), never cut,
// inside the window and clear of every button.

#include <QAbstractButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "apps/notification/NotifySettingsWarnPercent.h"
#include "apps/recording/BorvLabelEditWindow.h"
#include "apps/smartsearch/SmartSearchAdvSettingsWin.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWindow.h"

namespace {

using MakeWindow = std::function<BorvWindow *()>;

}  // namespace

// Each data row pairs a factory with a status text. The test builds the window, sends the text
// through its bottom bar, lets the layout settle and then measures the text label against the
// window and the buttons. The factory type is declared as a metatype so that it can travel through
// a test data column, and the macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(MakeWindow)

class tst_FixedWidthStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 0);
        m_main->show();
    }
    void cleanupTestCase() { delete m_main; }

    void refusalReadWhole_data()
    {
        QTest::addColumn<MakeWindow>("make");
        QTest::addColumn<QString>("text");
        // Factories rather than windows: each row builds a fresh window inside the test function,
        // so no row sees the status or size another left behind.
        const QList<QPair<QString, MakeWindow>> windows = {
            {QStringLiteral("label editor"),
             [] {
                 RecLabel label(2, 1);
                 label.text = QStringLiteral("Loading bay");
                 return new BorvLabelEditWindow(nullptr, label, {label});
             }},
            {QStringLiteral("notification percentage"),
             [] { return new NotifySettingsWarnPercent(QStringLiteral("RaidVolumeFull"), 20); }},
            {QStringLiteral("smart search settings"), [] { return new SmartSearchAdvSettingsWin(SSAdvSettings()); }},
        };
        const QList<QPair<QString, QString>> texts = {
            {QStringLiteral("the general refusal"), StrTable::LoadStr(StrTable::vtry_common_forminvalid)},
            {QStringLiteral("a server's reason"),
             QStringLiteral("The server refused the change: the name is already held by another record of "
                            "this server.")},
        };
        // Every window meets every text: 3 windows by 2 texts give 6 rows, named like "label
        // editor, a server's reason".
        for (const auto &window : windows) {
            for (const auto &text : texts) {
                QTest::newRow(qPrintable(window.first + QStringLiteral(", ") + text.first))
                    << window.second << text.second;
            }
        }
    }
    void refusalReadWhole()
    {
        QFETCH(MakeWindow, make);
        QFETCH(QString, text);
        std::unique_ptr<BorvWindow> window(make());
        // The unique_ptr owns the window; if closing it also deleted it, it would be destroyed
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Equal limits prove the window cannot widen to make room, so the text has to grow
        // downwards.
        QCOMPARE(window->minimumWidth(), window->maximumWidth());
        const int width = window->width();
        window->GetBottomBar()->SlotShowWarning(text, 0);
        // A changed label only posts a layout request. Delivering those first, then the remaining
        // events, keeps the checks below from measuring the old geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCOMPARE(window->width(), width);
        BorvElideLabel *label = window->GetBottomBar()->GetStatusWidget()->GetTextLabel();
        QVERIFY(label->isVisible());
        QCOMPARE(label->GetCompleteText(), text);
        // The displayed string must equal the full one; a text shortened with an ellipsis would
        // fail here.
        QCOMPARE(label->text(), text);
        // Compares the label's height with what the wrapped text needs at its present width, so a
        // clipped last line fails.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 high, needs %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
        // The label and the buttons are both mapped to window coordinates, since their own
        // positions are relative to their parents.
        const QRect shown(label->mapTo(window.get(), QPoint()), label->size());
        QVERIFY(window->rect().contains(shown));
        for (auto *button : window->GetBottomBar()->findChildren<QAbstractButton *>()) {
            // A hidden button takes no room on screen, so its rectangle must not count as an
            // overlap.
            if (!button->isVisible()) {
                continue;
            }
            const QRect at(button->mapTo(window.get(), QPoint()), button->size());
            QVERIFY2(!at.intersects(shown), qPrintable(button->text()));
        }
    }

private:
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(tst_FixedWidthStatus)
#include "tst_FixedWidthStatus.moc"
