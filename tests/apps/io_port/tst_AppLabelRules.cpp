// Windows whose labels follow a font rule of their own, set on the few widgets it is for: every
// label they hold, in each state a user meets, reads at the font and size it has in a window
// carrying the rule as a whole. The I/O port window (every label at the skin's normal size, the
// title and the loading mask's text included, which the application sheet gives larger sizes):
// as opened, masked for loading, with a status in the bottom bar, with both port tabs, with a
// failed record's message. The two-way audio window (its status at a size of its own): as
// opened, masked, after a failed setting read and a device state.

#include <QtTest>

#include <json/json.h>

#include <QLabel>
#include <QStandardItem>
#include <QStandardItemModel>

#include "apps/audio/AudioApp.h"
#include "apps/camera/list/CamItemRoles.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "desktop/WindowMgr.h"
#include "player/audio/AudioOutCtrl.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace tst_AppLabelRules_ {

void IoStep(CamDigitalIoApp *window, const QString &step)
{
    if (step == QLatin1String("mask")) {
        window->SlotCamInfoBeforeRefresh();
    } else if (step == QLatin1String("status")) {
        window->SlotSetStatusWidget(2, QStringLiteral("Saved with a warning"), 0, 0);
    } else if (step == QLatin1String("tabs")) {
        QStandardItemModel model;
        auto *item = new QStandardItem;
        item->setData(7, CAM_ROLE_ID);
        item->setData(2, CAM_ROLE_DI_NUM);
        item->setData(2, CAM_ROLE_DO_NUM);
        item->setData(1, CAM_ROLE_DEVICE_TYPE);
        model.appendRow(item);
        window->UpdateTab(item->index());
    } else if (step == QLatin1String("failed")) {
        window->SlotCamInfoRefresh(false, QStringLiteral("The camera could not be read."));
    }
}

void AudioStep(AudioApp *window, const QString &step)
{
    if (step == QLatin1String("mask")) {
        window->SlotMask(true);
    } else if (step == QLatin1String("failed")) {
        window->EnumSettingDone(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    } else if (step == QLatin1String("device")) {
        window->SlotUpdateAudioDeviceState();
    }
}

// Shows both windows, takes them through the steps and compares every label they hold, in
// order: name, font, visibility and size.
template <typename Window, typename StepFn>
void CompareLabels(Window *window, Window *reference, const QStringList &steps, StepFn step)
{
    for (Window *each : {window, reference}) {
        each->show();
        QVERIFY(QTest::qWaitForWindowExposed(each));
        for (const QString &name : steps)
            step(each, name);
        QCoreApplication::processEvents();
    }
    const QList<QLabel *> labels = window->template findChildren<QLabel *>();
    const QList<QLabel *> expected = reference->template findChildren<QLabel *>();
    QCOMPARE(labels.size(), expected.size());
    QVERIFY(!labels.isEmpty());
    for (int i = 0; i < labels.size(); ++i) {
        const QString where = QStringLiteral("%1 \"%2\"").arg(labels[i]->objectName(), labels[i]->text());
        QVERIFY2(labels[i]->objectName() == expected[i]->objectName(), qPrintable(where));
        QVERIFY2(labels[i]->font() == expected[i]->font(),
                 qPrintable(where + QStringLiteral(": ") + labels[i]->font().toString() +
                            QStringLiteral(" vs ") + expected[i]->font().toString()));
        QVERIFY2(labels[i]->isVisible() == expected[i]->isVisible(), qPrintable(where));
        QVERIFY2(labels[i]->size() == expected[i]->size(), qPrintable(where));
    }
}

}  // namespace tst_AppLabelRules_

using namespace tst_AppLabelRules_;

class tst_AppLabelRules : public QObject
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
        AudioOutCtrl::Install();
    }
    void cleanupTestCase() { delete m_dialog; }

    void ioPortLabelsAsWithTheWholeWindowRule_data();
    void ioPortLabelsAsWithTheWholeWindowRule();
    void audioStatusAsWithTheWholeWindowRule_data();
    void audioStatusAsWithTheWholeWindowRule();

private:
    FakeMainDialog *m_dialog = nullptr;
};

void tst_AppLabelRules::ioPortLabelsAsWithTheWholeWindowRule_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("opened") << QStringList{};
    QTest::newRow("masked for loading") << QStringList{"mask"};
    QTest::newRow("status in the bar") << QStringList{"status"};
    QTest::newRow("both port tabs") << QStringList{"tabs"};
    QTest::newRow("loaded, then a status") << QStringList{"mask", "tabs", "status"};
    QTest::newRow("failed record") << QStringList{"mask", "failed"};
}

void tst_AppLabelRules::ioPortLabelsAsWithTheWholeWindowRule()
{
    QFETCH(QStringList, steps);
    auto *window = new CamDigitalIoApp(0, m_dialog->GetScreen(0));
    auto *reference = new CamDigitalIoApp(0, m_dialog->GetScreen(0));
    reference->setStyleSheet(
        QStringLiteral("QLabel{font-size: %1px;}")
            .arg(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)));
    CompareLabels(window, reference, steps, IoStep);
    delete window;
    delete reference;
}

void tst_AppLabelRules::audioStatusAsWithTheWholeWindowRule_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("opened") << QStringList{};
    QTest::newRow("masked") << QStringList{"mask"};
    QTest::newRow("failed setting read") << QStringList{"mask", "failed"};
    QTest::newRow("device state") << QStringList{"device"};
}

void tst_AppLabelRules::audioStatusAsWithTheWholeWindowRule()
{
    QFETCH(QStringList, steps);
    auto *window = new AudioApp(0, m_dialog->GetScreen(0));
    auto *reference = new AudioApp(0, m_dialog->GetScreen(0));
    reference->setStyleSheet(
        QStringLiteral("QLabel#AudioOut{font-size: %1px;}")
            .arg(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_AUDIO_OUT_FONT_SIZE)));
    CompareLabels(window, reference, steps, AudioStep);
    // The status reads at its own size, not the application sheet's.
    const QLabel *status = window->findChild<QLabel *>(QStringLiteral("AudioOut"));
    QVERIFY(status);
    QCOMPARE(status->font().pixelSize(),
             GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_AUDIO_OUT_FONT_SIZE));
    delete window;
    delete reference;
}

QTEST_MAIN(tst_AppLabelRules)
#include "tst_AppLabelRules.moc"
