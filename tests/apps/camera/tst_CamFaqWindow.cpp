// The camera help-topics window: its four topics and their row heights collapsed and expanded,
// the questions' hit rectangles (a short text over its own width, a text wider than the row
// over the row's width and two lines), clicks on questions through the view (press and release
// on questions of one row open the released one, a release in another row or beside a text
// opens nothing), the double click that toggles a row, the knowledge-base link, and addresses
// opened only when they are http or https (a setting naming a file or another scheme is not).
// A URL handler installed for the schemes records what would have gone to the browser.

#include <QDesktopServices>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "apps/camera/helptopics/CamFaqListDelegate.h"
#include "apps/camera/helptopics/CamFaqListWidget.h"
#include "apps/camera/helptopics/CamFaqSettings.h"
#include "apps/camera/helptopics/CamFaqWindow.h"
#include "platform/ClientSettingsStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"

// Stands in for the browser. QDesktopServices invokes the handler by its name through the
// meta-object system, so Open has to stay a slot taking one QUrl. The list keeps the addresses in
// the order of the calls, and init() empties it, so a count in one test does not include those of
// the test before.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void Open(const QUrl &url) { urls << url; }
};

class tst_CamFaqWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void topics();
    void rowHeights_data();
    void rowHeights();
    void linkRectangles();
    void clicksOnQuestions_data();
    void clicksOnQuestions();
    void doubleClickToggles();
    void knowledgeBaseLink();
    void onlyWebAddressesOpen_data();
    void onlyWebAddressesOpen();
    void settingNamingAFileIsNotOpened();

private:
    // Both helpers read m_window afresh on each call, so they keep working after a test has
    // replaced the window. RowRect answers in viewport coordinates, the ones the mouse functions
    // below are given.
    BorvListView *View() const { return m_window->GetListWidget()->GetListView(); }
    QRect RowRect(int row) const { return View()->visualRect(View()->model()->index(row, 0)); }
    void Expand(int row);
    void Settle();

    QTemporaryDir m_settingsDir;
    UrlRecorder m_recorder;
    // Built by init() and deleted by cleanup(); a test may delete it and put another in its place,
    // which cleanup() then deletes.
    CamFaqWindow *m_window = nullptr;
};

void tst_CamFaqWindow::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    // Redirects the user's settings into the temporary directory. This has to come before a
    // QSettings object is created, because setPath() does not affect objects that exist already.
    // Both formats are redirected, so it does not matter here which of the two a store uses.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
    QVERIFY(InitKitTestEnv());
    // The schemes that must be refused are registered too: if one were opened by mistake, the
    // address would land in the recorder and fail the test instead of starting a program on the
    // desktop.
    for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "Open");
}

