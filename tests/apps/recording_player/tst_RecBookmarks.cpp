// Bookmarks of recordings without a player window: the record read from and written as JSON
// (missing members, other types, 64-bit times), ordering and keyword matches, row offsets; the
// player's rules (rows kept and skipped, the duplicate search, the hovered mark, the hover
// selection) and the hover list's window; the row delegate's geometry, button states and
// signals per style; the setting menu's validation, time fields and save replies; the fade-out
// image, the setting rows and the settings panel's place.

#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include <limits>

#include "apps/recording/Bookmark.h"
#include "apps/recording/BookmarkUtils.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/BkmDescTextEdit.h"
#include "apps/recording_player/BkmSortProxyModel.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "apps/recording_player/FadeOutImgWidget.h"
#include "apps/recording_player/RecBookmarkListMenu.h"
#include "apps/recording_player/RecBookmarkRules.h"
#include "apps/recording_player/RecBookmarkSettingMenu.h"
#include "apps/recording_player/RecPlayerSettingItem.h"
#include "apps/recording_player/RecSettingPanel.h"
#include "core/VTRYJson.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "skin/CursorMgr.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"

// Exercises the bookmark classes without a server: records come from JSON or from the small
// helpers here, and mouse events and save replies are passed straight to the delegate and the
// menu. One chain links most of it: a Bookmark becomes an item that holds its offset in seconds
// from a recording's start, the rules and the hover list work on such rows, the delegate handles
// clicks on them, and the setting menu edits one within its recording's length. The menu is given
// the recording before the bookmark. The meta-type declared here lets signal spies store cursor
// arguments.
Q_DECLARE_METATYPE(CURSOR_TYPE)

namespace {

// The result of the parse is not looked at, so callers have to pass well-formed JSON.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Uses 1000 as the recording's start, so BKM_ROLE_OFFSET ends up equal to offset: for 30 the
// timestamp is 1030, and 1030 - 1000 gives 30. With no name given, id 5 is called "Mark 5". The
// caller owns the item until a model takes it.
QStandardItem *BkmRow(int id, int offset, const QString &name = QString())
{
    Bookmark bookmark;
    bookmark.id = id;
    bookmark.timestamp = 1000 + offset;
    bookmark.name = name.isEmpty() ? QStringLiteral("Mark %1").arg(id) : name;
    return bookmark.ToItem(1000);
}

// Ids count up from 1 in the order given, and the timestamps are not sorted here. Each bookmark is
// wrapped in a QVariant, the form that BuildRows takes and GetBookmarkList returns.
QVariantList List(const QList<qint64> &timestamps)
{
    QVariantList list;
    int id = 1;
    for (qint64 t : timestamps) {
        Bookmark bookmark;
        bookmark.id = id++;
        bookmark.timestamp = t;
        list.append(QVariant::fromValue(bookmark));
    }
    return list;
}

// Carries the roles that describe a recording to RecBookmarkSettingMenu::UpdateFromRec. Only start
// and length vary; menuPrepared relies on the fixed id 7003 and camera 61. The caller owns the
// item until a model takes it.
QStandardItem *Recording(qint64 start, qint64 length)
{
    auto *item = new QStandardItem();
    item->setData(7003, REC_ROLE_ID);
    item->setData(REC_SRC_RECORDING, REC_ROLE_SRC_KIND);
    item->setData(0, REC_ROLE_PLAY_CRV_ID);
    item->setData(61, REC_ROLE_PLAY_CAM_ID_ON_REC);
    item->setData(0, REC_ROLE_ARCH_ID);
    item->setData(start, REC_ROLE_START_TIME);
    item->setData(start + length, REC_ROLE_STOP_TIME);
    return item;
}

// Calls the delegate's editorEvent directly, so no view is needed. pos is relative to the row:
// with a row height of 81, the point (256, 18) on row 1 is sent as (256, 99), inside an option
// rectangle that starts at y 81.
void Mouse(BookmarkDelegate &delegate, QStandardItemModel &model, QEvent::Type type, const QPoint &pos, int row,
           Qt::MouseButton button = Qt::LeftButton)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, row * delegate.GetHeight(), 300, delegate.GetHeight());
    // In Qt, buttons() is the state after the event, so a release reports none. A move has no
    // causing button but still reports the held one, as in a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos + option.rect.topLeft()), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    delegate.editorEvent(&event, &model, option, model.index(row, 0));
}

}  // namespace

class tst_RecBookmarks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void jsonIn_data();
    void jsonIn();
    void jsonOutRoundTrip();
    void listOrderAndKeywords_data();
    void listOrderAndKeywords();
    void itemOffsets_data();
    void itemOffsets();

    void rowsOfARecording_data();
    void rowsOfARecording();
    void duplicateSearch_data();
    void duplicateSearch();
    void hoveredMark_data();
    void hoveredMark();
    void hoverSelection();
    void hoverWindow();

    void delegateGeometry_data();
    void delegateGeometry();
    void delegateButtons_data();
    void delegateButtons();
    void delegatePressElsewhere();
    void delegateDoubleClick();

    void menuValidation_data();
    void menuValidation();
    void menuPrepared();
    void menuLongRecording();
    void menuSaveReplies_data();
    void menuSaveReplies();
    void descriptionSwallowsReturn();

    void fadeOutImage();
    void settingItem();
    void settingPanelPlace();
};

void tst_RecBookmarks::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // QSignalSpy can record an argument only when its type is known to the meta-object system, and
    // the names registered here have to match those in the signal signatures.
    qRegisterMetaType<QList<QModelIndex>>("QList<QModelIndex>");
    qRegisterMetaType<CURSOR_TYPE>("CURSOR_TYPE");
}

