// Recording rows: status texts, mode badges, pen colours, right-hand texts, title layout with
// the bookmark link and wrapping label chips, remark wrapping, row sizes and the render cache,
// the bookmark table's pages and link clicks (on the links of the row's last paint only), and
// the playlist and alert-history variants.

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/recording/AlertHistoryPlayListDelegate.h"
#include "apps/recording/RecListDelegate.h"
#include "apps/recording/RecPlaylistDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/Bookmark.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListView.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

// 73 is 1 + 8 + 64. Some tests use plain mode 1 for contrast: there the title keeps one line and
// the row shows the camera's own name.
constexpr int kListMode = 73;
// The option rectangles, the images painted on and the list view share this width, so layout and
// painting agree.
constexpr int kRowWidth = 900;

// Fills the roles from a JSON record the way RecUtils does it; tests then overwrite single roles.
// The recording lasts 600 seconds, which is the "00:10:00" in the expected texts. The model takes
// ownership on appendRow().
QStandardItem *Row(const QString &name, int startTime = 1704067200)
{
    auto *item = new QStandardItem();
    Json::Value rec(Json::objectValue);
    rec["id"] = 1;
    rec["camera_name"] = name.toStdString();
    rec["startTime"] = startTime;
    rec["stopTime"] = startTime + 600;
    RecUtils::SetItemData(item, rec, true, false, REC_SRC_RECORDING, false);
    return item;
}

// Id, name and comment carry the same running number, so a test can tell from "Mark 6" or id 7
// which entry of the list it was given.
QVariantList Bookmarks(int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i) {
        Bookmark bookmark;
        bookmark.id = i;
        bookmark.timestamp = 1704067200 + i;
        bookmark.name = QStringLiteral("Mark %1").arg(i);
        bookmark.comment = QStringLiteral("Note %1").arg(i);
        list.append(QVariant::fromValue(bookmark));
    }
    return list;
}

// The default height 68 is that of a plain row with one title line and no open table.
QStyleOptionViewItem Option(int top = 0, int height = 68)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, top, kRowWidth, height);
    return option;
}

RecLabel Label(int categ, int type, const QString &text, bool enabled = true)
{
    RecLabel label(categ, type);
    label.text = text;
    label.enabled = enabled;
    label.background = QColor(QStringLiteral("#E0ECFF"));
    // Assigning the background field does not touch the text colour, so it is derived here
    // explicitly.
    label.textColor = RecLabel::TextColorFor(label.background);
    return label;
}

// Dark text ink (the rows' pen colours) on the light row background.
bool IsInk(QRgb pixel)
{
    // The default pen colour #36434d has a qGray value of 64, well under the limit, while a light
    // background lies well over it.
    return qGray(pixel) < 140;
}

// The rightmost ink column of the lines [top, top + height) between left and right; -1 for none.
int InkRight(const QImage &image, int left, int right, int top, int height)
{
    // Scans from the right and stops at the first hit, so gaps between words do not matter. Both
    // limits are clipped to the image, as pixel() must not be called outside it.
    for (int x = qMin(right, image.width() - 1); x >= left; --x) {
        for (int y = top; y < top + height && y < image.height(); ++y) {
            if (IsInk(image.pixel(x, y))) {
                return x;
            }
        }
    }
    return -1;
}