void tst_CamFaqWindow::cleanupTestCase()
{
    // The same six schemes as in initTestCase(); one left out here would keep its handler.
    for (const char *scheme : {"http", "https", "file", "ftp", "javascript", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void tst_CamFaqWindow::init()
{
    m_recorder.urls.clear();
    m_window = new CamFaqWindow;
    // Looks idle, but resize() marks the window as explicitly sized, so show() keeps this size
    // instead of adjusting it to the size hint.
    m_window->resize(m_window->size());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void tst_CamFaqWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    // Removing the group also removes the keys below it, so an address written by one test does
    // not reach the window of the next.
    ClientSettingsStore::Open()->remove(QStringLiteral("CameraHelp"));
}

// Brings the view up to date after a change. repaint() paints at once, which matters because the
// delegate has question rectangles only for rows painted expanded; processEvents() then delivers
// what is still queued.
void tst_CamFaqWindow::Settle()
{
    View()->viewport()->repaint();
    QCoreApplication::processEvents();
}

// Toggles rather than sets: a second call for the same row collapses it again, which rowHeights()
// relies on. It calls the list's slot directly, so no mouse handling is involved.
void tst_CamFaqWindow::Expand(int row)
{
    m_window->GetListWidget()->SlotToggleExpList(View()->model()->index(row, 0));
    Settle();
}

void tst_CamFaqWindow::topics()
{
    QStandardItemModel *model = m_window->GetListWidget()->GetModel();
    QCOMPARE(model->rowCount(), 4);
    const QStringList titles{"New Camera", "Camera Connectivity", "Image Quality", "Recording"};
    const QList<int> counts{5, 3, 2, 2};
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = model->index(row, 0);
        QCOMPARE(index.data(CamFaqListDelegate::FAQ_ROLE_TITLE).toString(), titles.at(row));
        QCOMPARE(index.data(CamFaqListDelegate::FAQ_ROLE_COUNT).toInt(), counts.at(row));
        const auto questions = index.data(CamFaqListDelegate::FAQ_ROLE_QUESTIONS).value<CamFaqQuestionList>();
        // The count is a role of its own beside the question list, so the two have to be kept in
        // step.
        QCOMPARE(questions.size(), counts.at(row));
        QVERIFY(!index.data(CamFaqListDelegate::FAQ_ROLE_EXPANDED).toBool());
    }
    const auto first = model->index(0, 0).data(CamFaqListDelegate::FAQ_ROLE_QUESTIONS).value<CamFaqQuestionList>();
    QCOMPARE(first.at(1).first, QStringLiteral("Does Vantory support my IP camera?"));
    // Each question is a pair of text and address, and the address is the one CamFaqSettings
    // answers for that topic.
    QCOMPARE(first.at(1).second, CamFaqSettings::GetUrl(CamFaqSettings::FAQ_IS_CAM_SUPPORTED));
}

void tst_CamFaqWindow::rowHeights_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expanded");
    // An expanded row is the collapsed 74 pixels, 28 for each question and 20 more. Five questions
    // give 74 + 140 + 20 = 234, three give 178 and two give 150, so a question added to a topic
    // changes its number here.
    QTest::newRow("New Camera") << 0 << 234;
    QTest::newRow("Camera Connectivity") << 1 << 178;
    QTest::newRow("Image Quality") << 2 << 150;
    QTest::newRow("Recording") << 3 << 150;
}

void tst_CamFaqWindow::rowHeights()
{
    QFETCH(int, row);
    QFETCH(int, expanded);
    QCOMPARE(RowRect(row).height(), 74);
    Expand(row);
    // The row below must start directly under this one. QRect::bottom() is top + height - 1, hence
    // the + 1 in the comparison; the last row has no row below and skips it.
    QCOMPARE(RowRect(row).height(), expanded);
    // The rows below moved down at once.
    if (row < 3)
        QCOMPARE(RowRect(row + 1).top(), RowRect(row).bottom() + 1);
    Expand(row);
    QCOMPARE(RowRect(row).height(), 74);
}

void tst_CamFaqWindow::linkRectangles()
{
    Expand(1);
    CamFaqListDelegate *delegate = m_window->GetListWidget()->GetDelegate();
    const QModelIndex index = View()->model()->index(1, 0);
    const auto questions = index.data(CamFaqListDelegate::FAQ_ROLE_QUESTIONS).value<CamFaqQuestionList>();
    // The rectangles are keyed by address, so two questions of a row sharing one address would
    // leave fewer than three entries.
    QMap<QString, QRect> links = delegate->GetLinkRects(index);
    QCOMPARE(links.size(), 3);
    const int top = RowRect(1).top();
    // Has to match the font the delegate measures with, since the widths are compared to the
    // pixel. 75 is bold on the Qt 5 weight scale.
    QFont bold = QApplication::font();
    bold.setWeight(75);
    bold.setPixelSize(12);
    const QFontMetrics metrics(bold);
    for (int i = 0; i < questions.size(); ++i) {
        const QRect rect = links.value(questions.at(i).second);
        QCOMPARE(rect.left(), 33);
        // Questions start below the 74-pixel header and follow each other every 28 pixels: the
        // third one (i = 2) begins at top + 74 + 56 = top + 130.
        QCOMPARE(rect.top(), top + 74 + 28 * i);
        QCOMPARE(rect.height(), 20);
        QCOMPARE(rect.width(), metrics.horizontalAdvance(questions.at(i).first));
    }
    // A row never painted expanded has no rectangles, and ignores the pointer.
    QVERIFY(delegate->GetLinkRects(View()->model()->index(2, 0)).isEmpty());

    // Narrow: the longest question ("Why is the camera status displayed as Disconnected ...") is
    // wider than the row, so its rectangle is the row's width and two lines high.
    m_window->setFixedSize(420, m_window->height());
    // The rectangles still belong to the old width until the row is painted again.
    Settle();
    const QRect wide = delegate->GetLinkRects(index).value(questions.at(2).second);
    // Two lines of 20 pixels each.
    QCOMPARE(wide.height(), 40);
    QCOMPARE(wide.width(), RowRect(1).width());
}

void tst_CamFaqWindow::clicksOnQuestions_data()
{
    QTest::addColumn<int>("pressQuestion");    // -1: beside the texts
    QTest::addColumn<int>("releaseRow");
    QTest::addColumn<int>("releaseQuestion");  // -1: beside the texts
    // An index into the questions of row 0, the row in which every press happens. What opens is
    // decided by the release: pressing on question 1 and releasing on question 3 of the same row
    // opens 3.
    QTest::addColumn<int>("opened");           // the question whose address opens, -1 none
    QTest::newRow("press and release on one question") << 0 << 0 << 0 << 0;
    QTest::newRow("released on another question of the row") << 1 << 0 << 3 << 3;
    QTest::newRow("released in another row") << 0 << 1 << 0 << -1;
    QTest::newRow("released beside the text") << 2 << 0 << -1 << -1;
    QTest::newRow("press beside a text, release on one") << -1 << 0 << 4 << -1;
}

void tst_CamFaqWindow::clicksOnQuestions()
{
    QFETCH(int, pressQuestion);
    QFETCH(int, releaseRow);
    QFETCH(int, releaseQuestion);
    QFETCH(int, opened);
    // Expanding row 0 pushes row 1 down by 234 - 74 = 160 pixels, so points are taken only after
    // both rows are open.
    Expand(1);
    Expand(0);
    CamFaqListDelegate *delegate = m_window->GetListWidget()->GetDelegate();
    // Works out the point at the moment of the call from the current layout. A negative question
    // gives a point 30 pixels in from the right edge and 10 below the header, the middle of the
    // first question's 20-pixel line; this relies on that text ending before it.
    const auto point = [this, delegate](int row, int question) {
        const QModelIndex index = View()->model()->index(row, 0);
        if (question < 0)  // beside every text, on the question's line
            return QPoint(RowRect(row).right() - 30, RowRect(row).top() + 74 + 10);
        const auto questions = index.data(CamFaqListDelegate::FAQ_ROLE_QUESTIONS).value<CamFaqQuestionList>();
        return delegate->GetLinkRects(index).value(questions.at(question).second).center();
    };
    QSignalSpy clicked(delegate, &CamFaqListDelegate::SigItemClicked);
    // The pointer is moved to the place before each button event, as with a real mouse.
    QTest::mouseMove(View()->viewport(), point(0, pressQuestion));
    QTest::mousePress(View()->viewport(), Qt::LeftButton, Qt::NoModifier, point(0, pressQuestion));
    QTest::mouseMove(View()->viewport(), point(releaseRow, releaseQuestion));
    QTest::mouseRelease(View()->viewport(), Qt::LeftButton, Qt::NoModifier, point(releaseRow, releaseQuestion));
    if (opened < 0) {
        // Neither the delegate's signal nor the browser may see anything.
        QCOMPARE(clicked.count(), 0);
        QVERIFY(m_recorder.urls.isEmpty());
        return;
    }
    // Row 0 is enough here, because the case that releases in another row opens nothing and has
    // returned already.
    const auto questions = View()->model()->index(0, 0).data(CamFaqListDelegate::FAQ_ROLE_QUESTIONS).value<CamFaqQuestionList>();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), questions.at(opened).second);
    QCOMPARE(m_recorder.urls, QList<QUrl>{QUrl(questions.at(opened).second)});
}