// Members that are missing or of another type are expected to read as their defaults, 0 and empty
// text, without conversion: the id "12" gives 0, not 12, and the name 12 gives an empty name.
void tst_RecBookmarks::jsonIn_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("id");
    QTest::addColumn<qint64>("timestamp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("comment");
    QTest::newRow("whole") << R"({"id": 12, "eventId": 7, "timestamp": 1704096700, "name": "Door", "comment": "Open"})"
                           << 12 << qint64(1704096700) << "Door" << "Open";
    QTest::newRow("missing id") << R"({"timestamp": 5})" << 0 << qint64(5) << "" << "";
    QTest::newRow("id as text") << R"({"id": "12", "name": 12})" << 0 << qint64(0) << "" << "";
    // 2^32 does not fit an int, and JsonCpp's asInt() refuses such a value, so the range has to be
    // checked before the read.
    QTest::newRow("id beyond 32 bits") << R"({"id": 4294967296})" << 0 << qint64(0) << "" << "";
    // 4294967301 is 2^32 + 5, so a timestamp cut to 32 bits would show up as 5.
    QTest::newRow("after 2038") << R"({"timestamp": 4294967301})" << 0 << qint64(4294967301) << "" << "";
    QTest::newRow("timestamp as text") << R"({"timestamp": "100"})" << 0 << qint64(0) << "" << "";
    // JsonCpp does not allow a lookup by name on an array, so the type has to be checked before a
    // member is read.
    QTest::newRow("not an object") << R"([1, 2])" << 0 << qint64(0) << "" << "";
    QTest::newRow("utf-8") << R"({"name": "Café", "comment": "門"})" << 0 << qint64(0) << "Café" << "門";
}

void tst_RecBookmarks::jsonIn()
{
    QFETCH(QString, json);
    const Bookmark bookmark(Parse(json));
    // QTEST compares the value with the column of that name in the current data row.
    QTEST(bookmark.id, "id");
    QTEST(bookmark.timestamp, "timestamp");
    QTEST(bookmark.name, "name");
    QTEST(bookmark.comment, "comment");
}

void tst_RecBookmarks::jsonOutRoundTrip()
{
    Bookmark bookmark;
    bookmark.eventId = 7003;
    bookmark.cameraId = 61;
    bookmark.archId = 9;
    // Above 32 bits again, so the member has to be both written and read back as a 64-bit number.
    bookmark.timestamp = 4294967301LL;
    bookmark.name = QStringLiteral("Gate");
    bookmark.comment = QStringLiteral("Back \"door\"");
    const Json::Value json = bookmark.ToJson();
    // The id was left at its default of 0, the value that menuPrepared also expects for a new
    // bookmark.
    QCOMPARE(json["id"].asInt(), 0);
    QVERIFY(json["timestamp"].isInt64());
    QCOMPARE(json["timestamp"].asInt64(), Json::Int64(4294967301LL));
    QCOMPARE(json["archId"].asInt(), 9);
    const Bookmark back(json);
    QCOMPARE(back.timestamp, bookmark.timestamp);
    QCOMPARE(back.comment, bookmark.comment);
    QCOMPARE(back.eventId, 7003);
    QCOMPARE(back.cameraId, 61);
    // It travels between modules inside a QVariant of its meta-type.
    const QVariant held = QVariant::fromValue(back);
    QCOMPARE(QString::fromLatin1(held.typeName()), QStringLiteral("Bookmark"));
    QCOMPARE(held.value<Bookmark>().name, QStringLiteral("Gate"));
}

void tst_RecBookmarks::listOrderAndKeywords_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<QList<qint64>>("order");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("match");
    QTest::newRow("sorted by time")
        << R"([{"timestamp": 30, "name": "c"}, {"timestamp": 10, "name": "a"}, {"timestamp": 20, "name": "b"}])"
        << QList<qint64>{10, 20, 30} << "b" << true;
    // The later time comes first in the input. Cut to 32 bits, both would be 5 and the sort could
    // not tell them apart.
    QTest::newRow("64-bit order") << R"([{"timestamp": 4294967301}, {"timestamp": 5}])" << QList<qint64>{5, 4294967301LL}
                                  << "x" << false;
    QTest::newRow("name, any case") << R"([{"timestamp": 1, "name": "Back Door"}])" << QList<qint64>{1} << "door"
                                    << true;
    QTest::newRow("comment, any case") << R"([{"timestamp": 1, "name": "x", "comment": "DOORBELL rang"}])"
                                       << QList<qint64>{1} << "door" << true;
    // An empty keyword matches as soon as there is one bookmark; the next row shows that it does
    // not match an empty array.
    QTest::newRow("empty text matches a bookmark") << R"([{"timestamp": 1}])" << QList<qint64>{1} << "" << true;
    QTest::newRow("empty array") << "[]" << QList<qint64>{} << "" << false;
    // An object that looks like a bookmark but is not inside an array gives neither a list entry
    // nor a match.
    QTest::newRow("no array") << R"({"timestamp": 1, "name": "door"})" << QList<qint64>{} << "door" << false;
    QTest::newRow("non-objects left out") << R"([3, "door", {"timestamp": 2, "name": "Door"}])"
                                          << QList<qint64>{2} << "door" << true;
}

void tst_RecBookmarks::listOrderAndKeywords()
{
    QFETCH(QString, array);
    QFETCH(QList<qint64>, order);
    QFETCH(QString, keyword);
    const Json::Value json = Parse(array);
    QList<qint64> times;
    for (const QVariant &value : BookmarkUtils::GetBookmarkList(json)) {
        QVERIFY(value.canConvert<Bookmark>());
        times.append(value.value<Bookmark>().timestamp);
    }
    QCOMPARE(times, order);
    // The matcher gets the raw JSON, not the list built above, so it has to cope with non-objects
    // and a missing array by itself.
    QTEST(BookmarkUtils::IsBookmarkMatch(json, keyword), "match");
}