// The first and last column of one line holding exactly the colour; (-1, -1) for none.
QPair<int, int> ColourSpan(const QImage &image, int y, const QColor &colour)
{
    // Text inside the span breaks up the colour, so only the outer two hits are kept.
    // QColor::rgb() has full alpha, and so do the pixels of the RGB32 image that Shoot() returns;
    // otherwise nothing would match.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == colour.rgb()) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// Paints the list the way the screen does (through the view's own paint event) and returns it.
QImage Shoot(BorvListView &view)
{
    // Lays the rows out first, so that the picture shows sizes that follow the latest model data.
    view.doItemsLayout();
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Most tests ask the delegate directly, with a null parent and a model of one or two rows. Where
// layout and painting must agree, the result is drawn and its pixels are measured.
class tst_RecListDelegate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void statusText_data();
    void statusText();
    void modeBadge_data();
    void modeBadge();
    void penColour();
    void titleRight_data();
    void titleRight();
    void descRight_data();
    void descRight();
    void checkedLabels();
    void bookmarkCount_data();
    void bookmarkCount();
    void titleWrapsLabels();
    void titleDrawnAsLaidOut_data();
    void titleDrawnAsLaidOut();
    void remarkWords_data();
    void remarkWords();
    void remarkWrapsAndCutsLongWords();
    void rowSizeAndRenderCache();
    void bookmarkPagesAndLinks();
    void paintsEveryKindOfRow();
    void playlistDuration_data();
    void playlistDuration();
    void playlistRows();
    void alertHistoryTitleRight();
};

void tst_RecListDelegate::initTestCase()
{
    // No server is started here: what the rows show comes from the model's roles alone.
    QVERIFY(InitKitTestEnv(false));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_RecListDelegate::statusText_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // Flags 3 hold bits 1 and 2, and bit 1 wins. Any non-zero flags also outrank the locked and
    // recording states.
    QTest::newRow("truncating wins") << 3 << true << true << 1 << "Truncating";
    QTest::newRow("locking") << 2 << false << false << 1 << "Locking";
    QTest::newRow("unlocking") << 4 << false << false << 1 << "Unlocking";
    QTest::newRow("deleting") << 8 << true << false << 1 << "Deleting";
    // Bit 16 has no text, yet it still hides "Locked" and "Recording": the row shows no status at
    // all.
    QTest::newRow("other bits only") << 16 << true << true << 1 << "";
    QTest::newRow("locked even while recording") << 0 << true << true << 1 << "Locked";
    QTest::newRow("recording") << 0 << false << true << 1 << "Recording";
    // Source kind 16 is the I/O module, which has its own word for a recording that is still
    // running.
    QTest::newRow("I/O module still recording") << 0 << false << true << 16 << "Activating";
    QTest::newRow("nothing") << 0 << false << false << 1 << "";
}

void tst_RecListDelegate::statusText()
{
    QFETCH(int, flags);
    QFETCH(bool, locked);
    QFETCH(bool, recording);
    QFETCH(int, kind);
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("Gate"));
    item->setData(flags, REC_ROLE_STATUS_FLAGS);
    item->setData(locked, REC_ROLE_LOCKED);
    item->setData(recording, REC_ROLE_RECORDING);
    item->setData(kind, REC_ROLE_SRC_KIND);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    QTEST(delegate.GetStatusString(model.index(0, 0)), "expected");
}

void tst_RecListDelegate::modeBadge_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("icon");
    QTest::newRow("continuous") << 1 << "icon_continue_path";
    QTest::newRow("motion") << 2 << "icon_motion_path";
    QTest::newRow("custom 1") << 3 << "icon_custom1_path";
    QTest::newRow("custom 2") << 4 << "icon_custom2_path";
    QTest::newRow("manual 5") << 5 << "icon_manual_path";
    QTest::newRow("manual 6") << 6 << "icon_manual_path";
    QTest::newRow("edge") << 8 << "icon_edge_path";
    QTest::newRow("action rule") << 9 << "icon_actionrule_path";
    QTest::newRow("advanced continuous") << 10 << "icon_adv_cont_path";
    QTest::newRow("closing: the animation frame") << -1 << "loading_path";
    QTest::newRow("mode 0: none") << 0 << "";
    QTest::newRow("mode 7: none") << 7 << "";
    QTest::newRow("unknown: none") << 42 << "";
}

void tst_RecListDelegate::modeBadge()
{
    QFETCH(int, mode);
    QFETCH(QString, icon);
    const QString path = RecListDelegate::ModeBadgePath(mode, 3);
    // Every string contains the empty string, so the contains() check below would pass for any
    // path when no icon is expected. Comparing the emptiness of both closes that gap.
    QCOMPARE(path.isEmpty(), icon.isEmpty());
    QVERIFY2(path.contains(icon), qPrintable(path));
}

void tst_RecListDelegate::penColour()
{
    QStandardItemModel model;
    model.appendRow(Row(QStringLiteral("a")));
    RecListDelegate delegate(nullptr, kListMode);
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(delegate.GetPenColor(index).name(), QStringLiteral("#36434d"));
    model.setData(index, true, REC_ROLE_VIEWED);
    QCOMPARE(delegate.GetPenColor(index).name(), QStringLiteral("#11aae6"));
    // The viewed flag stays set, which shows that the colour for playing outranks the one for
    // viewed.
    model.setData(index, true, REC_ROLE_PLAYING);
    QCOMPARE(delegate.GetPenColor(index).name(), QStringLiteral("#ffffff"));
}

void tst_RecListDelegate::titleRight_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exactly 1024 MB") << 1024.0 << "00:10:00 (1024 MB)";
    QTest::newRow("1536 MB") << 1536.0 << "00:10:00 (1.50 GB)";
    // The size is rounded before it is compared with the limit: 1024.4 becomes 1024 and stays in
    // MB. Above 1024 the unit changes, and 1536 / 1024 gives 1.50 GB.
    QTest::newRow("rounded first") << 1024.4 << "00:10:00 (1024 MB)";
    QTest::newRow("small") << 0.6 << "00:10:00 (1 MB)";
}

