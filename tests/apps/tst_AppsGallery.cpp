// The apps gallery's pages as a check: every section of apps/gallery is made and shown as the
// gallery shows it, and each shown label, button and combo box is measured: one whose text is
// wider than the room its style leaves it (a push button's inside its frame and padding and
// beside its icon, a check box's or radio button's beside its mark), with no tooltip that names
// it, is cut; a combo box's elided face is cut, tooltip or not. Each part of a window laid out below what
// its layout needs is squeezed: the window's page does not fit. Run at scale 1 and, as
// apps_tst_AppsGallery2x, at scale 2 (QT_SCALE_FACTOR=2), where the fonts round differently.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtTest>

#include "GallerySection.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/BorvBaseWindow.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvFloatMenu.h"

namespace {

// Room a text may lack before it is cut: a pixel's rounding of the font's advance.
constexpr int kRoundingPx = 1;

bool HasTip(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->toolTip().isEmpty()) {
            return true;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

int TextWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

QString Describe(const QWidget *widget, const QString &text)
{
    QString path;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            path = w->objectName();
            break;
        }
    }
    return QStringLiteral("%1 \"%2\"%3 %4x%5")
        .arg(QString::fromLatin1(widget->metaObject()->className()), text,
             path.isEmpty() ? QString() : QStringLiteral(" in ") + path)
        .arg(widget->width())
        .arg(widget->height());
}

// The width a button has for its text, as its style lays it out: a push button's inside its
// frame and padding, beside its icon; a check box's or radio button's beside its indicator.
int ButtonTextRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton *>(button)) {
        element = QStyle::SE_RadioButtonContents;
    } else if (!qobject_cast<const QPushButton *>(button)) {
        return button->contentsRect().width();
    }
    int room = button->style()->subElementRect(element, &option, button).width();
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull()) {
        // A push button paints its icon left of its text, 4 px apart.
        room -= button->iconSize().width() + 4;
    }
    return qMin(room, button->contentsRect().width());
}

// What is wrong with one shown widget, empty when nothing.
QString Fault(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap() || Qt::mightBeRichText(text) || label->textFormat() == Qt::RichText ||
            (label->pixmap() && !label->pixmap()->isNull())) {
            return QString();
        }
        const int room = label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
        if (TextWidth(label->fontMetrics(), text) > room + kRoundingPx && !HasTip(label)) {
            return QStringLiteral("cut: ") + Describe(label, text);
        }
        return QString();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        const QString text = button->text();
        if (text.isEmpty()) {
            return QString();
        }
        const int textWidth = TextWidth(button->fontMetrics(), QString(text).remove(QLatin1Char('&')));
        if (textWidth > ButtonTextRoom(button) + kRoundingPx && !HasTip(button)) {
            return QStringLiteral("cut: ") + Describe(button, text);
        }
        return QString();
    }
    if (const auto *combo = qobject_cast<const BorvComboBox *>(widget)) {
        // The face elides its text to its width: an elided face is cut, its tooltip or not (the
        // text shows only while the pointer rests on it).
        if (!combo->isEditable() && combo->ShownFaceText() != combo->FaceText()) {
            return QStringLiteral("elided: ") + Describe(combo, combo->FaceText());
        }
        return QString();
    }
    return QString();
}

bool InKitWindow(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const BorvBaseWindow *>(w)) {
            return true;
        }
    }
    return false;
}

// A window's part laid out smaller than its layout's least size squeezes or cuts what it holds:
// the window's page does not fit. A stack is left to its shown page, which is measured itself
// (the pages out of sight are not shown). Panels the gallery shows bare take the cell it gives.
QString Squeezed(const QWidget *widget)
{
    const QLayout *layout = widget->layout();
    if (!layout || qobject_cast<const QStackedLayout *>(layout) || !InKitWindow(widget)) {
        return QString();
    }
    QSize least = layout->totalMinimumSize();
    // A wrapping text is taller when narrower: its height is what the width it has needs.
    if (layout->hasHeightForWidth()) {
        least.setHeight(layout->totalHeightForWidth(widget->width()));
    }
    if (widget->width() + kRoundingPx < least.width() || widget->height() + kRoundingPx < least.height()) {
        return QStringLiteral("squeezed: %1 needs %2x%3")
            .arg(Describe(widget, widget->windowTitle()))
            .arg(least.width())
            .arg(least.height());
    }
    return QString();
}

bool InFloatMenu(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const BorvFloatMenu *>(w)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class tst_AppsGallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkFindsCutText_data();
    void checkFindsCutText();
    void sectionShowsWhole_data();
    void sectionShowsWhole();
};

void tst_AppsGallery::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The run at scale 2 is one.
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(qApp->devicePixelRatio(), scale);
}