void tst_RecBookmarks::itemOffsets_data()
{
    QTest::addColumn<qint64>("timestamp");
    QTest::addColumn<qint64>("base");
    QTest::addColumn<int>("offset");
    QTest::newRow("30 s in") << qint64(1030) << qint64(1000) << 30;
    // A bookmark before the base keeps its negative offset; it is not raised to 0.
    QTest::newRow("before the base") << qint64(990) << qint64(1000) << -10;
    QTest::newRow("after 2038") << qint64(4294967396LL) << qint64(4294967296LL) << 100;
    // 1 - (2^63 - 1) still fits 64 bits but not an int, so the offset stops at the smallest int.
    // In the next row the subtraction itself, 2^63 - 1 + 5, would leave the 64-bit range, so the
    // overflow has to be caught before subtracting.
    QTest::newRow("far beyond int") << qint64(1) << std::numeric_limits<qint64>::max() << std::numeric_limits<int>::min();
    QTest::newRow("far beyond int, ahead") << std::numeric_limits<qint64>::max() << qint64(-5)
                                           << std::numeric_limits<int>::max();
}

void tst_RecBookmarks::itemOffsets()
{
    QFETCH(qint64, timestamp);
    QFETCH(qint64, base);
    Bookmark bookmark;
    bookmark.id = 4;
    bookmark.name = QStringLiteral("n");
    bookmark.comment = QStringLiteral("c");
    bookmark.timestamp = timestamp;
    // No model takes this item, so the test has to free it.
    std::unique_ptr<QStandardItem> item(bookmark.ToItem(base));
    QTEST(item->data(BKM_ROLE_OFFSET).toInt(), "offset");
    QCOMPARE(item->data(BKM_ROLE_ID).toInt(), 4);
    QCOMPARE(item->data(BKM_ROLE_NAME).toString(), QStringLiteral("n"));
    QCOMPARE(item->data(BKM_ROLE_COMMENT).toString(), QStringLiteral("c"));
    // The name travels in BKM_ROLE_NAME, and the item's own display text has to stay empty.
    QVERIFY(item->text().isEmpty());
}

void tst_RecBookmarks::rowsOfARecording_data()
{
    QTest::addColumn<QList<qint64>>("timestamps");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QList<qint64>>("marks");
    QTest::addColumn<int>("skipped");
    // Has to equal the start that rowsOfARecording passes to BuildRows. With a length of 100, s -
    // 5 and s + 101 are skipped, while s, s + 30 and s + 100 give marks at 0, 30000 and 100000 ms:
    // both ends of the recording count as inside.
    const qint64 s = 1704268800;
    QTest::newRow("start, end, past the end, before")
        << QList<qint64>{s - 5, s, s + 30, s + 100, s + 101} << qint64(100) << QList<qint64>{0, 30000, 100000} << 2;
    QTest::newRow("one second apart") << QList<qint64>{s + 30, s + 31} << qint64(100) << QList<qint64>{30000, 31000}
                                      << 0;
    // 90000 s is 25 hours into a recording of 26; the mark is in milliseconds, 90000 * 1000 =
    // 90000000.
    QTest::newRow("after 25 hours of a long one") << QList<qint64>{s + 90000} << qint64(93600) << QList<qint64>{90000000}
                                                  << 0;
    QTest::newRow("none") << QList<qint64>{} << qint64(90) << QList<qint64>{} << 0;
}

void tst_RecBookmarks::rowsOfARecording()
{
    QFETCH(QList<qint64>, timestamps);
    QFETCH(qint64, length);
    const RecBookmarkRules::Rows rows = RecBookmarkRules::BuildRows(List(timestamps), 1704268800, length);
    QTEST(rows.marks, "marks");
    QTEST(rows.skipped, "skipped");
    // items and marks run in parallel: entry i of each belongs to the same bookmark, the item in
    // seconds and the mark in milliseconds.
    QCOMPARE(rows.items.size(), rows.marks.size());
    for (int i = 0; i < rows.items.size(); ++i) {
        QCOMPARE(qint64(rows.items.at(i)->data(BKM_ROLE_OFFSET).toInt()) * 1000, rows.marks.at(i));
    }
    // BuildRows leaves the items to its caller, and here no model has taken them over.
    qDeleteAll(rows.items);
}

// The model holds the offsets 0, 30, 31, 90 and 600 in rows 0 to 4. As editingRow, -1 means that
// no row is being edited; as the result, it means that the second is free. The edited row is
// passed over: 31 is a duplicate at row 2, but free while row 2 itself is edited.
void tst_RecBookmarks::duplicateSearch_data()
{
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("editingRow");
    QTest::addColumn<int>("row");
    QTest::newRow("free second") << 12 << -1 << -1;
    QTest::newRow("first") << 0 << -1 << 0;
    QTest::newRow("last") << 600 << -1 << 4;
    QTest::newRow("middle") << 31 << -1 << 2;
    QTest::newRow("its own second while edited") << 31 << 2 << -1;
    QTest::newRow("another's second while edited") << 30 << 2 << 1;
}

void tst_RecBookmarks::duplicateSearch()
{
    QStandardItemModel model;
    int id = 1;
    for (int offset : {0, 30, 31, 90, 600}) {
        model.appendRow(BkmRow(id++, offset));
    }
    QFETCH(int, second);
    QFETCH(int, editingRow);
    QTEST(RecBookmarkRules::FindDuplicateRow(model, second, editingRow), "row");
}

void tst_RecBookmarks::hoveredMark_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("mark");
    QTest::newRow("left of every mark") << 9 << -1;
    QTest::newRow("left edge") << 10 << 0;
    // The first mark covers the pixels 10 to 13. The hit area reaches one further, to left + width
    // = 14, and 15 is outside.
    QTest::newRow("one past the right edge") << 14 << 0;
    QTest::newRow("between") << 15 << -1;
    QTest::newRow("second") << 40 << 1;
    // The last entry has an empty rectangle at 0, so its left edge and left + width are both 0.
    // Tested like the others it would be hit at x 0, so it has to be left out.
    QTest::newRow("closing entry never") << 0 << -1;
}