void tst_RecListDelegate::titleRight()
{
    QFETCH(double, size);
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("a"));
    item->setData(size, REC_ROLE_SIZE);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    QTEST(delegate.GetTitleRightText(model.index(0, 0)), "expected");
}

void tst_RecListDelegate::descRight_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    QTest::newRow("named server") << "Server 3" << "[Server 3]";
    // The host's own recordings name no server: no empty brackets.
    QTest::newRow("no server name") << "" << "";
}

void tst_RecListDelegate::descRight()
{
    QFETCH(QString, server);
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("a"));
    item->setData(server, REC_ROLE_SERVER_NAME);
    model.appendRow(item);
    QTEST(RecListDelegate::GetDescRightText(model.index(0, 0)), "expected");
}

void tst_RecListDelegate::checkedLabels()
{
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("a"));
    item->setData(2, REC_ROLE_SYSTEM_LABEL);
    // 5 is bits 1 and 4: the custom labels "Incident" and "Off". The latter is disabled and must
    // not appear in the result.
    item->setData(5, REC_ROLE_CUSTOM_LABEL);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    delegate.SlotLabelChanged({Label(1, 1, "Person"), Label(1, 2, "Vehicle"), Label(2, 1, "Incident"),
                               Label(2, 2, "Other"), Label(2, 4, "Off", false)});
    // Label-list order; system labels by the system bits, custom ones by the custom bits; no disabled ones.
    QCOMPARE(delegate.GetCheckedLabelList(model.index(0, 0)), (QList<int>{1, 2}));
    // Widths are kept for every label, disabled ones too, so that the positions in the label list
    // also index the widths.
    QCOMPARE(delegate.GetLabelWidths().size(), 5);
    QVERIFY(delegate.GetLabelWidths().at(1) > delegate.GetLabelWidths().at(4));
}

void tst_RecListDelegate::bookmarkCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    // No bookmarks means an empty text and so no link; the singular form is used for exactly one.
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << QStringLiteral("1 Bookmark");
    QTest::newRow("two") << 2 << QStringLiteral("2 Bookmarks");
}

void tst_RecListDelegate::bookmarkCount()
{
    QFETCH(int, count);
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("Gate"));
    item->setData(count, REC_ROLE_BKM_COUNT);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    QTEST(delegate.GetBookmarkString(model.index(0, 0)), "text");
}

void tst_RecListDelegate::titleWrapsLabels()
{
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("Gate"));
    // 1023 sets the ten lowest bits, so the row carries all ten labels made below.
    item->setData(1023, REC_ROLE_CUSTOM_LABEL);
    item->setData(13, REC_ROLE_BKM_COUNT);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    QList<RecLabel> labels;
    for (int i = 0; i < 10; ++i) {
        labels.append(Label(2, 1 << i, QStringLiteral("Label number %1").arg(i)));
    }
    delegate.SlotLabelChanged(labels);
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(delegate.GetBookmarkString(index), QStringLiteral("13 Bookmarks"));

    const RecListDelegate::RenderInfo wide = delegate.GetRenderInfo(index, 5000);
    // Each break names the label at which a new line starts, and the list closes with the label
    // count. One line holding everything is therefore just {10}.
    QCOMPARE(wide.titleBreaks, QList<int>{10});
    const RecListDelegate::RenderInfo narrow = delegate.GetRenderInfo(index, 300);
    // More than two entries mean at least three title lines. The link still fits beside the name,
    // so -1 is absent.
    QVERIFY(narrow.titleBreaks.size() > 2);
    QCOMPARE(narrow.titleBreaks.last(), 10);
    QVERIFY(!narrow.titleBreaks.contains(-1));
    // So narrow that the link itself goes to the second line.
    const RecListDelegate::RenderInfo tiny = delegate.GetRenderInfo(index, 60);
    // -1 comes before label 0 and marks the bookmark link as the first thing to move down.
    QCOMPARE(tiny.titleBreaks.first(), -1);
    // Every label then opens a line of its own.
    QCOMPARE(tiny.titleBreaks.size(), 12);
}

void tst_RecListDelegate::titleDrawnAsLaidOut_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("bookmarks");
    // The rows differ in what follows the name: nothing, a status text or the bookmark link. Each
    // of them shifts the place where the label chip must start.
    QTest::newRow("name only") << false << false << 0;
    QTest::newRow("recording") << true << false << 0;
    QTest::newRow("locked") << false << true << 0;
    QTest::newRow("bookmark link") << false << false << 3;
}