void tst_AppsGallery::checkFindsCutText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("styleSheet");
    // The widget's width beyond its text's advance (negative: narrower than the text).
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("cut");
    QTest::newRow("check box whole") << "check" << QString() << 40 << false;
    QTest::newRow("check box cut beside its indicator") << "check" << QString() << 6 << true;
    QTest::newRow("radio button cut beside its mark") << "radio" << QString() << 6 << true;
    QTest::newRow("push button whole") << "push"
                                       << "QPushButton{padding: 0px 12px;}" << 30 << false;
    QTest::newRow("push button cut inside its padding") << "push"
                                                        << "QPushButton{padding: 0px 12px;}" << 12 << true;
    QTest::newRow("push button cut beside its icon") << "icon" << QString() << 16 << true;
    QTest::newRow("label whole") << "label" << QString() << 2 << false;
    QTest::newRow("label cut") << "label" << QString() << -6 << true;
    QTest::newRow("combo box whole") << "combo" << QString() << 60 << false;
    QTest::newRow("combo box elided") << "combo" << QString() << -20 << true;
}

// The check itself: a text its control shows only in part is found, a whole one is not. Cut
// beside a check box's indicator or inside a button's padding, the text is shorter than the
// control, yet cut.
void tst_AppsGallery::checkFindsCutText()
{
    QFETCH(QString, kind);
    QFETCH(QString, styleSheet);
    QFETCH(int, extra);
    QFETCH(bool, cut);
    const QString text = QStringLiteral("Keep the original camera settings");
    QWidget window;
    QWidget *control = nullptr;
    if (kind == QLatin1String("check")) {
        control = new QCheckBox(text, &window);
    } else if (kind == QLatin1String("radio")) {
        control = new QRadioButton(text, &window);
    } else if (kind == QLatin1String("push") || kind == QLatin1String("icon")) {
        auto *button = new QPushButton(text, &window);
        if (kind == QLatin1String("icon")) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::red);
            button->setIcon(QIcon(pixmap));
        }
        control = button;
    } else if (kind == QLatin1String("label")) {
        control = new QLabel(text, &window);
    } else {
        auto *combo = new BorvComboBox(&window);
        combo->addItem(text);
        combo->setCurrentIndex(0);
        control = combo;
    }
    control->setStyleSheet(styleSheet);
    control->ensurePolished();
    const int advance = control->fontMetrics().horizontalAdvance(text);
    int width = advance + extra;
    if (auto *combo = qobject_cast<BorvComboBox *>(control)) {
        width = combo->WidthForFaceText(text) + extra;
    }
    control->setFixedSize(width, control->sizeHint().height());
    window.resize(width + 20, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString fault = Fault(control);
    QVERIFY2(fault.isEmpty() != cut,
             qPrintable(QStringLiteral("%1 px for a text of %2: \"%3\"").arg(width).arg(advance).arg(fault)));
}

void tst_AppsGallery::sectionShowsWhole_data()
{
    QTest::addColumn<int>("index");
    const QVector<GallerySection::Entry> sections = GallerySection::Sections();
    for (int i = 0; i < sections.size(); ++i) {
        QTest::newRow(qPrintable(sections.at(i).name)) << i;
    }
}

void tst_AppsGallery::sectionShowsWhole()
{
    QFETCH(int, index);
    const GallerySection::Entry entry = GallerySection::Sections().at(index);
    // As the gallery shows it: in a scroll area of a window 1500 x 1100, deleted while shown.
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    scroll.setWidget(entry.maker(&scroll));
    scroll.resize(1500, 1100);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QStringList faults;
    const QList<QWidget *> widgets = scroll.widget()->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!widget->isVisibleTo(&scroll) || InFloatMenu(widget)) {
            continue;
        }
        for (const QString &fault : {Fault(widget), Squeezed(widget)}) {
            if (!fault.isEmpty()) {
                faults << fault;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

static int RunAppsGallery(int argc, char **argv)
{
    // Run as apps_tst_AppsGallery2x, the check is at scale 2; the name is not Qt Test's.
    std::vector<char *> args(argv, argv + argc);
    if (args.size() > 1 && QByteArray(args[1]).startsWith("apps_tst_AppsGallery")) {
        if (QByteArray(args[1]).endsWith("2x")) {
            qputenv("QT_SCALE_FACTOR", "2");
        }
        args.erase(args.begin() + 1);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    tst_AppsGallery test;
    const int result = QTest::qExec(&test, count, args.data());
    DpiInfo::FreeInstance();
    return result;
}
VANTORY_TEST_MAIN(RunAppsGallery)

#include "tst_AppsGallery.moc"
