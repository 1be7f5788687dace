// The recording list's thumbnail cards (RecThumbnailDelegate): which labels a card shows, how the
// label chips break into lines, where the bookmark table starts, which bookmarks a table page
// lists (those the count announces but the list does not hold left out), the record-mode icons,
// and the bookmark links: a click is a press and a release on the same link, reported with the
// bookmark's place in the item's list; chips as wide as their texts in the font they are drawn in.

#include <QPainter>
#include <QStandardItemModel>
#include <QSignalSpy>
#include <QtTest>

#include "apps/recording/RecLabel.h"
#include "apps/recording/RecThumbnailDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording/Bookmark.h"
#include "skin/Skin.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvThumbnailView.h"

class tst_RecThumbnailDelegate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void checkedLabels();
    void labelLines_data();
    void labelLines();
    void tableTopOffset();
    void tablePages_data();
    void tablePages();
    void recModeIcons_data();
    void recModeIcons();
    void linkClicks_data();
    void linkClicks();
    void paintsWithoutSnapshot();
    void chipsMeasuredInTheDrawnFont();

private:
    static QList<RecLabel> Labels(const QList<int> &widths);
    static QStandardItem *Card(int bookmarkCount, int held, int page);
};

void tst_RecThumbnailDelegate::initTestCase()
{
    QVERIFY(InitKitTestEnv());
}

QList<RecLabel> tst_RecThumbnailDelegate::Labels(const QList<int> &widths)
{
    QList<RecLabel> labels;
    for (int i = 0; i < widths.size(); ++i) {
        RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1 << i);
        label.text = QStringLiteral("L%1").arg(i);
        labels.append(label);
    }
    return labels;
}

QStandardItem *tst_RecThumbnailDelegate::Card(int bookmarkCount, int held, int page)
{
    auto *item = new QStandardItem;
    QVariantList bookmarks;
    for (int i = 0; i < held; ++i) {
        Bookmark bookmark;
        bookmark.id = i + 1;
        bookmark.timestamp = 1735714800 + i;
        bookmark.name = QStringLiteral("B%1").arg(i);
        bookmark.comment = QStringLiteral("C%1").arg(i);
        bookmarks.append(QVariant::fromValue(bookmark));
    }
    item->setData(bookmarkCount, REC_ROLE_BKM_COUNT);
    item->setData(bookmarks, REC_ROLE_BKM_LIST);
    item->setData(page, REC_ROLE_BKM_PAGE);
    return item;
}

void tst_RecThumbnailDelegate::checkedLabels()
{
    RecThumbnailDelegate delegate;
    QList<RecLabel> labels;
    RecLabel system(RecLabel::LABEL_CATEG_SYSTEM, 2);
    RecLabel custom(RecLabel::LABEL_CATEG_CUSTOM, 2);
    RecLabel disabled(RecLabel::LABEL_CATEG_CUSTOM, 4);
    disabled.enabled = false;
    RecLabel other(RecLabel::LABEL_CATEG_CUSTOM, 8);
    labels << system << custom << disabled << other;
    delegate.SlotLabelChanged(labels);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // System bits name the system label's bit, custom bits the custom ones'.
    item->setData(2, REC_ROLE_SYSTEM_LABEL);
    item->setData(4 | 8, REC_ROLE_CUSTOM_LABEL);
    model.appendRow(item);
    QCOMPARE(delegate.GetCheckedLabelList(model.index(0, 0)), (QList<int>{0, 3}));
}

void tst_RecThumbnailDelegate::labelLines_data()
{
    QTest::addColumn<QList<int>>("widths");  // text widths of the labels set on the card
    QTest::addColumn<QList<int>>("starts");  // line starts, then the label count
    const int limit = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_THUMBNAIL,
                                                SKIN_BORV_THUMBNAIL::EXPLIST_TABLE_COL_CONTENT_WIDTH);
    QTest::newRow("none") << QList<int>{} << QList<int>{};
    QTest::newRow("one line") << QList<int>{100, 100} << QList<int>{2};
    // -6 + (w + 18) per chip; widths are measured from texts, so stay clear of the edges.
    const int fit = (limit + 6 - 3 * 18) / 3 - 15;
    QTest::newRow("three fit") << QList<int>{fit, fit, fit} << QList<int>{3};
    QTest::newRow("the fourth wraps") << QList<int>{fit, fit, fit, 60} << QList<int>{3, 4};
    QTest::newRow("two lines and a third") << QList<int>{fit, fit, fit, fit, fit, fit, fit} << QList<int>{3, 6, 7};
    QTest::newRow("a first chip wider than the line stays") << QList<int>{limit + 50, 20} << QList<int>{1, 2};
}