void tst_CamFaqWindow::doubleClickToggles()
{
    // A real double click: a click, then the second press arriving as a double click.
    const auto doubleClick = [this](const QPoint &point) {
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        Settle();
    };
    // 40 pixels in and 20 down lies in the 74-pixel header, above the questions, so no address can
    // open. The height after each round shows that one double click, with its leading single
    // click, toggles the row exactly once.
    doubleClick(RowRect(2).topLeft() + QPoint(40, 20));
    QCOMPARE(RowRect(2).height(), 150);
    doubleClick(RowRect(2).topLeft() + QPoint(40, 20));
    QCOMPARE(RowRect(2).height(), 74);
    QVERIFY(m_recorder.urls.isEmpty());
}

void tst_CamFaqWindow::knowledgeBaseLink()
{
    const QString text = m_window->GetDescLabel()->text();
    QVERIFY(text.contains(QStringLiteral("Knowledge Base")));
    const QRegularExpressionMatch href = QRegularExpression(QStringLiteral("href=\"([^\"]*)\"")).match(text);
    QVERIFY(href.hasMatch());
    QCOMPARE(href.captured(1), CamFaqSettings::GetUrl(CamFaqSettings::FAQ_KNOWLEDGE_BASE));
    // Emits the label's signal directly, so what is checked is the connection from the label to
    // the browser and not the mouse handling of the label.
    emit m_window->GetDescLabel()->linkActivated(href.captured(1));
    QCOMPARE(m_recorder.urls, QList<QUrl>{QUrl(CamFaqSettings::GetUrl(CamFaqSettings::FAQ_KNOWLEDGE_BASE))});
}