void tst_RecBookmarks::hoveredMark()
{
    using Info = BorvSliderRectDecoration::RectDecorationInfo;
    const QList<Info> marks{Info{QRect(10, 0, 4, 6), 1000, false}, Info{QRect(40, 0, 4, 6), 9000, true},
                            Info{QRect(QPoint(0, 0), QPoint(-1, -1)), 100001, false}};
    QFETCH(int, x);
    QTEST(RecBookmarkRules::HoveredMark(marks, x), "mark");
}

void tst_RecBookmarks::hoverSelection()
{
    QStandardItemModel model;
    for (int offset : {10, 20, 30}) {
        model.appendRow(BkmRow(offset, offset));
    }
    const QModelIndex a = model.index(0, 0), b = model.index(1, 0), c = model.index(2, 0);
    // Without editing, the hovered rows as they are.
    QCOMPARE(RecBookmarkRules::HoverSelection({b, c}, QModelIndex(), false), (QList<QModelIndex>{b, c}));
    // The edited row is taken out of another mark's rows...
    QCOMPARE(RecBookmarkRules::HoverSelection({b, c}, b, false), (QList<QModelIndex>{c}));
    // ...and goes back over the editing mark: in front when it lies before, at the end after.
    QCOMPARE(RecBookmarkRules::HoverSelection({b, c}, a, true), (QList<QModelIndex>{a, b, c}));
    // The same rule with the edited row last: c goes behind a and b. With no hovered rows, the
    // edited one stands alone.
    QCOMPARE(RecBookmarkRules::HoverSelection({a, b}, c, true), (QList<QModelIndex>{a, b, c}));
    QCOMPARE(RecBookmarkRules::HoverSelection({}, b, true), (QList<QModelIndex>{b}));
}

void tst_RecBookmarks::hoverWindow()
{
    QStandardItemModel model;
    int id = 1;
    for (int offset : {0, 30, 31, 90}) {
        model.appendRow(BkmRow(id++, offset));
    }
    // Declared before the menu, so the menu is destroyed while its anchor still exists.
    QWidget anchor;
    RecBookmarkListMenu list(&anchor);
    list.SetModel(&model);
    QCOMPARE(list.GetFilteredSourceIndexList().size(), 4);
    // The range is half open: of the offsets 0, 30, 31 and 90, the start 30 is in and the end 90
    // is out. The returned indexes belong to the source model, so the rows are 1 and 2, not their
    // places in the filtered list.
    list.SetOffsetRange(30, 90);
    const QList<QModelIndex> rows = list.GetFilteredSourceIndexList();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).row(), 1);
    QCOMPARE(rows.at(1).row(), 2);
    const int rowHeight = list.GetDelegate()->GetHeight();
    // Each row takes its height plus 1 pixel, and 2 more pixels go to the list as a whole.
    QCOMPARE(list.GetListView()->height(), 2 * (rowHeight + 1) + 2);
    list.SetOffsetRange(0, 1000);
    // All four bookmarks are in this range, but the list grows no higher than three rows.
    QCOMPARE(list.GetListView()->height(), 3 * (rowHeight + 1) + 2);
    // The hide timer does not run while the pointer is over the list.
    list.StartHideTimer();
    QVERIFY(list.GetHideTimer()->isActive());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&list, &enter);
    QVERIFY(!list.GetHideTimer()->isActive());
    QCOMPARE(list.GetHideTimer()->interval(), 1000);
}

// The panel list has an icon at the left and one button at the right, the hover list two buttons
// side by side. The rightmost button spans x 270 to 289 in both, 10 pixels short of the row's
// edge. The hover list's other button ends at x 265, which leaves 4 pixels between the two.
void tst_RecBookmarks::delegateGeometry_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("visible");
    QTest::addColumn<QList<QRect>>("rects");
    // Row 300 x h at the origin: right edge 299; B = 24, I = 20.
    QTest::newRow("panel list") << 0 << 77 << QList<int>{0, 1}
                                << QList<QRect>{QRect(6, 4, 24, 24), QRect(270, 6, 20, 20)};
    QTest::newRow("hover list") << 1 << 81 << QList<int>{2, 3}
                                << QList<QRect>{QRect(246, 8, 20, 20), QRect(270, 8, 20, 20)};
}

void tst_RecBookmarks::delegateGeometry()
{
    QFETCH(int, style);
    QFETCH(QList<int>, visible);
    QFETCH(QList<QRect>, rects);
    BookmarkDelegate delegate(nullptr, style);
    QTEST(delegate.GetHeight(), "height");
    const QRect row(0, 0, 300, delegate.GetHeight());
    // Starts below the first kind and ends at the count itself, so numbers that are no button have
    // to be refused as well.
    for (int kind = -1; kind <= BookmarkDelegate::BTN_KIND_COUNT; ++kind) {
        QCOMPARE(delegate.IsBtnVisible(kind), visible.contains(kind));
    }
    for (int i = 0; i < visible.size(); ++i) {
        QCOMPARE(delegate.GetBtnRect(visible.at(i), row), rects.at(i));
    }
    QVERIFY(delegate.GetBtnPath(5).isEmpty());
    // A button's path has a %1 to be filled in, while the path of the plain icon has none.
    QVERIFY(delegate.GetBtnPath(BookmarkDelegate::BTN_EDIT).contains(QLatin1String("%1")));
    QVERIFY(!delegate.GetBtnPath(BookmarkDelegate::BTN_BOOKMARK).contains(QLatin1String("%1")));
    const BookmarkDelegateStyle &m = delegate.GetMetrics();
    QCOMPARE(delegate.GetNameRect(row).top(), m.topMargin + 4 + 20);
    QCOMPARE(delegate.GetCommentRect(row).top(), m.topMargin + 4 + 40);
    // The time ends just before the first button at the right: 299 - 40 = 259 against 270 in the
    // panel list, 299 - 64 = 235 against 246 in the hover list.
    QCOMPARE(delegate.GetTimeRect(row).right(), 299 - (style == 0 ? 40 : 64));
    // In the panel list the name starts at x 32 to clear the icon, which ends at 29; the hover
    // list has no icon, so its name starts at 10.
    QCOMPARE(delegate.GetNameRect(row).left(), style == 0 ? 32 : 10);
}

