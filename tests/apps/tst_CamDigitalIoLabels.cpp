// The I/O port window's labels: every label it holds, in each state a user meets (as opened,
// masked for loading, with a status in the bottom bar, with both port tabs, with a failed
// record's message), reads at the font of a window whose whole frame carries the rule "every
// label at the skin's normal size" (the title included, which the application sheet would give
// a larger size).

#include <QtTest>

#include <QLabel>
#include <QStandardItem>
#include <QStandardItemModel>

#include "apps/camera/CamItemRoles.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "common/KitTestEnv.h"
#include "desktop/WindowMgr.h"
#include "skin/Skin.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace tst_CamDigitalIoLabels_ {

// The rule, set on the window as a whole.
void SetWholeWindowRule(QWidget *window)
{
    // A style sheet on the window outranks the application's for the labels inside it, so each
    // QLabel, the title too, takes the skin's normal size in pixels.
    window->setStyleSheet(QStringLiteral("QLabel{font-size: %1px;}")
                              .arg(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
}

// Turns a step name from the data table into the window call that brings about that state. An
// unknown name matches no branch and does nothing, so a misspelt step would leave its row testing
// the previous state.
void Step(CamDigitalIoApp *window, const QString &step)
{
    if (step == QLatin1String("mask")) {
        window->SlotCamInfoBeforeRefresh();
    } else if (step == QLatin1String("status")) {
        window->SlotSetStatusWidget(2, QStringLiteral("Saved with a warning"), 0, 0);
    } else if (step == QLatin1String("tabs")) {
        // The model owns the appended item and both end with this branch, so the index is valid
        // only during the UpdateTab call.
        QStandardItemModel model;
        auto *item = new QStandardItem;
        item->setData(7, CAM_ROLE_ID);
        // Both counts are above zero, so the record has inputs as well as outputs, as the row
        // "both port tabs" needs.
        item->setData(2, CAM_ROLE_DI_NUM);
        item->setData(2, CAM_ROLE_DO_NUM);
        item->setData(1, CAM_ROLE_DEVICE_TYPE);
        model.appendRow(item);
        window->UpdateTab(item->index());
    } else if (step == QLatin1String("failed")) {
        window->SlotCamInfoRefresh(false, QStringLiteral("The camera could not be read."));
    }
}

}  // namespace tst_CamDigitalIoLabels_

using namespace tst_CamDigitalIoLabels_;

class tst_CamDigitalIoLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();
    }
    void cleanupTestCase() { delete m_dialog; }

    void labelsAsWithTheWholeWindowRule_data();
    void labelsAsWithTheWholeWindowRule();

private:
    // Null until initTestCase gets past the environment check, so the delete in cleanupTestCase is
    // harmless if that check fails.
    FakeMainDialog *m_dialog = nullptr;
};

void tst_CamDigitalIoLabels::labelsAsWithTheWholeWindowRule_data()
{
    QTest::addColumn<QStringList>("steps");
    // With no steps the loop over them is skipped, and the windows are compared just as shown.
    QTest::newRow("opened") << QStringList{};
    QTest::newRow("masked for loading") << QStringList{"mask"};
    QTest::newRow("status in the bar") << QStringList{"status"};
    QTest::newRow("both port tabs") << QStringList{"tabs"};
    // Steps run from left to right on the same window: masked first, then given its tabs, then the
    // status.
    QTest::newRow("loaded, then a status") << QStringList{"mask", "tabs", "status"};
    QTest::newRow("failed record") << QStringList{"mask", "failed"};
}

// Builds two windows that differ only in the style sheet, takes both through the same steps and
// compares their labels pair by pair.
void tst_CamDigitalIoLabels::labelsAsWithTheWholeWindowRule()
{
    QFETCH(QStringList, steps);
    auto *window = new CamDigitalIoApp(0, m_dialog->GetScreen(0));
    auto *reference = new CamDigitalIoApp(0, m_dialog->GetScreen(0));
    // Set before the window is shown and stepped, so labels created by a step fall under the rule
    // as well.
    SetWholeWindowRule(reference);
    for (CamDigitalIoApp *each : {window, reference}) {
        each->show();
        QVERIFY(QTest::qWaitForWindowExposed(each));
        for (const QString &step : steps)
            Step(each, step);
        // Lets posted layout and style events run, so that fonts and sizes are settled before they
        // are read.
        QCoreApplication::processEvents();
    }
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    const QList<QLabel *> expected = reference->findChildren<QLabel *>();
    // Labels are paired by position, so equal counts also keep expected[i] within range in the
    // loop below.
    QCOMPARE(labels.size(), expected.size());
    // Without this, two windows with no labels would pass with nothing compared.
    QVERIFY(!labels.isEmpty());
    for (int i = 0; i < labels.size(); ++i) {
        const QString where = QStringLiteral("%1 \"%2\"").arg(labels[i]->objectName(), labels[i]->text());
        QVERIFY2(labels[i]->objectName() == expected[i]->objectName(), qPrintable(where));
        // Compares the whole font, so a difference in family or weight fails as well as one in
        // size.
        QVERIFY2(labels[i]->font() == expected[i]->font(), qPrintable(where + QStringLiteral(": ") +
                                                                       labels[i]->font().toString() +
                                                                       QStringLiteral(" vs ") +
                                                                       expected[i]->font().toString()));
        // Hidden labels are in the lists too, so a label shown in just one window is caught here.
        QVERIFY2(labels[i]->isVisible() == expected[i]->isVisible(), qPrintable(where));
        QVERIFY2(labels[i]->size() == expected[i]->size(), qPrintable(where));
    }
    delete window;
    delete reference;
}

QTEST_MAIN(tst_CamDigitalIoLabels)
#include "tst_CamDigitalIoLabels.moc"