void tst_CamFaqWindow::onlyWebAddressesOpen_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://help.example/kb/a" << true;
    // QUrl lower-cases the scheme while parsing, so the upper-case spelling counts as http.
    QTest::newRow("http, upper-case scheme") << "HTTP://help.example/kb/a" << true;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://help.example/a" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("mail") << "mailto:someone@example.org" << false;
    QTest::newRow("a bare path") << "/usr/bin/xterm" << false;
    // The scheme alone is not enough: this address is https but its host is empty, and it is
    // refused.
    QTest::newRow("no host") << "https:///kb" << false;
}

void tst_CamFaqWindow::onlyWebAddressesOpen()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // The return value and the recorded address must agree: true with one address handed over,
    // false with none.
    QCOMPARE(CamFaqSettings::OpenHelpUrl(address), opened);
    QCOMPARE(m_recorder.urls.size(), opened ? 1 : 0);
}

void tst_CamFaqWindow::settingNamingAFileIsNotOpened()
{
    ClientSettingsStore::Open()->setValue(QStringLiteral("CameraHelp/NoRecording"), QStringLiteral("file:///etc/passwd"));
    // The window made by init() was built before the setting was written, so a new one is needed
    // to show the changed address.
    delete m_window;
    m_window = new CamFaqWindow;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    Expand(3);
    const QModelIndex index = View()->model()->index(3, 0);
    // Looking the rectangle up by the file address shows that the question is still listed with
    // it; the refusal comes on the click.
    const QRect rect = m_window->GetListWidget()->GetDelegate()->GetLinkRects(index).value(QStringLiteral("file:///etc/passwd"));
    // Without this check a missing rectangle would put the click somewhere else, and the test
    // would pass without having tried the question.
    QVERIFY(rect.isValid());
    QTest::mouseMove(View()->viewport(), rect.center());
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QVERIFY(m_recorder.urls.isEmpty());
}

// The moc output has to be included at the end of this source, because the classes with Q_OBJECT
// are declared here and not in a header.
QTEST_MAIN(tst_CamFaqWindow)
#include "tst_CamFaqWindow.moc"
