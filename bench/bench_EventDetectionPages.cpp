// The PIR and audio sub-pages of the event detection tab: the audio page's dirty test after an
// edit (its record rebuilt from the controls and compared with the stored one) beside comparing
// the same values held in plain members after the same edit of a bare QLineEdit; and switching
// between the motion, audio and PIR sub-pages of a shown tab (the shared player moved into each
// page, resized to its ratio and told the page's detection) beside moving a bare QWidget of the
// player's size between the same number of bare pages of a QStackedWidget; and the camera
// applications page taking a reply of 64 applications (SetupForm) with one paint of its table,
// beside filling a bare QStandardItemModel with the same cells under a QTableView with a
// QStyledItemDelegate and painting it once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <json/json.h>

#include "BenchRatioReporter.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionAudio.h"
#include "apps/camera/detection/EventDetectionMotion.h"
#include "apps/camera/detection/EventDetectionPir.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvTable.h"

namespace {

// Lets a JSON literal be passed straight into a call. The parse result is not checked, so the
// literals used here have to be well-formed.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// An editor whose tab has loaded a camera with motion, audio and PIR pages.
FullCameraEdit *LoadedEditor()
{
    // The editor is made without a parent, so the caller owns it and has to delete it. The tab and
    // its pages are reached through it and must not be used after that.
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    // The camera id set here, 1, is the one the media reply below carries, and the tab starts on
    // the motion page.
    tab->SetCamData(1, EventDetectionTab::TAB_MOTION);
    Json::Value reply(Json::objectValue);
    reply["cameras"].append(Parse(R"({"id":1,"type":3,"MDCap":4,"ADCap":4,"PDCap":4})"));
    // The completion handlers are called directly with success set to true and a made-up reply, so
    // the pages fill without a server or an event loop.
    tab->RequestMediaInfoDone(true, reply, Json::Value(), {});
    tab->GetEventDetectionMotion()->RequestMDEnumDone(
        true, Parse(R"({"MDParam":{"source":1,"sensitivity":{"value":60,"minValue":1,"maxValue":99,"ssCap":true}}})"),
        Json::Value(), {});
    // These values are the stored audio record for the dirty test: source 0, keep and
    // triggerMotion off, level 40. The reference benchmark repeats them in its plain members, so a
    // change here has to be made there too.
    qobject_cast<EventDetectionAudio *>(tab->GetPage(EventDetectionTab::TAB_AUDIO))
        ->RequestADEnumDone(true,
                            Parse(R"({"ADParam":{"source":0,"keep":false,"triggerMotion":false,
                                      "level":{"value":40,"minValue":0,"maxValue":100,"cap":true}}})"),
                            Json::Value(), {});
    qobject_cast<EventDetectionPir *>(tab->GetPage(EventDetectionTab::TAB_PIR))
        ->RequestPirEnumDone(true,
                             Parse(R"({"PDParam":{"source":0,"keep":false,"triggerMotion":true,
                                       "sensitivity":{"value":70,"minValue":1,"maxValue":100,"cap":true}}})"),
                             Json::Value(), {});
    tab->SlotRequestPageDataDone();
    return editor;
}

// Both texts differ from the stored "40", and from each other. "040" has the same numeric value as
// 40, so it counts as an edit only while the level is compared as text.
const QString kTexts[2] = {QStringLiteral("41"), QStringLiteral("040")};

void BM_AudioDirtyOnEdit(benchmark::State &state)
{
    FullCameraEdit *editor = LoadedEditor();
    auto *page = qobject_cast<EventDetectionAudio *>(
        editor->GetEventDetectionTab()->GetPage(EventDetectionTab::TAB_AUDIO));
    // The level field is taken from the page's form once, outside the timed loop, so that only the
    // edit and the dirty test are measured.
    BorvLineEdit *field = page->Form().field;
    int dirty = 0;
    int i = 0;
    for (auto _ : state) {
        // The index alternates 0, 1, 0, 1, so each pass really changes the text. Setting the same
        // text twice would leave the line edit with almost nothing to do.
        field->setText(kTexts[i++ & 1]);
        dirty += page->IsDirty() ? 1 : 0;
    }
    // Each pass must have counted one dirty result, so the sum has to equal the iterations. Using
    // the sum here also keeps the comparison from being optimized away.
    if (dirty != int(state.iterations()))
        state.SkipWithError("an edit read as clean");
    delete editor;
}
BENCHMARK(BM_AudioDirtyOnEdit);