// The client's application font names a family that is not installed, with substitutes, and the
// style sheet gives the list another family. Drawn on the list, the texts take the style sheet's
// family; whatever follows the name (the state text, the bookmark link, the label chips) must be
// placed with that font's widths, not with those of the application font's substitute.
void tst_RecListDelegate::titleDrawnAsLaidOut()
{
    QFETCH(bool, recording);
    QFETCH(bool, locked);
    QFETCH(int, bookmarks);
    const AbsentAppFontFamily absent;
    const QFont appFont = AbsentAppFontFamily::Font();

    const QString name = QStringLiteral("Loading dock north gate (10.0.0.6)");
    QStandardItemModel model;
    QStandardItem *item = Row(name);
    item->setData(recording, REC_ROLE_RECORDING);
    item->setData(locked, REC_ROLE_LOCKED);
    item->setData(bookmarks, REC_ROLE_BKM_COUNT);
    model.appendRow(item);
    BorvListView view;
    view.setStyleSheet(QStringLiteral("QWidget { font-family: \"DejaVu Sans\"; font-size: 12px; }"));
    view.resize(kRowWidth, 200);
    view.setModel(&model);
    auto *delegate = new RecListDelegate(&view, kListMode);
    // The labels arrive before the delegate has its view, as in the gallery.
    const RecLabel label = Label(2, 1, QStringLiteral("Loading bay"));
    // Widths measured now cannot use the view's font yet. They have to be taken again later, which
    // the GetLabelWidths() check near the end proves.
    delegate->SlotLabelChanged({label});
    view.SetItemDelegate(delegate);
    // The layout of a row is cached. Without this connection the label bit set further down would
    // be painted with the layout made for a row without labels.
    connect(&model, &QStandardItemModel::dataChanged, delegate, &RecListDelegate::SloForceUpdateRenderMap);
    // A style sheet font is applied when the widget is polished. Read earlier, the viewport's font
    // would still be the application's.
    view.ensurePolished();

    // The widths the rows are drawn with: the list's font at the rows' pixel size.
    QFont normal = view.viewport()->font();
    normal.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    normal.setWeight(QFont::Normal);
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    // Checks the premise: if both fonts gave the same width, a layout using the wrong one would
    // pass unnoticed.
    QVERIFY2(QFontMetrics(normal).horizontalAdvance(name) != QFontMetrics(appFont).horizontalAdvance(name),
             "the substitute measures as the list's font: the case shows nothing");
    const QModelIndex index = model.index(0, 0);
    // The name is drawn bold, while the status and the link use the normal weight, so the end is
    // summed up from separate metrics.
    int end = QFontMetrics(bold).horizontalAdvance(name);
    const QString status = delegate->GetStatusString(index);
    if (!status.isEmpty()) {
        end += QFontMetrics(normal).horizontalAdvance(QStringLiteral(" - ") + status);
    }
    const QString link = delegate->GetBookmarkString(index);
    if (!link.isEmpty()) {
        // The link follows after a gap of 6 pixels and the bookmark icon, whose size comes from
        // the skin.
        end += 6 + GetSkinInstance()->GetInt(SKIN_MODULE::BOOKMARK, SKIN_BOOKMARK::BKM_ICON_SIZE) +
               QFontMetrics(normal).horizontalAdvance(link);
    }

    QStyleOptionViewItem option;
    // The view's own rectangle for the row puts the title into viewport coordinates, the same as
    // those of the grabbed picture.
    option.rect = view.visualRect(index);
    const QRect title = delegate->GetTitleRect(option, index);
    const int lineHeight = RecListDelegate::kLineHeight;
    // Without a label the texts end where their widths say, neither cut short nor pushed on.
    const int inkEnd = InkRight(Shoot(view), title.left(), title.right(), title.top(), lineHeight) - title.left();
    // An advance width includes blank space after the last glyph, so the ink may stop a few pixels
    // early. One pixel over is allowed for smoothed edges.
    QVERIFY2(inkEnd >= end - 4 && inkEnd <= end + 1, qPrintable(QStringLiteral("ink to %1, texts %2 wide").arg(inkEnd).arg(end)));

    // The chip: 6 pixels after the texts, as wide as its text in the list's font plus 12, in the
    // label's colour, its text inside it.
    model.setData(index, 1, REC_ROLE_CUSTOM_LABEL);
    const QImage shot = Shoot(view);
    // Measured along the middle of the title line. Only pixels of exactly the label's colour
    // count, so the chip's text does not.
    const QPair<int, int> chip = ColourSpan(shot, title.top() + lineHeight / 2, label.background);
    QVERIFY2(chip.first >= 0, "no chip in the label's colour");
    QCOMPARE(chip.first - title.left(), end + 6);
    const int textWidth = int(QFontMetricsF(normal).boundingRect(label.text).width() + 1);
    // The 12 pixels are the chip's padding around its text; one pixel is left for rounding.
    QVERIFY2(qAbs(chip.second - chip.first + 1 - (textWidth + 12)) <= 1,
             qPrintable(QStringLiteral("chip %1 wide, text %2").arg(chip.second - chip.first + 1).arg(textWidth)));
    QCOMPARE(delegate->GetLabelWidths(), QList<int>{textWidth});
    int chipInk = -1;
    for (int x = chip.first; x < shot.width(); ++x) {
        for (int y = title.top(); y < title.top() + lineHeight; ++y) {
            const QColor pixel = shot.pixelColor(x, y);
            // Picks out the chip's bluish text. Its background #E0ECFF has blue only 31 above red
            // (255 - 224), and the row's pen #36434d only 23 (77 - 54), so neither passes the
            // limit of 60.
            if (pixel.blue() > pixel.red() + 60 && qGray(pixel.rgb()) < 170) {
                chipInk = x;
            }
        }
    }
    // The text has to end at least 3 pixels inside the chip's right edge, or it would look cut
    // off.
    QVERIFY2(chipInk > chip.first && chipInk <= chip.second - 3,
             qPrintable(QStringLiteral("chip text to %1, chip %2 to %3").arg(chipInk).arg(chip.first).arg(chip.second)));
}

