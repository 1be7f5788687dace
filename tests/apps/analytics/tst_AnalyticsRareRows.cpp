// The analytics window's object size and dwell time rows, made when first shown or asked for:
// after the same type choices, loaded settings, texts and enabling, a window that made them late
// shows the same settings column (pixel for pixel), reads the same settings from its editor,
// tabs through its fields in the same order, and its rows hold, choose, enable, word and place
// what the rows of a window that asked for them as soon as it was made do; a window whose type
// never needed them made none.
#include <QtTest>

#include "apps/analytics/AnalyticsApp.h"
#include "desktop/WindowMgr.h"
#include "store/GlobalStore.h"
#include "store/ImageAnalysisInfo.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

QString RareBoxState(AnalyticsApp *window, QLabel *label, BorvComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    }
    return QStringLiteral("%1 | %2 %3 %4 | current %5 default %6 enabled %7 | %8 | %9")
        .arg(label->text())
        .arg(label->isVisibleTo(window))
        .arg(box->isVisibleTo(window))
        .arg(QVariant(box->mapTo(window, QPoint())).toString())
        .arg(box->currentIndex())
        .arg(box->GetDefaultIndex())
        .arg(box->isEnabled())
        .arg(QVariant(label->mapTo(window, QPoint())).toString())
        .arg(items.join(QLatin1Char(',')));
}

QStringList RareRowsState(AnalyticsApp *window)
{
    const ImageAnalysisInfo editor = window->GetEditorContent();
    QStringList state;
    state << QStringLiteral("editor size %1 dwell %2 type %3")
                 .arg(editor.analyticsObjSize)
                 .arg(editor.analyticsDwellTime)
                 .arg(editor.analyticsType);
    // The fields a Tab key reaches, in turn, from the window.
    QStringList chain;
    QWidget *widget = window->nextInFocusChain();
    for (int guard = 0; widget && widget != window && guard < 500;
         ++guard, widget = widget->nextInFocusChain()) {
        if (window->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(window) && widget->isEnabled()) {
            chain << QString::fromLatin1(widget->metaObject()->className()) +
                         QVariant(widget->mapTo(window, QPoint())).toString();
        }
    }
    state << chain.join(QLatin1Char(' '));
    return state;
}

QStringList RareRowsBoxes(AnalyticsApp *window)
{
    return {RareBoxState(window, window->GetObjSizeLabel(), window->GetObjSizeBox()),
            RareBoxState(window, window->GetDwellLabel(), window->GetDwellBox())};
}

}  // namespace

class tst_AnalyticsRareRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();
    }
    void cleanupTestCase() { delete m_dialog; }

    void rareRowsMadeLate_data();
    void rareRowsMadeLate();

private:
    FakeMainDialog *m_dialog = nullptr;
};

void tst_AnalyticsRareRows::rareRowsMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("made");
    // "type <n>" picks the n-th type in the list; "load <type> <size> <dwell>" puts settings of
    // that type, object size and dwell time into the editor as a camera read does; "retranslate"
    // words the window again; "disable" and "enable" the editor's fields.
    QTest::newRow("opened, nothing chosen") << QStringList{} << false;
    QTest::newRow("types without the rows") << QStringList{"type 1", "type 4", "type 0"} << false;
    QTest::newRow("loaded motion, sizes kept") << QStringList{"load 1 4 20"} << false;
    QTest::newRow("loaded, then foreign object") << QStringList{"load 1 4 20", "type 3"} << true;
    QTest::newRow("loaded foreign object") << QStringList{"load 3 2 15"} << true;
    QTest::newRow("loaded no-idle zone, worded again") << QStringList{"load 6 8 30", "retranslate"} << true;
    QTest::newRow("loaded, worded, then no-idle zone")
        << QStringList{"load 1 4 20", "retranslate", "type 6"} << true;
    QTest::newRow("disabled, then foreign object") << QStringList{"disable", "type 3"} << true;
    QTest::newRow("disabled and enabled, loaded, no-idle zone")
        << QStringList{"disable", "load 2 8 25", "enable", "type 6", "type 1"} << true;
    QTest::newRow("no-idle zone, then none") << QStringList{"type 6", "type 0", "load 0 2 10"} << true;
}

void tst_AnalyticsRareRows::rareRowsMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, made);
    auto *late = new AnalyticsApp(0, m_dialog->GetScreen(0));
    auto *atOnce = new AnalyticsApp(0, m_dialog->GetScreen(0));
    QVERIFY(atOnce->GetObjSizeBox());
    QVERIFY(!late->AreRareRowsMade());
    for (AnalyticsApp *window : {late, atOnce}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        for (AnalyticsApp *window : {late, atOnce}) {
            if (words.first() == QLatin1String("type")) {
                window->GetTypeBox()->setCurrentIndex(words.at(1).toInt());
            } else if (words.first() == QLatin1String("load")) {
                ImageAnalysisInfo info;
                info.analyticsType = words.at(1).toInt();
                info.analyticsObjSize = words.at(2).toInt();
                info.analyticsDwellTime = words.at(3).toInt();
                window->SetEditorContent(info);
            } else if (step == QLatin1String("retranslate")) {
                window->RetranslateUi();
            } else if (step == QLatin1String("disable") || step == QLatin1String("enable")) {
                window->SetEditorContentEnabled(step == QLatin1String("enable"));
            }
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(late->AreRareRowsMade(), made);
    QCOMPARE(RareRowsState(late), RareRowsState(atOnce));
    // The settings column as drawn in its window made active, the focus on the window itself.
    QImage columns[2];
    for (int i = 0; i < 2; ++i) {
        AnalyticsApp *window = i == 0 ? late : atOnce;
        QApplication::setActiveWindow(window);
        window->setFocus();
        columns[i] = window->GetTypeBox()->parentWidget()->grab().toImage();
    }
    QCOMPARE(columns[0].size(), columns[1].size());
    QVERIFY(columns[0] == columns[1]);
    // Asked for now, the rows hold what the rows made at once hold, and choosing in them reads
    // back in the editor alike.
    QCOMPARE(RareRowsBoxes(late), RareRowsBoxes(atOnce));
    for (AnalyticsApp *window : {late, atOnce}) {
        window->GetObjSizeBox()->setCurrentIndex(2);
        window->GetDwellBox()->setCurrentIndex(3);
    }
    QCOMPARE(RareRowsState(late), RareRowsState(atOnce));
    delete late;
    delete atOnce;
}

QTEST_MAIN(tst_AnalyticsRareRows)
#include "tst_AnalyticsRareRows.moc"