// edits, deletes and menus count the signals from one move, press and release on the button; a row
// expects one signal at most.
void tst_RecBookmarks::delegateButtons_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("edits");
    QTest::addColumn<int>("deletes");
    QTest::addColumn<int>("menus");
    QTest::newRow("more opens the context menu") << 0 << int(BookmarkDelegate::BTN_MORE) << true << 0 << 0 << 1;
    QTest::newRow("the icon is no button") << 0 << int(BookmarkDelegate::BTN_BOOKMARK) << true << 0 << 0 << 0;
    QTest::newRow("edit") << 1 << int(BookmarkDelegate::BTN_EDIT) << true << 1 << 0 << 0;
    QTest::newRow("delete") << 1 << int(BookmarkDelegate::BTN_DELETE) << true << 0 << 1 << 0;
    QTest::newRow("disabled edit") << 1 << int(BookmarkDelegate::BTN_EDIT) << false << 0 << 0 << 0;
}

void tst_RecBookmarks::delegateButtons()
{
    QFETCH(int, style);
    QFETCH(int, kind);
    QFETCH(bool, enabled);
    QStandardItemModel model;
    model.appendRow(BkmRow(1, 10));
    model.appendRow(BkmRow(2, 20));
    BookmarkDelegate delegate(nullptr, style);
    delegate.SetBtnEnabled(enabled);
    QSignalSpy edits(&delegate, &BookmarkDelegate::SigEditBookmark);
    QSignalSpy deletes(&delegate, &BookmarkDelegate::SigDeleteBookmark);
    QSignalSpy menus(&delegate, &BookmarkDelegate::SigShowContextMenu);
    QSignalSpy cursors(&delegate, &BorvListDelegate::SigCursorStyle);
    // Computed for a row at the origin, so the point is relative to its row; Mouse adds the offset
    // of row 1.
    const QPoint on = delegate.GetBtnRect(kind, QRect(0, 0, 300, delegate.GetHeight())).center();
    Mouse(delegate, model, QEvent::MouseMove, on, 1);
    Mouse(delegate, model, QEvent::MouseButtonPress, on, 1);
    // The bookmark icon takes no clicks, so it stays normal under a press even when the buttons
    // are enabled.
    const bool clickable = enabled && kind != BookmarkDelegate::BTN_BOOKMARK;
    QCOMPARE(delegate.GetBtnStatus(kind, model.index(1, 0)),
             !enabled ? QStringLiteral("disabled") : clickable ? QStringLiteral("pressed") : QStringLiteral("normal"));
    // The release falls on the same button and row as the press, which is what makes it a click.
    Mouse(delegate, model, QEvent::MouseButtonRelease, on, 1);
    QTEST(int(edits.count()), "edits");
    QTEST(int(deletes.count()), "deletes");
    QTEST(int(menus.count()), "menus");
    if (!edits.isEmpty()) {
        QCOMPARE(edits.first().at(0).toModelIndex().row(), 1);
    }
    // SigDeleteBookmark carries a list of indexes, unlike SigEditBookmark with its single one; a
    // click on one row puts just that row in the list.
    if (!deletes.isEmpty()) {
        const auto rows = deletes.first().at(0).value<QList<QModelIndex>>();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().row(), 1);
    }
    // The pointing hand while on a clickable button, the arrow otherwise.
    QCOMPARE(cursors.last().at(0).value<CURSOR_TYPE>(), clickable ? CURSOR_POINTING_HAND : CURSOR_ARROW);
    // Another row shows its buttons normal.
    QCOMPARE(delegate.GetBtnStatus(kind, model.index(0, 0)), enabled ? QStringLiteral("normal") : QStringLiteral("disabled"));
}

void tst_RecBookmarks::delegatePressElsewhere()
{
    QStandardItemModel model;
    model.appendRow(BkmRow(1, 10));
    model.appendRow(BkmRow(2, 20));
    // Style 1, the hover list, is the one that shows the delete button.
    BookmarkDelegate delegate(nullptr, 1);
    delegate.SetBtnEnabled(true);
    QSignalSpy deletes(&delegate, &BookmarkDelegate::SigDeleteBookmark);
    QSignalSpy cursors(&delegate, &BorvListDelegate::SigCursorStyle);
    const QPoint on = delegate.GetBtnRect(BookmarkDelegate::BTN_DELETE, QRect(0, 0, 300, delegate.GetHeight())).center();
    // Pressed on row 0, released over row 1's delete button: no click, row 1's button hovers.
    Mouse(delegate, model, QEvent::MouseButtonPress, on, 0);
    Mouse(delegate, model, QEvent::MouseButtonRelease, on, 1);
    QCOMPARE(deletes.count(), 0);
    QCOMPARE(delegate.GetBtnStatus(BookmarkDelegate::BTN_DELETE, model.index(1, 0)), QStringLiteral("hover"));
    // A right press is ignored entirely, also for the cursor.
    const int before = cursors.count();
    Mouse(delegate, model, QEvent::MouseButtonPress, on, 1, Qt::RightButton);
    QCOMPARE(cursors.count(), before);
    // The hover left by the release over row 1 is still there after the ignored press.
    QCOMPARE(delegate.GetBtnState(BookmarkDelegate::BTN_DELETE), int(BookmarkDelegate::STATE_HOVER));
    // Disabled: nothing reacts but the arrow.
    delegate.SetBtnEnabled(false);
    Mouse(delegate, model, QEvent::MouseButtonPress, on, 1);
    Mouse(delegate, model, QEvent::MouseButtonRelease, on, 1);
    QCOMPARE(deletes.count(), 0);
    QCOMPARE(cursors.last().at(0).value<CURSOR_TYPE>(), CURSOR_ARROW);
}