void tst_RecListDelegate::remarkWords_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QStringList>("words");
    // Tabs, line breaks and runs of blanks all part words, and no empty words come out between
    // them.
    QTest::newRow("tabs and runs of spaces") << "a\tb   c" << QStringList{"a", "b", "c"};
    QTest::newRow("line breaks") << "x\r\ny\vz" << QStringList{"x", "y", "z"};
    QTest::newRow("leading and trailing blanks") << "  a  " << QStringList{"a"};
    QTest::newRow("one space is one word") << " " << QStringList{" "};
    // A remark made only of blanks or control characters still gives one word, a single space;
    // only the empty remark gives none.
    QTest::newRow("control characters only") << "\t\n" << QStringList{" "};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_RecListDelegate::remarkWords()
{
    QFETCH(QString, remark);
    QTEST(RecListDelegate::SplitRemark(remark), "words");
}

void tst_RecListDelegate::remarkWrapsAndCutsLongWords()
{
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("a"));
    // 200 capital letters without a blank cannot fit a width of 400, so wrapping at spaces is not
    // enough and the word itself must be cut.
    item->setData(QStringLiteral("short words then %1 end").arg(QString(200, QLatin1Char('W'))), REC_ROLE_REMARK);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    const QModelIndex index = model.index(0, 0);
    const RecListDelegate::RenderInfo info = delegate.GetRenderInfo(index, 400);
    // The long word is cut into pieces that fill whole lines; the breaks end with the piece count.
    QVERIFY(info.descWords.size() > 5);
    QCOMPARE(info.descBreaks.last(), info.descWords.size());
    QCOMPARE(info.descWords.first(), QStringLiteral("short"));
    QCOMPARE(info.descWords.last(), QStringLiteral("end"));
    QString joined;
    for (const QString &word : info.descWords) {
        // The test is case-sensitive, so the lower-case "words" is left out and only pieces of the
        // long word are gathered. Joined, they must give all 200 letters again, none lost and none
        // doubled.
        if (word.startsWith(QLatin1Char('W'))) {
            joined += word;
        }
    }
    QCOMPARE(joined, QString(200, QLatin1Char('W')));
    const QFontMetrics metrics(QApplication::font());
    // Breaks are positions in the word list and must never go back. Writing the limit as i + 1 <
    // size also keeps the loop off a list with fewer than two entries.
    for (int i = 0; i + 1 < info.descBreaks.size(); ++i) {
        QVERIFY(info.descBreaks.at(i) <= info.descBreaks.at(i + 1));
    }
    Q_UNUSED(metrics);
}

