// The snapshot editor's readers on arbitrary JSON: a navigation reply merged by each of the three
// load methods into a buffer (ids and records stay in step, the anchor is where the counts say),
// the picture reply (a record whose "imageData" becomes the picture shown, bounded), the store
// reply (the new id and "recordData"), an announced change of any kind, and a desktop
// shortcut read back at launch (its category, item id and the snapshot check's parameters, and
// the editor entry's snapshot id).
#include <QApplication>

#include <cstddef>
#include <cstdint>

#include "apps/snapshot/SnapshotCustomShortcutLauncher.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotNavBuffer.h"
#include "apps/snapshot/SnapshotRules.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

SnapshotEditorWidget *Editor()
{
    static SnapshotEditorWidget *editor = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        SnapshotSetting::CreateInstance();
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(80, QLatin1Char('0')));
        SnapshotEditorWidget::SetLocalSnapshotFolder(QString());
        auto *made = new SnapshotEditorWidget(0, nullptr);
        made->resize(700, 560);
        return made;
    }();
    return editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SnapshotEditorWidget *editor = Editor();
    const std::string text = FuzzSupport::Text(data, size);
    Json::Value value;
    if (VTRYJson::Parse(text, value) != 0)
        return 0;
    const int selector = size > 0 ? data[0] : 0;

    // Navigation merges, from an empty buffer and from one of 30 snapshots.
    for (int method = 1; method <= 3; ++method) {
        SnapshotNavBuffer buffer;
        QList<int> old;
        for (int i = 0; i < 30; ++i)
            old << 100 + i;
        buffer.SetForTest(method == 3 ? QList<int>() : old, 15, 14, false, false);
        const int anchor = 100 + selector % 40;
        buffer.Merge(method, VTRYJson::MemberOrNull(value, "data"), anchor, anchor, (selector & 1) != 0);
        FuzzSupport::Require(buffer.Ids().size() == buffer.Records().size());
        FuzzSupport::Require(buffer.Ids().size() <= 2 * SnapshotNavBuffer::kMaxReplyRecords + 30);
        if (buffer.CountBefore() >= 0)
            FuzzSupport::Require(buffer.Ids().at(buffer.CountBefore()) == anchor);
        for (int id : buffer.Ids())
            buffer.NextAfterDelete(id);
    }

    // The replies through the window.
    editor->SetSnapshotId(5);
    editor->LoadNavigateCallback(true, value, Json::Value(),
                                 QSharedPointer<Destructible>(new SnapshotNavigate(1 + selector % 3)));
    FuzzSupport::Require(editor->GetNavBuffer().Ids().size() == editor->GetNavBuffer().Records().size());
    editor->LoadCallback(true, value, Json::Value(), QSharedPointer<Destructible>());
    const QImage &picture = editor->GetEditedImage();
    FuzzSupport::Require(picture.isNull() ||
                         qint64(picture.width()) * picture.height() <= SnapshotRules::kMaxPicturePixels);
    editor->SaveAndEditCallback(true, value, Json::Value(),
                                QSharedPointer<Destructible>(new SnapshotEditEvent(false)));
    editor->SlotUpdate(SNAPSHOT_ACTION_TYPE(selector % 10), value);
    FuzzSupport::Require(editor->GetNavBuffer().Ids().size() == editor->GetNavBuffer().Records().size());

    // A shortcut read back at launch.
    QString type;
    QString entry;
    CustomShortcutLauncher::ParseCategInfoFromShortcutParam(value, type, entry);
    const Json::Value check = SnapshotCustomShortcutLauncher::MakeCheckParams(
        CustomShortcutLauncher::ParseListItemIdFromShortcutParam(value));
    FuzzSupport::Require(check.isNull() || check["snapId"].isInt());
    Json::Value launch(Json::objectValue);
    launch["param"] =
        VTRYJson::MemberOrNull(VTRYJson::MemberOrNull(value, "launchParams"), "snapshot:snapshot_editor");
    editor->LaunchCustom(launch);
    // The messages the replies opened.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (qobject_cast<BorvMsgWidget *>(widget))
            widget->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