void tst_RecBookmarks::delegateDoubleClick()
{
    QStandardItemModel model;
    model.appendRow(BkmRow(1, 10));
    BookmarkDelegate delegate(nullptr, 0);
    delegate.SetBtnEnabled(true);
    QSignalSpy doubles(&delegate, &BorvListDelegate::SigDoubleClicked);
    const QPoint more = delegate.GetBtnRect(BookmarkDelegate::BTN_MORE, QRect(0, 0, 300, delegate.GetHeight())).center();
    // A double click on a button is not reported for the row.
    Mouse(delegate, model, QEvent::MouseButtonDblClick, more, 0);
    QCOMPARE(doubles.count(), 0);
    // This point lies between the icon, which ends at x 29, and the button that starts at 270, so
    // it counts for the row.
    Mouse(delegate, model, QEvent::MouseButtonDblClick, QPoint(100, 40), 0);
    QCOMPARE(doubles.count(), 1);
    // The icon at the left is no button: a double click on it counts for the row.
    Mouse(delegate, model, QEvent::MouseButtonDblClick, QPoint(10, 10), 0);
    QCOMPARE(doubles.count(), 2);
}

// timeLegal covers the three time fields and valid the whole form, so a bad name or description
// leaves timeLegal true. The end of the recording is still legal: in 90 s, 00:01:30 is 90 and
// passes, 00:01:31 is 91 and fails. A name needs 1 to 30 characters; a description may be empty
// and has at most 150.
void tst_RecBookmarks::menuValidation_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("descLength");
    QTest::addColumn<bool>("timeLegal");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << 600 << "0" << "01" << "05" << "Door" << 0 << true << true;
    // 30000 s is 8 h 20 min, enough for 7:00:00, which is 25200 s. This row and the next show that
    // a leading zero makes no difference.
    QTest::newRow("hour written 7") << 30000 << "7" << "0" << "0" << "n" << 0 << true << true;
    QTest::newRow("hour written 07") << 30000 << "07" << "0" << "0" << "n" << 0 << true << true;
    QTest::newRow("hour 24") << 30000 << "24" << "0" << "0" << "n" << 0 << false << false;
    QTest::newRow("minute 60") << 30000 << "0" << "60" << "0" << "n" << 0 << false << false;
    QTest::newRow("empty second") << 30000 << "0" << "0" << "" << "n" << 0 << false << false;
    QTest::newRow("90 s: 00:01:30") << 90 << "00" << "01" << "30" << "n" << 0 << true << true;
    QTest::newRow("90 s: 00:01:31") << 90 << "00" << "01" << "31" << "n" << 0 << false << false;
    QTest::newRow("name of 30") << 90 << "0" << "0" << "1" << QString(30, QLatin1Char('a')) << 0 << true << true;
    QTest::newRow("name of 31") << 90 << "0" << "0" << "1" << QString(31, QLatin1Char('a')) << 0 << true << false;
    QTest::newRow("empty name") << 90 << "0" << "0" << "1" << "" << 0 << true << false;
    QTest::newRow("description of 150") << 90 << "0" << "0" << "1" << "n" << 150 << true << true;
    QTest::newRow("description of 151") << 90 << "0" << "0" << "1" << "n" << 151 << true << false;
    // 47:59:59 is 172799 s out of 172800. 48:00:01 in the next row is 172801, one second past the
    // end.
    QTest::newRow("two days: hour 47") << 2 * 86400 << "47" << "59" << "59" << "n" << 0 << true << true;
    QTest::newRow("two days: hour 48") << 2 * 86400 << "48" << "0" << "1" << "n" << 0 << false << false;
}

void tst_RecBookmarks::menuValidation()
{
    QFETCH(int, length);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QString, second);
    QFETCH(QString, name);
    QFETCH(int, descLength);
    QWidget anchor;
    RecBookmarkSettingMenu menu(&anchor);
    QStandardItemModel recs;
    recs.appendRow(Recording(1704268800, length));
    menu.UpdateFromRec(recs.index(0, 0));
    // Comes after the recording, whose length sets the limit for the time fields. The invalid
    // index opens the form for a new bookmark, here at second 0; the fields are then overwritten
    // with the row's texts.
    menu.UpdateFromBookmark(QModelIndex(), 0);
    menu.GetHourEdit()->setText(hour);
    menu.GetMinuteEdit()->setText(minute);
    menu.GetSecondEdit()->setText(second);
    menu.GetNameEdit()->setText(name);
    menu.GetDescEdit()->setPlainText(QString(descLength, QLatin1Char('d')));
    QTEST(menu.IsValid(), "valid");
    QTEST(menu.IsTimeEditAllValid(), "timeLegal");
}