void tst_RecThumbnailDelegate::labelLines()
{
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, starts);
    RecThumbnailDelegate delegate;
    // Text widths come from the font; labels of the wanted widths are measured by their text.
    QList<RecLabel> labels;
    QFont font;
    font.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    const QFontMetricsF metrics(font);
    for (int i = 0; i < widths.size(); ++i) {
        RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1 << i);
        while (static_cast<int>(metrics.boundingRect(label.text).width() + 1) < widths.at(i))
            label.text += QLatin1Char('m');
        labels << label;
    }
    delegate.SlotLabelChanged(labels);
    QList<int> measured = delegate.GetLabelWidths();
    for (int i = 0; i < widths.size(); ++i) {
        // A width a little above the target: the rows use the measured widths.
        QVERIFY(measured.at(i) >= widths.at(i) && measured.at(i) < widths.at(i) + 12);
    }
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData((1 << widths.size()) - 1, REC_ROLE_CUSTOM_LABEL);
    model.appendRow(item);
    const int h = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    QCOMPARE(delegate.GetLabelExplistHeight(model.index(0, 0)), starts.size() * h);
    QCOMPARE(delegate.GetLineStarts(), starts);
}

void tst_RecThumbnailDelegate::tableTopOffset()
{
    RecThumbnailDelegate delegate;
    delegate.SlotLabelChanged(Labels({40, 40}));
    QStandardItemModel model;
    auto *item = new QStandardItem;
    model.appendRow(item);
    const Skin *skin = GetSkinInstance();
    const int h = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const int base = skin->GetInt(SKIN_MODULE::BORV_THUMBNAIL, SKIN_BORV_THUMBNAIL::EXPLIST_PADDING_TOP) +
                     skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + 4;
    // No label set: three detail rows and the table's title.
    delegate.GetLabelExplistHeight(model.index(0, 0));
    QCOMPARE(delegate.GetTableTopOffset(model.index(0, 0)), base + 4 * h);
    // Two labels on one line: a line and its end marker.
    item->setData(3, REC_ROLE_CUSTOM_LABEL);
    delegate.GetLabelExplistHeight(model.index(0, 0));
    QCOMPARE(delegate.GetTableTopOffset(model.index(0, 0)), base + (1 + 4) * h);
}

void tst_RecThumbnailDelegate::tablePages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("first page of 9") << 9 << 9 << 1 << QStringList{"B0", "B1", "B2", "B3", "B4", "B5"};
    QTest::newRow("second page of 9") << 9 << 9 << 2 << QStringList{"B6", "B7", "B8"};
    QTest::newRow("count above the list: left out") << 9 << 7 << 2 << QStringList{"B6"};
    QTest::newRow("a page left stale by deletions") << 3 << 3 << 4 << QStringList{"B0", "B1", "B2"};
    QTest::newRow("no bookmark: no table") << 0 << 0 << 1 << QStringList{};
}

void tst_RecThumbnailDelegate::tablePages()
{
    QFETCH(int, count);
    QFETCH(int, held);
    QFETCH(int, page);
    QFETCH(QStringList, names);
    RecThumbnailDelegate delegate;
    QStandardItemModel model;
    model.appendRow(Card(count, held, page));
    const BorvDelegateTableHelper::TableInfo info = delegate.GetTableInfo(model.index(0, 0));
    if (names.isEmpty()) {
        QVERIFY(info.columns.isEmpty());
        return;
    }
    QCOMPARE(info.columns.size(), 3);
    QCOMPARE(info.columns.at(1).texts, names);
    QVERIFY(info.columns.at(1).link);
    QVERIFY(!info.columns.at(0).link && !info.columns.at(2).link);
    QCOMPARE(info.columns.at(2).texts.size(), names.size());
    QCOMPARE(info.columns.at(0).title, QStringLiteral("Date & Time"));
}

