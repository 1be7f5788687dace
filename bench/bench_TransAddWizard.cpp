// The POS device add wizard click by click, on a recording server without central management:
// opened to the first paint of its information step, a name, an address and a port typed, Next to
// the first paint of the data definition step (whose raw input asks its server, which is not
// there: the step paints as it does while a real answer travels), Next refused on its empty rule
// (the start pattern's editor opened, focused and named in the status line), Next to the first
// paint of the display step, Back to the data definition step. Each click reports its longest GUI-thread step
// (the click's own work, then each turn of the event loop until the page has painted and a few
// idle turns after; counter step_ms, a click must answer within 16 ms), and the opening its time
// to the first paint. Beside it, the same clicks on a bare BorvBaseWindow holding a
// QStackedWidget of three bare forms with as many labels, combo boxes, line edits and buttons as
// each step holds (Next and Back a page switch, the refusal a status text and the focus moved to
// an edit). Same run; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include "BenchFirstPaint.h"
#include "BenchRatioReporter.h"
#include "BenchWizardClicks.h"
#include "apps/transactions/Wizard/DefinePage.h"
#include "apps/transactions/Wizard/DeviceInfoPage.h"
#include "apps/transactions/Wizard/GeneralPage.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransAddWizard.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "core/DpiInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBaseWindow.h"

namespace {

const char kRule[] = R"({"begin": {"pattern": "\u0002", "match_type": 1},
    "complete": {"pattern": "TOTAL", "match_type": 1}, "cancel": {"pattern": "VOID", "match_type": 1},
    "text_rule": [{"find": "#", "type": 1, "replacement": "No."}]})";

FieldCounts g_pages[3];

void BM_AddWizardClicks(benchmark::State &state)
{
    WizardClicks clicks;
    clicks.refuses = true;
    std::vector<double> opened;
    int wrongPages = 0;
    for (auto _ : state) {
        TransAddWizard *wizard = nullptr;
        QElapsedTimer timer;
        timer.start();
        clicks.open = std::max(clicks.open, AnswerToPaint(
                                                [&] {
                                                    wizard = new TransAddWizard(nullptr);
                                                    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
                                                    wizard->show();
                                                },
                                                [&]() -> QWidget * { return wizard->GetInfoPage(); }));
        opened.push_back(timer.nsecsElapsed() / 1e6);
        TransWizardInfoPage *info = wizard->GetInfoPage()->GetContent();
        clicks.type = std::max(
            clicks.type, AnswerToPaint([&] { info->GetNameEdit()->setText(QStringLiteral("Front till")); },
                                       [&]() -> QWidget * { return info->GetNameEdit(); }));
        clicks.type = std::max(
            clicks.type, AnswerToPaint([&] { info->GetHostEdit()->setText(QStringLiteral("10.0.0.9")); },
                                       [&]() -> QWidget * { return info->GetHostEdit(); }));
        clicks.type =
            std::max(clicks.type, AnswerToPaint([&] { info->GetPortEdit()->setText(QStringLiteral("9100")); },
                                                [&]() -> QWidget * { return info->GetPortEdit(); }));
        QAbstractButton *next = wizard->GetBottomBarButton(BOTTOM_BTN_NEXT);
        clicks.next = std::max(
            clicks.next,
            AnswerToPaint([&] { next->click(); }, [&]() -> QWidget * { return wizard->GetDefinePage(); }));
        TextFilterTable *table = wizard->GetDefinePage()->GetContent()->GetTextFilterTable();
        clicks.refuse =
            std::max(clicks.refuse,
                     AnswerToPaint([&] { next->click(); }, [&]() -> QWidget * { return table->viewport(); }));
        wrongPages += wizard->CurrentPage() == wizard->GetDefinePage() && table->GetInvalidField() ? 0 : 1;
        table->SetParsingRule(QString::fromUtf8(kRule));
        clicks.next = std::max(
            clicks.next,
            AnswerToPaint([&] { next->click(); }, [&]() -> QWidget * { return wizard->GetGeneralPage(); }));
        wrongPages += wizard->CurrentPage() == wizard->GetGeneralPage() ? 0 : 1;
        clicks.back = std::max(
            clicks.back, AnswerToPaint([&] { wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click(); },
                                       [&]() -> QWidget * { return wizard->GetDefinePage(); }));
        wrongPages += wizard->CurrentPage() == wizard->GetDefinePage() ? 0 : 1;
        delete wizard;
        QCoreApplication::processEvents();
    }
    clicks.Report(state);
    state.counters["wrong_pages"] = wrongPages;
    BenchRatioReporter::SetFigure("wizard/open", BenchRatioReporter::Median(opened));
}

void BM_BareWizardClicks(benchmark::State &state)
{
    RunBareWizardClicks(state, g_pages, QStringLiteral("Front till"), QStringLiteral("10.0.0.9"),
                        QStringLiteral("Text: This field is required."));
}

}  // namespace

BENCHMARK(BM_AddWizardClicks)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_BareWizardClicks)->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!InitKitTestEnv()) {
        std::fprintf(stderr, "the kit's resources did not load\n");
        return 1;
    }
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    FakeMainDialog dialog({QRect(0, 0, 1400, 900)}, 30);
    dialog.show();
    dialog.SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    {
        // The steps' fields, counted on a wizard walked to its last step.
        auto *wizard = new TransAddWizard(nullptr);
        wizard->setAttribute(Qt::WA_DeleteOnClose, false);
        wizard->show();
        QCoreApplication::processEvents();
        TransWizardInfoPage *info = wizard->GetInfoPage()->GetContent();
        info->GetNameEdit()->setText(QStringLiteral("Front till"));
        info->GetHostEdit()->setText(QStringLiteral("10.0.0.9"));
        info->GetPortEdit()->setText(QStringLiteral("9100"));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCoreApplication::processEvents();
        wizard->GetDefinePage()->GetContent()->GetTextFilterTable()->SetParsingRule(QString::fromUtf8(kRule));
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCoreApplication::processEvents();
        if (wizard->CurrentPage() != wizard->GetGeneralPage()) {
            std::fprintf(stderr, "the wizard did not reach its display step\n");
            return 1;
        }
        g_pages[0] = CountFields(wizard->GetInfoPage());
        g_pages[1] = CountFields(wizard->GetDefinePage());
        g_pages[2] = CountFields(wizard->GetGeneralPage());
        delete wizard;
    }
    for (int i = 0; i < 3; ++i) {
        std::printf("page %d: %d labels, %d combo boxes, %d line edits, %d buttons\n", i, g_pages[i].labels,
                    g_pages[i].combos, g_pages[i].edits, g_pages[i].buttons);
    }
    benchmark::Initialize(&argc, argv);
    BenchRatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_AddWizardClicks/iterations:15", "BM_BareWizardClicks/iterations:15"}});
    reporter.AddFigureRatios(
        "Opening to the information step's first paint (medians of 15)", "ms",
        {{"POS device add wizard / bare window and forms", "wizard/open", "wizard/bare"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    BorvScreenMaskMgr::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    DpiInfo::FreeInstance();
    return 0;
}