void tst_RecListDelegate::rowSizeAndRenderCache()
{
    QStandardItemModel model;
    model.appendRow(Row(QStringLiteral("Gate")));
    QStandardItem *labelled = Row(QStringLiteral("Dock"));
    labelled->setData(1023, REC_ROLE_CUSTOM_LABEL);
    model.appendRow(labelled);
    RecListDelegate delegate(nullptr, kListMode);
    QList<RecLabel> labels;
    for (int i = 0; i < 10; ++i) {
        labels.append(Label(2, 1 << i, QStringLiteral("A rather long label %1").arg(i)));
    }
    delegate.SlotLabelChanged(labels);
    const QSize plain = delegate.sizeHint(Option(), model.index(0, 0));
    QCOMPARE(plain.height(), 68);
    const QSize wrapped = delegate.sizeHint(Option(), model.index(1, 0));
    const int lines = delegate.GetContentTitleLine(model.index(1, 0));
    QVERIFY(lines > 1);
    // Each further title line adds 26 pixels: three lines would give 68 + 2 * 26 = 120.
    QCOMPARE(wrapped.height(), 68 + (lines - 1) * 26);
    // One entry for each row whose size was asked for.
    QCOMPARE(delegate.GetRenderCacheSize(), 2);
    // The model's data changed: the next size request lays the rows out afresh.
    connect(&model, &QStandardItemModel::dataChanged, &delegate, &RecListDelegate::SloForceUpdateRenderMap);
    model.setData(model.index(1, 0), 0, REC_ROLE_CUSTOM_LABEL);
    QCOMPARE(delegate.sizeHint(Option(), model.index(1, 0)).height(), 68);
    // The change emptied the cache, and only row 1 has been asked for since, so a single entry is
    // back.
    QCOMPARE(delegate.GetRenderCacheSize(), 1);
    // Without the multi-line bit the row keeps one title line whatever it holds.
    RecListDelegate single(nullptr, 1);
    // This delegate is not connected to the model's changes. That does no harm to the check, since
    // its first size request comes after the flags are set to 1023 again.
    single.SlotLabelChanged(labels);
    model.setData(model.index(1, 0), 1023, REC_ROLE_CUSTOM_LABEL);
    QCOMPARE(single.sizeHint(Option(), model.index(1, 0)).height(), 68);
}