void tst_RecThumbnailDelegate::recModeIcons_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("key");  // -1: no icon
    QTest::newRow("continuous") << 1 << int(SKIN_RECORDING::ICON_CONTINUE_PATH);
    QTest::newRow("motion") << 2 << int(SKIN_RECORDING::ICON_MOTION_PATH);
    QTest::newRow("custom 2") << 4 << int(SKIN_RECORDING::ICON_CUSTOM2_PATH);
    QTest::newRow("manual 5") << 5 << int(SKIN_RECORDING::ICON_MANUAL_PATH);
    QTest::newRow("manual 6") << 6 << int(SKIN_RECORDING::ICON_MANUAL_PATH);
    QTest::newRow("edge") << 8 << int(SKIN_RECORDING::ICON_EDGE_PATH);
    QTest::newRow("advanced continuous") << 10 << int(SKIN_RECORDING::ICON_ADV_CONT_PATH);
    QTest::newRow("0: none") << 0 << -1;
    QTest::newRow("7: none") << 7 << -1;
    QTest::newRow("closing: none") << -1 << -1;
}

void tst_RecThumbnailDelegate::recModeIcons()
{
    QFETCH(int, reason);
    QFETCH(int, key);
    const QString path = RecThumbnailDelegate::RecModeIconPath(reason);
    QCOMPARE(path, key < 0 ? QString() : GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, key));
}

void tst_RecThumbnailDelegate::linkClicks_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<int>>("events");  // QEvent types in order
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QList<int>>("clicked");  // rows emitted
    QTest::addColumn<bool>("hand");           // hand cursor after the events
    const QPoint link0(110, 15);
    const QPoint link1(110, 45);
    const QPoint outside(400, 300);
    const int press = QEvent::MouseButtonPress;
    const int release = QEvent::MouseButtonRelease;
    const int move = QEvent::MouseMove;
    QTest::newRow("press and release on a link") << 1 << QList<int>{press, release} << QList<QPoint>{link0, link0}
                                                 << QList<int>{0} << true;
    QTest::newRow("page 2, the second link") << 2 << QList<int>{press, release} << QList<QPoint>{link1, link1}
                                             << QList<int>{7} << true;
    QTest::newRow("pressed, released outside") << 1 << QList<int>{press, move, release}
                                               << QList<QPoint>{link0, outside, outside} << QList<int>{} << false;
    QTest::newRow("hovered only") << 1 << QList<int>{move} << QList<QPoint>{link1} << QList<int>{} << true;
    QTest::newRow("released without a press") << 1 << QList<int>{release} << QList<QPoint>{link0} << QList<int>{}
                                              << true;
}

void tst_RecThumbnailDelegate::linkClicks()
{
    QFETCH(int, page);
    QFETCH(QList<int>, events);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<int>, clicked);
    QFETCH(bool, hand);
    QStandardItemModel model;
    model.appendRow(Card(9, 9, page));
    model.item(0)->setData(true, BorvThumbnailView::kExpandedRole);
    BorvThumbnailView view;
    view.SetModel(&model);
    RecThumbnailDelegate delegate;
    view.SetItemDelegate(&delegate);
    delegate.SetThumbnailView(&view);
    view.SetExpListBaseHeight(124);
    view.resize(1200, 900);
    // A paint of the strip records the link cells: one per shown bookmark.
    QImage image(1200, 900, QImage::Format_ARGB32_Premultiplied);
    view.show();
    view.viewport()->render(&image);
    const QList<QRect> rects = delegate.GetLinkRects(model.index(0, 0));
    QCOMPARE(rects.size(), page == 1 ? 6 : 3);
    // Points are given relative to the first two links' rectangles.
    QList<QPoint> mapped;
    for (const QPoint &point : points) {
        if (point.y() == 15)
            mapped << rects.at(0).center();
        else if (point.y() == 45)
            mapped << rects.at(1).center();
        else
            mapped << rects.last().bottomRight() + QPoint(300, 300);
    }
    QSignalSpy spy(&delegate, &RecThumbnailDelegate::SigBkmLinkClicked);
    for (int i = 0; i < events.size(); ++i)
        delegate.HandleCustomBtn(static_cast<QEvent::Type>(events.at(i)), model.index(0, 0), mapped.at(i));
    QList<int> rows;
    for (const QList<QVariant> &args : spy)
        rows << args.at(1).toInt();
    QCOMPARE(rows, clicked);
    QCOMPARE(delegate.IsShowHandCursor(), hand);
}

