// The answers of the view utilities for every view type, and the button lists that differ.
#include <QtTest>

#include "player/view/BorvViewUtils.h"

class tst_BorvViewUtils : public QObject
{
    Q_OBJECT
private slots:
    void perType_data();
    void perType();
    void buttonLists_data();
    void buttonLists();
};

// One row per view type from 0 to 30, plus 31 and -1, for which every answer is zero or empty. The
// numbers are written out instead of computed, so a type that changes its answer fails under its
// own row name.
void tst_BorvViewUtils::perType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("osd");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("buttons");
    // The kind stays a plain C string in the table and becomes a QString when the row is added; it
    // decides the three yes-or-no answers at once.
    const struct
    {
        int type;
        const char *kind;
        int flags, osd, mode, buttons;
    } rows[] = {
        {0, "", 0, 0x00, 0, 0},        {1, "", 0, 0x00, 1, 0},        {2, "live", 7, 0x1F, 1, 42},
        {3, "", 4, 0x00, 1, 0},        {4, "", 0, 0x01, 0, 2},        {5, "live", 7, 0x1F, 1, 42},
        {6, "live", 7, 0x1F, 1, 42},   {7, "live", 7, 0x1F, 1, 43},   {8, "live", 7, 0x1F, 1, 42},
        {9, "live", 7, 0x1F, 1, 42},   {10, "live", 7, 0x3F, 1, 36},  {11, "preview", 6, 0x0F, 1, 38},
        {12, "", 0, 0x01, 0, 1},       {13, "preview", 6, 0x0F, 1, 38}, {14, "preview", 6, 0x0F, 1, 38},
        {15, "preview", 6, 0x0F, 1, 39}, {16, "ptz", 0, 0x03, 1, 18}, {17, "", 0, 0x00, 1, 0},
        {18, "", 8, 0x04, 1, 0},       {19, "", 0, 0x10, 1, 0},       {20, "preview", 6, 0x0F, 1, 38},
        {21, "preview", 6, 0x0F, 1, 38}, {22, "preview", 6, 0x2F, 1, 32}, {23, "", 0, 0x01, 1, 1},
        {24, "", 0, 0x20, 1, 0},       {25, "", 0, 0x0D, 2, 7},       {26, "", 8, 0x0D, 2, 5},
        {27, "", 0, 0x0D, 2, 5},       {28, "", 0, 0x10, 2, 0},       {29, "", 0, 0x2D, 2, 4},
        {30, "", 0, 0x00, 2, 0},       {31, "", 0, 0x00, 0, 0},       {-1, "", 0, 0x00, 0, 0},
    };
    for (const auto &r : rows)
        QTest::addRow("type %d", r.type) << r.type << QString(r.kind) << r.flags << r.osd << r.mode << r.buttons;
}

void tst_BorvViewUtils::perType()
{
    QFETCH(int, type);
    QFETCH(QString, kind);
    QFETCH(int, flags);
    QFETCH(int, osd);
    QFETCH(int, mode);
    QFETCH(int, buttons);
    const auto t = static_cast<VIEW_TYPE>(type);
    QCOMPARE(BorvViewUtils::GetViewFlag(t), flags);
    QCOMPARE(BorvViewUtils::GetOsdPanelSupportFlag(t), osd);
    QCOMPARE(static_cast<int>(BorvViewUtils::GetMediaPlayerMode(t)), mode);
    QCOMPARE(BorvViewUtils::GetOsdBtnTypeList(t).size(), buttons);
    QCOMPARE(BorvViewUtils::IsLiveviewView(t), kind == "live");
    QCOMPARE(BorvViewUtils::IsPreviewView(t), kind == "preview");
    // Live and preview types count as PTZ views too, so any kind at all means yes. Type 11 is a
    // preview and a PTZ view, while type 16 is a PTZ view and neither of the others.
    QCOMPARE(BorvViewUtils::IsPtzView(t), !kind.isEmpty());
}

// "head" gives the first buttons in their exact order, "absent" those that may stand nowhere in
// the list. The sizes are checked in perType: type 7 has 43 buttons against 42 for type 2, the
// extra one being 6.
void tst_BorvViewUtils::buttonLists_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("head");
    QTest::addColumn<QList<int>>("absent");
    QTest::newRow("live") << 2 << QList<int>{0, 1, 3, 4, 5, 7} << QList<int>{2, 6, 23, 46};
    QTest::newRow("point of sale: 6 after 5") << 7 << QList<int>{0, 1, 3, 4, 5, 6, 7} << QList<int>{2, 23};
    // The six absent buttons are the whole difference in size to a live cell: 42 less 6 is 36.
    QTest::newRow("analytics task") << 10 << QList<int>{0, 1, 3, 4, 5, 7} << QList<int>{24, 34, 35, 36, 37, 38};
    QTest::newRow("preview") << 11 << QList<int>{7, 8, 9} << QList<int>{0, 1, 6};
    QTest::newRow("point-of-sale preview: 6 first") << 15 << QList<int>{6, 7, 8} << QList<int>{0, 1};
    QTest::newRow("analytics preview") << 22 << QList<int>{7, 8} << QList<int>{24, 34, 38};
    QTest::newRow("e-map") << 4 << QList<int>{2, 5} << QList<int>{0};
    QTest::newRow("recording player") << 26 << QList<int>{18, 19, 46, 23, 47} << QList<int>{6};
    // Five buttons like the recording player above, but 6 takes the first place and 46 is gone.
    QTest::newRow("transactions player") << 27 << QList<int>{6, 18, 19, 23, 47} << QList<int>{46};
    // An empty head matches any list, so this row tests just the absent buttons.
    QTest::newRow("sequence") << 3 << QList<int>{} << QList<int>{0, 18};
}

void tst_BorvViewUtils::buttonLists()
{
    QFETCH(int, type);
    QFETCH(QList<int>, head);
    QFETCH(QList<int>, absent);
    const QList<OSD_BUTTON_TYPE> list = BorvViewUtils::GetOsdBtnTypeList(static_cast<VIEW_TYPE>(type));
    // Must come before the loop, because at() may not be called with an index past the end.
    QVERIFY(list.size() >= head.size());
    for (int i = 0; i < head.size(); ++i)
        QCOMPARE(static_cast<int>(list.at(i)), head.at(i));
    // The button's number is the failure message, as the bare condition would not tell which one
    // was found.
    for (int b : absent)
        QVERIFY2(!list.contains(static_cast<OSD_BUTTON_TYPE>(b)), qPrintable(QString::number(b)));
    // The heads cover only the start of these long lists, so their end is checked separately.
    if (type == 2 || type == 11)
        QCOMPARE(static_cast<int>(list.last()), 47);
}

// Runs with a QCoreApplication alone, so the utilities under test must get by without creating
// widgets.
QTEST_GUILESS_MAIN(tst_BorvViewUtils)
#include "tst_BorvViewUtils.moc"