void tst_RecListDelegate::bookmarkPagesAndLinks()
{
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("Gate"));
    item->setData(13, REC_ROLE_BKM_COUNT);
    item->setData(Bookmarks(13), REC_ROLE_BKM_LIST);
    item->setData(true, BorvListDelegate::kExpandedRole);
    // Pages count from 1 and hold six entries: page 1 is bookmarks 0 to 5, page 2 is 6 to 11 and
    // page 3 only 12.
    item->setData(2, REC_ROLE_BKM_PAGE);
    model.appendRow(item);
    RecListDelegate delegate(nullptr, kListMode);
    const QModelIndex index = model.index(0, 0);
    QVERIFY(delegate.IsShowExpListBtn(index));
    QVERIFY(delegate.IsShowExpList(index));
    // Expanded: six rows, header and page bar (32 each), the heading, 4 and the paddings.
    const int height = delegate.sizeHint(Option(), index).height();
    Skin *skin = GetSkinInstance();
    const int paddings = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING) +
                         skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING);
    // The eight lines of 32 pixels make 256. The other parts come from the skin and are read from
    // it, so the check follows the skin in use.
    QCOMPARE(height, 68 + (6 + 1 + 1) * 32 +
                         skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) + 4 + paddings);
    const BorvDelegateTableHelper::TableInfo page2 = delegate.GetTableInfo(index);
    QCOMPARE(page2.columns.size(), 3);
    // Column 1 holds the names and column 2 the comments, so page 2 runs from "Mark 6" to "Note
    // 11".
    QCOMPARE(page2.columns.at(1).texts.first(), QStringLiteral("Mark 6"));
    QCOMPARE(page2.columns.at(2).texts.last(), QStringLiteral("Note 11"));
    model.setData(index, 3, REC_ROLE_BKM_PAGE);
    QCOMPARE(delegate.GetTableInfo(index).columns.at(1).texts, QStringList{QStringLiteral("Mark 12")});
    model.setData(index, 2, REC_ROLE_BKM_PAGE);
    // A list shorter than the count: only what is listed.
    QStandardItem *short_ = Row(QStringLiteral("Short"));
    // A count of 8 promises a second page, but that page would start at entry 6 and the list ends
    // after 3. The table must come back empty instead of reading past the end.
    short_->setData(8, REC_ROLE_BKM_COUNT);
    short_->setData(Bookmarks(3), REC_ROLE_BKM_LIST);
    short_->setData(2, REC_ROLE_BKM_PAGE);
    model.appendRow(short_);
    QVERIFY(delegate.GetTableInfo(model.index(1, 0)).columns.at(1).texts.isEmpty());

    QImage image(kRowWidth, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Painting is what records the link rectangles. Before it there is nothing for the mouse to
    // hit.
    delegate.paint(&painter, Option(0, height), index);
    painter.end();
    const QList<QRect> links = delegate.GetLinkRects(index);
    QCOMPARE(links.size(), 6);
    QSignalSpy clicked(&delegate, &RecListDelegate::SigBkmLinkClicked);
    const QPoint second = links.at(1).center();
    // The three mouse events are handed to the delegate directly, in the order a real click has:
    // hover, press, release.
    delegate.HandleCustomBtn(QEvent::MouseMove, index, second);
    QCOMPARE(delegate.GetLinkState(1), int(QStyle::State_MouseOver));
    QVERIFY(delegate.IsShowHandCursor());
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, index, second);
    QCOMPARE(delegate.GetLinkState(1), int(QStyle::State_On));
    QCOMPARE(delegate.GetLinkState(0), int(QStyle::State_Off));
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, index, second);
    QCOMPARE(clicked.count(), 1);
    // The second link of page 2 is bookmark 6 + 1 = 7; the id is the signal's second argument.
    QCOMPARE(clicked.at(0).at(1).toInt(), 7);
    // A press that moves off the link and is released elsewhere clicks nothing.
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, index, second);
    delegate.HandleCustomBtn(QEvent::MouseMove, index, QPoint(1, 1));
    // A pressed link keeps its pressed state while the mouse is away from it; the release resets
    // it, wherever it happens.
    QCOMPARE(delegate.GetLinkState(1), int(QStyle::State_On));
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, index, QPoint(1, 1));
    QCOMPARE(delegate.GetLinkState(1), int(QStyle::State_Off));
    QCOMPARE(clicked.count(), 1);
    delegate.ClearCustomBtnStatus();
    QVERIFY(!delegate.IsShowHandCursor());

    // A row inserted above takes the place: the links painted there are not its own.
    model.insertRow(0, Row(QStringLiteral("Inserted")));
    // A plain QModelIndex does not move when rows are inserted, so the indexes are taken from the
    // model anew: row 0 is now the inserted row, and the painted one is row 1.
    QVERIFY(delegate.GetLinkRects(model.index(0, 0)).isEmpty());
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, model.index(0, 0), second);
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, model.index(0, 0), second);
    QCOMPARE(clicked.count(), 1);
    // Painted at its new place it has its links again; painted collapsed, none.
    const QModelIndex moved = model.index(1, 0);
    painter.begin(&image);
    delegate.paint(&painter, Option(0, height), moved);
    painter.end();
    // The option has the same rectangle as in the first painting, so the links must come out at
    // the same places.
    QCOMPARE(delegate.GetLinkRects(moved), links);
    model.setData(moved, false, BorvListDelegate::kExpandedRole);
    image.fill(Qt::white);
    painter.begin(&image);
    delegate.paint(&painter, Option(0, 68), moved);
    painter.end();
    // The collapsed painting replaces the recorded links with none, so a click where a link used
    // to be finds nothing.
    QVERIFY(delegate.GetLinkRects(moved).isEmpty());
    delegate.HandleCustomBtn(QEvent::MouseButtonPress, moved, second);
    delegate.HandleCustomBtn(QEvent::MouseButtonRelease, moved, second);
    QCOMPARE(clicked.count(), 1);
}

void tst_RecListDelegate::paintsEveryKindOfRow()
{
    QStandardItemModel model;
    for (int mode : {-1, 0, 1, 2, 3, 4, 5, 8, 9, 10}) {
        QStandardItem *item = Row(QStringLiteral("Camera with a very long name that is elided somewhere %1").arg(mode));
        item->setData(mode, REC_ROLE_REC_MODE);
        item->setData(QStringLiteral("remark\twith  words"), REC_ROLE_REMARK);
        // Modes 1 and 2 also bring in the source kinds 16 and 256, so rows of other kinds are
        // painted too.
        item->setData(mode == 1 ? 16 : (mode == 2 ? 256 : 1), REC_ROLE_SRC_KIND);
        model.appendRow(item);
    }
    RecListDelegate list(nullptr, kListMode);
    RecPlaylistDelegate playlist(nullptr);
    AlertHistoryPlayListDelegate alerts(nullptr, 1);
    // The casts give the list a single element type; pointers to three different classes could not
    // be deduced to one.
    for (RecListDelegate *delegate : {static_cast<RecListDelegate *>(&list), static_cast<RecListDelegate *>(&playlist),
                                      static_cast<RecListDelegate *>(&alerts)}) {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            const QSize size = delegate->sizeHint(Option(), index);
            QImage image(kRowWidth, size.height(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate->paint(&painter, Option(0, size.height()), index);
            // The painter has to be finished before the image is read.
            painter.end();
            // The thumbnail place is painted (placeholder background or picture), not left white.
            QVERIFY(image.pixel(30, 30) != QColor(Qt::white).rgb());
        }
        // Once for each of the three delegates, which gives frame 3 below.
        list.FlipLoadingImg();
    }
    QCOMPARE(list.GetLoadingFrame(), 3);
    // Five more steps make eight in all, and the frame is 0 again: the animation wraps after eight
    // frames.
    for (int i = 0; i < 5; ++i) {
        list.FlipLoadingImg();
    }
    QCOMPARE(list.GetLoadingFrame(), 0);
}

void tst_RecListDelegate::playlistDuration_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("expected");
    // Zero hours are dropped with their colon, but the minutes keep their leading zero. Otherwise
    // only a leading zero of the hours goes, and a text without a colon is returned as it is.
    QTest::newRow("under an hour") << "00:04:05" << "04:05";
    QTest::newRow("one hour") << "01:02:03" << "1:02:03";
    QTest::newRow("twelve hours") << "12:00:00" << "12:00:00";
    QTest::newRow("hundreds of hours") << "101:00:00" << "101:00:00";
    QTest::newRow("no colon") << "junk" << "junk";
}