void tst_RecThumbnailDelegate::paintsWithoutSnapshot()
{
    // No snapshot: the disabled-camera picture under the duration; the image changes.
    RecThumbnailDelegate delegate;
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(QStringLiteral("00:10:00"), REC_ROLE_DURATION_TEXT);
    model.appendRow(item);
    BorvThumbnailView view;
    view.SetModel(&model);
    view.SetItemDelegate(&delegate);
    delegate.SetThumbnailView(&view);
    view.resize(400, 300);
    view.show();
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.viewport()->render(&image);
    const QRect thumb = delegate.GetThumbnailRect(view.visualRect(model.index(0, 0)));
    // The duration box is dark over the picture's bottom right.
    const QColor duration = image.pixelColor(thumb.right() - 3, thumb.bottom() - 3);
    QVERIFY2(duration.lightness() < 160, qPrintable(duration.name()));
    const QColor picture = image.pixelColor(thumb.center());
    QVERIFY(picture != QColor(Qt::white));
}

void tst_RecThumbnailDelegate::chipsMeasuredInTheDrawnFont()
{
    // The client's application font names a family that is not installed, with a substitute;
    // the style sheet gives the grid another family, which the chips are drawn in. The labels
    // come before the grid is shown, while it still has the application font.
    const AbsentAppFontFamily absent;
    const QFont appFont = AbsentAppFontFamily::Font();
    RecThumbnailDelegate delegate;
    QStandardItemModel model;
    QStandardItem *item = Card(0, 0, 1);
    item->setData(QStringLiteral("00:10:00"), REC_ROLE_DURATION_TEXT);
    item->setData(1, REC_ROLE_CUSTOM_LABEL);
    model.appendRow(item);
    BorvThumbnailView view;
    view.setStyleSheet(QStringLiteral("QWidget { font-family: \"DejaVu Sans\"; font-size: 12px; }"));
    view.SetModel(&model);
    view.SetItemDelegate(&delegate);
    delegate.SetThumbnailView(&view);
    RecLabel label(RecLabel::LABEL_CATEG_CUSTOM, 1);
    label.text = QStringLiteral("Loading bay");
    label.background = QColor(QStringLiteral("#E0ECFF"));
    label.textColor = RecLabel::TextColorFor(label.background);
    delegate.SlotLabelChanged({label});
    view.resize(800, 400);
    view.show();
    view.SlotToggleExpList(model.index(0, 0));

    QFont drawn = view.viewport()->font();
    drawn.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    QVERIFY2(QFontMetrics(drawn).horizontalAdvance(label.text) != QFontMetrics(appFont).horizontalAdvance(label.text),
             "the substitute measures as the grid's font: the case shows nothing");
    const int textWidth = static_cast<int>(QFontMetricsF(drawn).boundingRect(label.text).width() + 1);
    QCOMPARE(delegate.GetLabelWidths(), QList<int>{textWidth});
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    view.viewport()->render(&image);
    // The chip's widest line of its colour: the text's width and 6 pixels on either side.
    int widest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = image.pixel(x, y) == label.background.rgb() ? run + 1 : 0;
            widest = qMax(widest, run);
        }
    }
    QVERIFY2(qAbs(widest - (textWidth + 12)) <= 1, qPrintable(QStringLiteral("chip %1 wide, text %2").arg(widest).arg(textWidth)));
}

QTEST_MAIN(tst_RecThumbnailDelegate)
#include "tst_RecThumbnailDelegate.moc"