void tst_RecBookmarks::menuPrepared()
{
    QWidget anchor;
    RecBookmarkSettingMenu menu(&anchor);
    QStandardItemModel recs;
    recs.appendRow(Recording(1704268800, 90));
    menu.UpdateFromRec(recs.index(0, 0));
    QCOMPARE(menu.GetServerId(), 0);
    QCOMPARE(menu.GetRecStartTime(), qint64(1704268800));
    QCOMPARE(menu.GetRecLength(), 90);
    QCOMPARE(menu.GetBookmark().eventId, 7003);
    QCOMPARE(menu.GetBookmark().cameraId, 61);
    // A new bookmark at the current second, named by its title.
    menu.UpdateFromBookmark(QModelIndex(), 65);
    QCOMPARE(menu.GetTitle()->GetCompleteText(), StrTable::LoadStr(StrTable::event_new_bookmark));
    QCOMPARE(menu.GetNameEdit()->text(), StrTable::LoadStr(StrTable::event_new_bookmark));
    // 65 s is 0 h, 1 min and 5 s, with each field padded to two digits.
    QCOMPARE(menu.GetHourEdit()->text(), QStringLiteral("00"));
    QCOMPARE(menu.GetMinuteEdit()->text(), QStringLiteral("01"));
    QCOMPARE(menu.GetSecondEdit()->text(), QStringLiteral("05"));
    QCOMPARE(menu.GetTime(), 65);
    QCOMPARE(menu.GetBookmark().id, 0);
    // A row to edit fills the form from the row.
    QStandardItemModel rows;
    rows.appendRow(BkmRow(42, 30, QStringLiteral("Gate")));
    rows.item(0)->setData(QStringLiteral("opened"), BKM_ROLE_COMMENT);
    // The second argument, the current second, does not count for an existing row: the time
    // becomes the row's own 30, not 65.
    menu.UpdateFromBookmark(rows.index(0, 0), 65);
    QCOMPARE(menu.GetTitle()->GetCompleteText(), StrTable::LoadStr(StrTable::event_edit_bookmark));
    QCOMPARE(menu.GetTime(), 30);
    QCOMPARE(menu.GetNameEdit()->text(), QStringLiteral("Gate"));
    QCOMPARE(menu.GetDescEdit()->toPlainText(), QStringLiteral("opened"));
    QCOMPARE(menu.GetBookmark().id, 42);
    // Only a shown menu has an edited row.
    QVERIFY(!menu.GetEdittingBkmIndex().isValid());
    anchor.show();
    menu.SetVisible(true);
    QCOMPARE(menu.GetEdittingBkmIndex().row(), 0);
    // A typed legal time is announced; the duplicate mark holds until the next validation.
    QSignalSpy times(&menu, &RecBookmarkSettingMenu::SigUpdateBkmTime);
    // 3725 % 90 is 35, which lies inside the recording's 90 s.
    menu.SetTime(3725 % 90);
    menu.SlotTimeChanged();
    QCOMPARE(times.count(), 1);
    QCOMPARE(times.first().at(0).toInt(), 3725 % 90);
    // The duplicate is marked by a call from outside. The time 35 is legal by range, which is why
    // Validate() clears the mark again below.
    menu.SetInvalidDuplicateTime();
    QVERIFY(!menu.IsTimeEditAllValid());
    QCOMPARE(menu.GetSecondEdit()->toolTip(), StrTable::LoadStr(StrTable::event_bookmark_same_timestamp));
    menu.Validate();
    QVERIFY(menu.IsTimeEditAllValid());
    // Past the end: the range message with both bounds.
    menu.SetTime(91);
    // 91 is past the 90 s, so nothing is announced and the signal count stays at 1.
    menu.SlotTimeChanged();
    QCOMPARE(times.count(), 1);
    QVERIFY(menu.GetHourEdit()->toolTip().contains(QLatin1String("00:00:00")));
    QVERIFY(menu.GetHourEdit()->toolTip().contains(QLatin1String("00:01:30")));
}

void tst_RecBookmarks::menuLongRecording()
{
    QWidget anchor;
    RecBookmarkSettingMenu menu(&anchor);
    QStandardItemModel recs;
    // 93600 s is 26 hours, so the hour field has to accept more than 23; the bookmark at 90000 s
    // reads 25:00:00.
    recs.appendRow(Recording(1704276000, 93600));
    menu.UpdateFromRec(recs.index(0, 0));
    QStandardItemModel rows;
    rows.appendRow(BkmRow(9, 90000));
    // A bookmark after 25 hours opens legal and keeps its time.
    menu.UpdateFromBookmark(rows.index(0, 0), 0);
    QCOMPARE(menu.GetHourEdit()->text(), QStringLiteral("25"));
    QVERIFY(menu.IsValid());
    QCOMPARE(menu.GetTime(), 90000);
    // A shorter recording afterwards gets the 0-23 field back.
    QStandardItemModel shorter;
    shorter.appendRow(Recording(1704276000, 600));
    menu.UpdateFromRec(shorter.index(0, 0));
    menu.GetHourEdit()->setText(QStringLiteral("25"));
    QVERIFY(!menu.IsValid());
}

// stays means that the menu remains open with its time marked as illegal, message that a message
// box appears, and id is the bookmark's id afterwards. A saved bookmark takes its id from the
// reply, where a text instead of a number reads as 0; a refusal keeps the old id 5.
void tst_RecBookmarks::menuSaveReplies_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("stays");
    QTest::addColumn<bool>("message");
    QTest::addColumn<int>("id");
    QTest::newRow("saved") << true << R"({"id": 812})" << false << false << 812;
    QTest::newRow("saved without id") << true << R"({"id": "812"})" << false << false << 0;
    QTest::newRow("same second") << false << R"({"success": false, "error": {"code": 551}})" << true << false << 5;
    QTest::newRow("other refusal") << false << R"({"success": false, "error": {"code": 117}})" << false << true << 5;
}