void BM_PlainMembersDirtyReference(benchmark::State &state)
{
    // The level is kept as a string because the line edit delivers text. The reference therefore
    // pays for a string comparison, not an integer one.
    struct Values
    {
        bool keep = false;
        int source = 0;
        QString level;
        bool triggerMotion = false;
    };
    const Values stored{false, 0, QString::number(40), false};
    QLineEdit field;
    int dirty = 0;
    int i = 0;
    for (auto _ : state) {
        field.setText(kTexts[i++ & 1]);
        // Only the level is read back from the widget; the other three members are constants equal
        // to the stored ones, so the level alone decides the result.
        const Values now{false, 0, field.text(), false};
        // The level counts only while keep is off. Here keep is false, so "41" against "40" gives
        // 1, and so does "040" against "40".
        dirty += (now.keep != stored.keep || now.source != stored.source || now.triggerMotion != stored.triggerMotion
                  || (!now.keep && now.level != stored.level))
                     ? 1
                     : 0;
    }
    if (dirty != int(state.iterations()))
        state.SkipWithError("an edit read as clean");
}
BENCHMARK(BM_PlainMembersDirtyReference);

// Audio comes first because the tab is loaded on the motion page, and motion comes last so that
// the wrap back to audio is a change as well. No pass switches to the page already shown.
const EventDetectionTab::TAB kCycle[3] = {EventDetectionTab::TAB_AUDIO, EventDetectionTab::TAB_PIR,
                                          EventDetectionTab::TAB_MOTION};

void BM_SwitchSubPages(benchmark::State &state)
{
    FullCameraEdit *editor = LoadedEditor();
    EventDetectionTab *tab = editor->GetEventDetectionTab();
    // Without a parent the tab is a window of its own and can be shown without the editor. While
    // it is detached, deleting the editor would not delete it as a child.
    tab->setParent(nullptr);
    tab->resize(1000, 600);
    tab->show();
    // The first show and layout are worked off here, so that their cost stays out of the first
    // timed switch.
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const EventDetectionTab::TAB next = kCycle[i++ % 3];
        tab->SwitchToTab(next);
        // Posted layout and paint events belong to the cost of a switch, so they are processed
        // inside the timing.
        QCoreApplication::processEvents();
        // The player sits in a container inside the page, hence two parent steps. If it stays in
        // the old page, the run ends with an error instead of timing a switch that did nothing.
        if (tab->GetPlayer()->parentWidget()->parentWidget() != tab->GetPage(next)) {
            state.SkipWithError("the player did not move");
            break;
        }
    }
    // The tab goes back under the editor before the delete, so that it is destroyed together with
    // its owner.
    tab->hide();
    tab->setParent(editor);
    delete editor;
}
BENCHMARK(BM_SwitchSubPages)->Unit(benchmark::kMicrosecond);

void BM_ReparentBareWidgetReference(benchmark::State &state)
{
    QStackedWidget stack;
    stack.resize(1000, 600);
    // The layouts are kept so that the loop can insert the moved widget into each page without
    // searching for it.
    QVBoxLayout *layouts[3];
    for (QVBoxLayout *&layout : layouts) {
        auto *page = new QWidget(&stack);
        layout = new QVBoxLayout(page);
        // The stretch stays last in each layout, because the moved widget is always inserted at
        // index 0, above it.
        layout->addStretch(1);
        stack.addWidget(page);
    }
    auto *moved = new QWidget(stack.widget(0));
    // The fixed size has a 16:9 ratio (400 / 225 = 1.78) and spares the reference any resizing
    // between pages.
    moved->setFixedSize(400, 225);
    stack.show();
    QCoreApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const int next = i++ % 3;
        stack.setCurrentIndex(next);
        // Inserting the widget into another page's layout also reparents it to that page. Qt
        // finishes the show and the layout through posted events, so the call below is part of the
        // move.
        layouts[next]->insertWidget(0, moved, 1, Qt::AlignTop | Qt::AlignLeft);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(moved->geometry());
    }
}
BENCHMARK(BM_ReparentBareWidgetReference)->Unit(benchmark::kMicrosecond);