void tst_RecListDelegate::playlistDuration()
{
    QFETCH(QString, duration);
    QTEST(RecPlaylistDelegate::ShortDuration(duration), "expected");
}

void tst_RecListDelegate::playlistRows()
{
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("Gate"));
    // Bookmarks and the expanded state are set, so the playlist has every reason to offer the
    // table and still must not.
    item->setData(13, REC_ROLE_BKM_COUNT);
    item->setData(true, BorvListDelegate::kExpandedRole);
    model.appendRow(item);
    RecPlaylistDelegate playlist(nullptr);
    const QModelIndex index = model.index(0, 0);
    QVERIFY(!playlist.IsShowExpListBtn(index));
    QVERIFY(!playlist.HasCustomBtn());
    QVERIFY(playlist.IsShowPlayBtn(index));
    // While the row is flushing, the loading icon takes the place of the play button.
    model.setData(index, true, REC_ROLE_FLUSHING);
    QVERIFY(playlist.IsShowLoadingIcon(index));
    QVERIFY(!playlist.IsShowPlayBtn(index));
    // Named from the display role of the name (mode bit 8).
    model.setData(index, QStringLiteral("Shown"), REC_ROLE_DISP_CAM_NAME);
    QCOMPARE(playlist.GetItemName(index), QStringLiteral("Shown"));
    QCOMPARE(RecListDelegate(nullptr, kListMode).GetItemName(index), QStringLiteral("Shown"));
    // Mode 1 lacks the 8, so the camera's own name is shown although a display name is set.
    QCOMPARE(RecListDelegate(nullptr, 1).GetItemName(index), QStringLiteral("Gate"));
    // Playing and other rows have their own mode icons; unknown modes none.
    QVERIFY(RecPlaylistDelegate::ModeIconPath(2, true).contains(QLatin1String("motion_detection_playing")));
    QVERIFY(RecPlaylistDelegate::ModeIconPath(2, false).contains(QLatin1String("motion_detection_normal")));
    QVERIFY(RecPlaylistDelegate::ModeIconPath(7, false).isEmpty());
    // The playing row is painted on its own background.
    model.setData(index, true, REC_ROLE_PLAYING);
    QImage image(kRowWidth, 68, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    playlist.paint(&painter, Option(), index);
    painter.end();
    // Sampled near the upper right corner, where the row's background shows rather than its texts.
    QCOMPARE(QColor(image.pixel(kRowWidth - 3, 3)).name(), QStringLiteral("#5ba8eb"));
}

void tst_RecListDelegate::alertHistoryTitleRight()
{
    QStandardItemModel model;
    QStandardItem *item = Row(QStringLiteral("Gate"));
    // The size is shown rounded, 50.4 as 50.
    item->setData(50.4, REC_ROLE_SIZE);
    model.appendRow(item);
    AlertHistoryPlayListDelegate alerts(nullptr, 1);
    const QModelIndex index = model.index(0, 0);
    QCOMPARE(alerts.GetAlertTitleRightText(index), QStringLiteral("00:10:00 (50)"));
    // The row can bring its own format. This one has a place for the duration only, so the size is
    // left out.
    model.setData(index, QStringLiteral("%1"), REC_ROLE_TITLE_RIGHT_FORMAT);
    QCOMPARE(alerts.GetAlertTitleRightText(index), QStringLiteral("00:10:00"));
    QVERIFY(!alerts.IsShowExpListBtn(index));
    QVERIFY(!alerts.HasCustomBtn());
}

QTEST_MAIN(tst_RecListDelegate)
#include "tst_RecListDelegate.moc"
