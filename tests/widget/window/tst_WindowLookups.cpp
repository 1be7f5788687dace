// Window lookups: the screen of a widget through nested widgets and base windows, the fallback
// to the main dialog's first screen, a widget's area in its screen's output-device pixels, and
// the current UI language.

#include <QtTest>

#include "core/DpiInfo.h"
#include "strings/BorvLanguage.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace {

class LookupScreen : public QWidget, public ScreenBaseIf
{
public:
    LookupScreen(int id, int voDev, QWidget *parent) : QWidget(parent), m_id(id), m_voDev(voDev) {}
    QWidget *AsWidget() override { return this; }
    int GetScreenId() const override { return m_id; }
    int GetVoDevId() const override { return m_voDev; }
    QRect GetDesktopRect() const override { return geometry().adjusted(0, 40, 0, 0); }
    TaskbarBaseIf *GetTaskBarIf() override { return nullptr; }

private:
    int m_id;
    int m_voDev;
};

// A main dialog of two screens side by side, 1280 x 660 each.
class TwoScreenMainDialog : public MainDialogBase
{
public:
    TwoScreenMainDialog()
    {
        resize(2560, 660);
        first = new LookupScreen(0, 0, this);
        first->setGeometry(0, 0, 1280, 660);
        second = new LookupScreen(1, 7, this);
        second->setGeometry(1280, 0, 1280, 660);
    }
    ScreenBaseIf *GetScreen(int id) override { return id == 0 ? first : id == 1 ? second : nullptr; }
    BorvLanguage *GetLanguage() const override { return language; }

    LookupScreen *first;
    LookupScreen *second;
    BorvLanguage *language = nullptr;
};

}  // namespace

class TestWindowLookups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void findScreen()
    {
        TwoScreenMainDialog dialog;
        auto *panel = new QWidget(dialog.second);
        auto *button = new QWidget(panel);
        QCOMPARE(FindScreen(button), static_cast<ScreenBaseIf *>(dialog.second));
        QCOMPARE(FindScreen(dialog.first), static_cast<ScreenBaseIf *>(dialog.first));

        // A base window answers with its own screen, wherever it is parented.
        BorvBaseWindow window(WINDOW_MARGIN_NONE, dialog.second);
        auto *content = new QWidget(window.GetContent());
        window.setParent(&dialog);
        QCOMPARE(FindScreen(content), static_cast<ScreenBaseIf *>(dialog.second));
    }

    void findScreenFallsBackToTheFirstScreen()
    {
        TwoScreenMainDialog dialog;
        JournalCapture journal;
        QWidget loose;
        auto *inside = new QWidget(&loose);
        QCOMPARE(FindScreen(inside), static_cast<ScreenBaseIf *>(dialog.first));
        QVERIFY(journal.Contains(QStringLiteral("Can not find any screen")));
    }

    void mapToVoDev_data()
    {
        QTest::addColumn<double>("voDevRatio");
        QTest::addColumn<QRect>("widget");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QRect>("mapped");
        QTest::newRow("ratio 1") << 1.0 << QRect(10, 20, 100, 50) << 0 << QRect(10, 20, 100, 50);
        QTest::newRow("ratio 1.5, margin 2") << 1.5 << QRect(10, 20, 100, 50) << 2 << QRect(18, 33, 144, 69);
        // 0.5 steps round towards plus infinity: (1 + 0) * 1.5 = 1.5 gives 2.
        QTest::newRow("halves round up") << 1.5 << QRect(1, 3, 3, 1) << 0 << QRect(2, 5, 5, 2);
    }
    void mapToVoDev()
    {
        QFETCH(double, voDevRatio);
        QFETCH(QRect, widget);
        QFETCH(int, margin);
        QFETCH(QRect, mapped);
        TwoScreenMainDialog dialog;
        DpiInfo::SetVoDevDpr(7, voDevRatio);
        auto *child = new QWidget(dialog.second);
        child->setGeometry(widget);
        // Offsets count from the screen's own corner, not the dialog's.
        QCOMPARE(MapToVoDev(child, margin), mapped);
        DpiInfo::SetVoDevDpr(7, 1.0);
    }

    void currentLanguage()
    {
        QCOMPARE(GetCurLanguage(), QStringLiteral("enu"));  // no main dialog yet
        TwoScreenMainDialog dialog;
        BorvLanguage japanese(QStringLiteral("jpn"));
        dialog.language = &japanese;
        QCOMPARE(GetCurLanguage(), japanese.getCurrentLanguage());
    }
};

QTEST_MAIN(TestWindowLookups)
#include "tst_WindowLookups.moc"