// A "GetApplicationInfo" reply of 64 applications of an AXIS camera, each kind and state.
Json::Value SixtyFourApplications()
{
    Json::Value data(Json::objectValue);
    // The list is a reference into data, so the appends below fill the value that is returned.
    Json::Value &list = data["applicationList"];
    list = Json::Value(Json::arrayValue);
    // A row is picked by k % 3, and an application that is not installed has an empty "supported"
    // text. For k = 4 the row is {"yes", "no"} and the version is "1.4"; for k = 5 it is {"no",
    // ""} with an empty version.
    const char *states[3][2] = {{"yes", "yes"}, {"yes", "no"}, {"no", ""}};
    for (int k = 0; k < 64; ++k) {
        Json::Value app(Json::objectValue);
        app["vendor"] = "AXIS";
        app["idx"] = k + 8;
        app["application"] = "Application " + std::to_string(k);
        app["version"] = k % 5 ? "1." + std::to_string(k) : "";
        app["installed"] = states[k % 3][0];
        app["supported"] = states[k % 3][1];
        app["asEvent"] = k % 2 == 0;
        app["triggerMotion"] = k % 4 == 0;
        app["liveViewEdit"] = k % 2 ? "include_area,detected_area" : "monitor_line,detected_line";
        app["configurationPage"] = "local/app" + std::to_string(k) + "/index.html";
        list.append(app);
    }
    return data;
}

void BM_AcapSetupAndPaint(benchmark::State &state)
{
    auto *editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    auto *page = qobject_cast<EventDetectionAcap *>(editor->GetEventDetectionTab()->GetPage(EventDetectionTab::TAB_ACAP));
    page->setParent(nullptr);
    page->resize(900, 600);
    page->show();
    QCoreApplication::processEvents();
    const Json::Value data = SixtyFourApplications();
    // The image takes the viewport's size only after the events above have settled the layout.
    QImage image(page->GetTable()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page->SetupForm(data);
        // Rendering into an image paints at once, without waiting for a paint event, so the paint
        // falls inside the measured pass.
        page->GetTable()->viewport()->render(&image);
        // The same reply is applied in each pass, so the count stays at 64 only if SetupForm
        // replaces the old rows and does not add to them.
        if (page->GetModel()->rowCount() != 64) {
            state.SkipWithError("the table lost rows");
            break;
        }
    }
    page->hide();
    page->setParent(editor->GetEventDetectionTab());
    delete editor;
}
BENCHMARK(BM_AcapSetupAndPaint)->Unit(benchmark::kMicrosecond);

void BM_BareTableSetupAndPaintReference(benchmark::State &state)
{
    QTableView view;
    QStandardItemModel model(0, 8);
    view.setModel(&model);
    view.setItemDelegate(new QStyledItemDelegate(&view));
    // The last three columns are filled but not painted. They match the last three members listed
    // in the loop: liveViewEdit, configurationPage and idx.
    for (int column = 5; column < 8; ++column)
        view.setColumnHidden(column, true);
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();
    const Json::Value data = SixtyFourApplications();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Only the rows are removed. QStandardItemModel::clear() would drop the columns as well,
        // and the hidden ones would have to be hidden again.
        model.removeRows(0, model.rowCount());
        for (const Json::Value &app : data["applicationList"]) {
            QList<QStandardItem *> row;
            for (const char *member : {"application", "version", "installed", "asEvent", "triggerMotion",
                                       "liveViewEdit", "configurationPage", "idx"}) {
                auto *item = new QStandardItem;
                const Json::Value &value = app[member];
                // The value keeps its JSON type in the variant: booleans and integers stay as they
                // are, the rest becomes text.
                item->setData(value.isBool() ? QVariant(value.asBool())
                                             : value.isInt() ? QVariant(value.asInt())
                                                             : QVariant(QString::fromStdString(value.asString())),
                              Qt::DisplayRole);
                item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
                row << item;
            }
            // The model takes ownership of the items and deletes them when their rows are removed
            // in the next pass.
            model.appendRow(row);
        }
        view.viewport()->render(&image);
    }
}
BENCHMARK(BM_BareTableSetupAndPaintReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // The platform has to be chosen before QApplication is constructed, because the plugin is
    // loaded there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UiEnvironment::Init(false);
    GlobalStore::InitGlobalStore();
    benchmark::Initialize(&argc, argv);
    // The pairs are matched by benchmark name, so renaming a benchmark means changing its name
    // here too.
    BenchRatioReporter reporter({{"BM_AudioDirtyOnEdit", "BM_PlainMembersDirtyReference"},
                                 {"BM_SwitchSubPages", "BM_ReparentBareWidgetReference"},
                                 {"BM_AcapSetupAndPaint", "BM_BareTableSetupAndPaintReference"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