void tst_RecBookmarks::menuSaveReplies()
{
    QFETCH(bool, ok);
    QFETCH(QString, reply);
    QFETCH(bool, stays);
    QFETCH(bool, message);
    QWidget anchor;
    anchor.resize(600, 400);
    anchor.show();
    RecBookmarkSettingMenu menu(&anchor);
    QStandardItemModel recs;
    recs.appendRow(Recording(1704268800, 90));
    menu.UpdateFromRec(recs.index(0, 0));
    QStandardItemModel rows;
    rows.appendRow(BkmRow(5, 30));
    menu.UpdateFromBookmark(rows.index(0, 0), 0);
    menu.SetVisible(true);
    QSignalSpy hidden(&menu, &BorvFloatMenu::SigFloatMenuHide);
    // The reply handler is called directly with the row's reply, so no request is sent.
    menu.SaveBookmarkBack(ok, Parse(reply), Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(menu.isVisible(), stays);
    // The hide signal has to come exactly once when the menu closes and not at all when it stays.
    QCOMPARE(hidden.count(), stays ? 0 : 1);
    QCOMPARE(!menu.IsTimeEditAllValid(), stays);
    QCOMPARE(!MsgBoxes().isEmpty(), message);
    QTEST(menu.GetBookmark().id, "id");
    // A box left open would still be there for the next row and upset its check on MsgBoxes().
    for (BorvMsgWidget *box : MsgBoxes()) {
        box->close();
    }
}

void tst_RecBookmarks::descriptionSwallowsReturn()
{
    BkmDescTextEdit edit;
    edit.setPlainText(QStringLiteral("ab"));
    // setPlainText leaves the cursor at the start, where the typed c would give "cab".
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    // Return and the keypad's Enter are separate keys in Qt, so both are tried; a line break from
    // either would show in the final text.
    QTest::keyClick(&edit, Qt::Key_Enter);
    QTest::keyClick(&edit, Qt::Key_C);
    QCOMPARE(edit.toPlainText(), QStringLiteral("abc"));
    QCOMPARE(edit.placeholderText(), StrTable::LoadStr(StrTable::vtry_common_common_description));
}

void tst_RecBookmarks::fadeOutImage()
{
    // 401 * 1.5 is 601.5 and 301 * 1.5 is 451.5; both halves go up to the next whole pixel.
    QCOMPARE(FadeOutImgWidget::TargetSize(QSize(401, 301), 1.5), QSize(602, 452));
    QCOMPARE(FadeOutImgWidget::TargetSize(QSize(400, 300), 1.0), QSize(400, 300));
    // 0.5 * 255 is 127.5, which is cut to 127.
    QCOMPARE(FadeOutImgWidget::MaskAlpha(0.5f), 127);
    QCOMPARE(FadeOutImgWidget::MaskAlpha(0.0f), 0);
    FadeOutImgWidget fade(nullptr);
    fade.resize(200, 100);
    // Without a picture Start does nothing.
    fade.Start();
    QCOMPARE(fade.GetAnimation().state(), QAbstractAnimation::Stopped);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::white);
    fade.SetFadeOutImg(picture);
    fade.Start();
    QCOMPARE(fade.GetAnimation().state(), QAbstractAnimation::Running);
    QCOMPARE(fade.GetAnimation().duration(), 500);
    // Jumps to the end of the 500 ms instead of waiting. The opacity ends at 0.5, so the picture
    // is darkened by half and not fully black.
    fade.GetAnimation().setCurrentTime(500);
    QCOMPARE(fade.GetOpacity(), 0.5f);
    // Painted at the widget's size, darkened to alpha 127.
    const QImage shot = fade.grab().toImage();
    // The 64 x 32 picture is scaled to the widget's size; the numbers hold for a device pixel
    // ratio of 1.
    QCOMPARE(fade.GetCache().size(), QSize(200, 100));
    // White under a black mask of alpha 127 leaves 255 - 127 = 128.
    QCOMPARE(qRed(shot.pixel(100, 50)), 255 - 127 * 255 / 255);
    // A null picture stops the darkening.
    fade.Start();
    fade.SetFadeOutImg(QImage());
    QCOMPARE(fade.GetAnimation().state(), QAbstractAnimation::Stopped);
}

void tst_RecBookmarks::settingItem()
{
    auto *button = new BorvBaseButton();
    button->setCheckable(true);
    RecPlayerSettingItem item(QStringLiteral("Image Enhancement"), button, nullptr);
    item.resize(200, 30);
    item.show();
    QSignalSpy clicks(&item, &RecPlayerSettingItem::SigClicked);
    QTest::mouseClick(&item, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(&item, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicks.count(), 0);
    // x 199 is the last column of the item's 200 pixels, so the item has to react right up to its
    // edge.
    QTest::mouseClick(&item, Qt::LeftButton, Qt::NoModifier, QPoint(199, 15));
    QCOMPARE(clicks.count(), 1);
    QVERIFY(item.IsChecked());
    // A press on the item released outside it clicks nothing.
    QTest::mousePress(&item, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // x 250 lies outside the item's width of 200, so press and release do not add up to a click.
    QTest::mouseRelease(&item, Qt::LeftButton, Qt::NoModifier, QPoint(250, 10));
    QCOMPARE(clicks.count(), 1);
    // SetChecked emits nothing.
    QSignalSpy toggles(button, &QAbstractButton::toggled);
    // The click above left the item checked, so this call changes nothing and the next one is the
    // real change; neither may emit toggled.
    item.SetChecked(true);
    item.SetChecked(false);
    QCOMPARE(toggles.count(), 0);
    QVERIFY(!item.IsChecked());
    // A disabled button is not clicked.
    button->setEnabled(false);
    // Click() goes by the button's enabled state, so the count stays at 1 even for a call from
    // code.
    item.Click();
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(item.toolTip(), QStringLiteral("Image Enhancement"));
}

void tst_RecBookmarks::settingPanelPlace()
{
    QWidget window;
    window.resize(800, 600);
    QList<BorvBaseView *> views;
    auto *layoutPanel = new BorvPlayerLayoutPanel(&window, views);
    // QRect counts its last pixel as its right and bottom edge, so this panel ends at x 50 + 599 =
    // 649 and y 40 + 399 = 439.
    layoutPanel->setGeometry(50, 40, 600, 400);
    window.show();
    auto *panel = new RecSettingPanel(&window, layoutPanel);
    panel->resize(120, 70);
    // Showing the panel places it. With its corner at (639, 429) and a size of 120 x 70, its
    // top-left lands at (520, 360).
    panel->SetVisible(true);
    // Its bottom-right corner 10 px inside the layout panel's.
    QCOMPARE(panel->geometry().bottomRight(), QPoint(50 + 599 - 10, 40 + 399 - 10));
    // Once the layout panel is gone it stays where it was.
    const QPoint kept = panel->pos();
    delete layoutPanel;
    // Hiding and showing again runs the placement once more, now with the layout panel deleted, so
    // the panel has to notice that it is gone and must not read its geometry.
    panel->SetVisible(false);
    panel->SetVisible(true);
    QCOMPARE(panel->pos(), kept);
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(tst_RecBookmarks)
#include "tst_RecBookmarks.moc"
