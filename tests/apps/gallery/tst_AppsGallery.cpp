// The apps gallery's pages as a check: every section of apps/gallery is made and shown as the
// gallery shows it, and each shown label, button and combo box is measured: one whose text is
// wider than the room its style leaves it (a push button's inside its frame and padding and
// beside its icon, a check box's or radio button's beside its mark), with no tooltip that names
// it, is cut; a combo box's elided face is cut, tooltip or not. A push or tool button far wider
// than its text, icon and padding need is stretched, unless it says it fills its place by design
// (fields, check boxes and radio buttons fill their columns). Each part of a window laid out
// below what its layout needs is squeezed: the window's page does not fit. Run at scale 1 and,
// as apps_tst_AppsGallery2x, at scale 2 (QT_SCALE_FACTOR=2), where the fonts round differently.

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
#include <QToolButton>
#include <QtTest>

#include "GallerySection.h"
#include "core/DpiInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/window/BorvBaseWindow.h"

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

// A push or tool button showing a text, wider than its text, icon and padding need (its size
// hint) by more than twice and by more than this, reads as stretched; a button that fills its
// place by design says so (kFillsWidth). Check boxes, radio buttons and fields
// fill their columns by design.
constexpr int kStretchedPx = 60;
constexpr const char *kFillsWidth = "vtryFillsWidth";

QString Stretched(const QAbstractButton *button)
{
    const auto *tool = qobject_cast<const QToolButton *>(button);
    if ((!qobject_cast<const QPushButton *>(button) && !tool) || button->text().isEmpty() ||
        (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) ||
        button->property(kFillsWidth).toBool() ||
        (button->parentWidget() && button->parentWidget()->property(kFillsWidth).toBool())) {
        return QString();
    }
    const int needs = button->sizeHint().width();
    if (button->width() > 2 * needs && button->width() - needs > kStretchedPx) {
        return QStringLiteral("stretched: %1 needs %2").arg(Describe(button, button->text())).arg(needs);
    }
    return QString();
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
        return Stretched(button);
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
    void checkFindsStretchedButtons_data();
    void checkFindsStretchedButtons();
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

void tst_AppsGallery::checkFindsStretchedButtons_data()
{
    QTest::addColumn<QString>("kind");
    // The button's width beyond twice its size hint (negative: less than twice).
    QTest::addColumn<int>("beyondTwice");
    QTest::addColumn<bool>("stretched");
    QTest::newRow("push button at its hint") << "push" << -1000 << false;
    QTest::newRow("push button stretched") << "push" << 20 << true;
    QTest::newRow("push button just under twice its hint") << "push" << -2 << false;
    QTest::newRow("short text, twice but under 60 px more") << "short" << 4 << false;
    QTest::newRow("kit button stretched") << "kit" << 20 << true;
    QTest::newRow("tool button with text stretched") << "tool" << 20 << true;
    QTest::newRow("icon-only tool button") << "iconTool" << 200 << false;
    QTest::newRow("push button without text") << "noText" << 200 << false;
    QTest::newRow("button marked as filling its place") << "marked" << 200 << false;
    QTest::newRow("face of a composite marked as filling") << "markedParent" << 200 << false;
    QTest::newRow("check box across its column") << "check" << 200 << false;
}

// The check itself: a push or tool button far wider than its text, icon and padding need is
// found; one at about its width, one without a shown text, one said to fill its place, and a
// check box are not.
void tst_AppsGallery::checkFindsStretchedButtons()
{
    QFETCH(QString, kind);
    QFETCH(int, beyondTwice);
    QFETCH(bool, stretched);
    const QString text =
        kind == QLatin1String("short") ? QStringLiteral("OK") : QStringLiteral("Restart Now");
    QWidget window;
    QWidget *holder = &window;
    if (kind == QLatin1String("markedParent")) {
        holder = new QWidget(&window);
        holder->setProperty(kFillsWidth, true);
    }
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("kit")) {
        button = new BorvButton(text, holder);
    } else if (kind == QLatin1String("tool") || kind == QLatin1String("iconTool")) {
        auto *tool = new QToolButton(holder);
        tool->setText(text);
        tool->setIcon(QIcon(pixmap));
        tool->setToolButtonStyle(kind == QLatin1String("tool") ? Qt::ToolButtonTextOnly
                                                               : Qt::ToolButtonIconOnly);
        button = tool;
    } else if (kind == QLatin1String("check")) {
        button = new QCheckBox(text, holder);
    } else {
        button = new QPushButton(kind == QLatin1String("noText") ? QString() : text, holder);
        if (kind == QLatin1String("noText")) {
            button->setIcon(QIcon(pixmap));
        }
    }
    if (kind == QLatin1String("marked")) {
        button->setProperty(kFillsWidth, true);
    }
    button->ensurePolished();
    const int hint = button->sizeHint().width();
    const int width = qMax(hint, 2 * hint + beyondTwice);
    button->setFixedSize(width, button->sizeHint().height());
    holder->resize(width, 40);
    window.resize(width + 20, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString fault = Fault(button);
    QVERIFY2(fault.startsWith(QLatin1String("stretched:")) == stretched,
             qPrintable(QStringLiteral("%1 px for a hint of %2: \"%3\"").arg(width).arg(hint).arg(fault)));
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
