// The desktop tab of the personal options without a server: the live notifications of each
// control (none while its group is unchecked), the stored values applied (an empty wallpaper
// path as the dashed frame, an unknown position as no selection), the record handed to the
// settings manager, dirty and legal rules, the picked wallpaper's extension and Revert putting
// the stored wallpaper back while the thumbnail keeps the pick.
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "apps/options/DesktopTab.h"
#include "apps/options/ThumbnailWidget.h"
#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace {
// Stores a desktop look as the settings manager's current record.
void Store(bool customColor, bool customWallpaper, const QString &position, const QString &path,
           const QPixmap &image = QPixmap())
{
    // The type and extension are filled in only when there is a path, so a record without an image
    // has all three empty. Call this before building a DesktopTab, because the tab applies the
    // stored record in its constructor.
    DesktopParam param;
    param.customizeColor = customColor;
    param.textColor = QStringLiteral("#FFFFFF");
    param.backgroundColor = QStringLiteral("#0079BC");
    param.customizeWallpaper = customWallpaper;
    param.wallpaperPosition = position;
    param.wallpaperType = path.isEmpty() ? QString() : QStringLiteral("default");
    param.wallpaperPath = path;
    param.wallpaperExt = path.isEmpty() ? QString() : QStringLiteral(".jpg");
    param.wallpaper = image;
    UserSettingMgr::GetInstance()->UpdateDesktop(param);
}

// A single flat colour lets a test identify the picture by reading just the pixel at (0, 0).
QPixmap Filled(const QColor &color)
{
    QPixmap pixmap(40, 30);
    pixmap.fill(color);
    return pixmap;
}

// Counts only what is emitted after it is constructed, so its place in a test matters. Built
// before the tab, it also sees the signals of the constructor. Built after, it sees only the later
// steps.
struct Spies
{
    Spies()
        : enableColor(AppSignaler::GetInstance(), &AppSignaler::SigDesktopEnableCustColor),
          font(AppSignaler::GetInstance(), &AppSignaler::SigDesktopFontColorChange),
          bg(AppSignaler::GetInstance(), &AppSignaler::SigDesktopBgColorChange),
          enableWallpaper(AppSignaler::GetInstance(), &AppSignaler::SigDesktopEnableCustWallpaper),
          position(AppSignaler::GetInstance(), &AppSignaler::SigWallpaperPosChange),
          wallpaper(AppSignaler::GetInstance(), &AppSignaler::SigWallpaperChange)
    {
    }
    // A total of 0 proves that none of the six signals was sent. A spy added to the struct has to
    // be added here too, or the silence checks will miss it.
    int Total() const
    {
        return enableColor.count() + font.count() + bg.count() + enableWallpaper.count() + position.count() +
               wallpaper.count();
    }
    QSignalSpy enableColor, font, bg, enableWallpaper, position, wallpaper;
};
}  // namespace

// Each test builds its own tab on the stack, so the tab and its connections are gone before the
// next test starts. The signaler and the settings manager are shared, which is why the record is
// reset in between.
class TestDesktopTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        AppSignaler::CreateInstance();
        UserSettingMgr::CreateInstance();
    }
    void cleanupTestCase()
    {
        UserSettingMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
    }
    // Runs before each test and data row, so a look put in place by Store() does not reach the
    // next one. Tests that store nothing start from the values the manager gives for an empty
    // object.
    void init() { UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue)); }

    void builtDisabled()
    {
        DesktopTab tab(nullptr);
        QVERIFY(!tab.GetCustColorBox()->isChecked());
        QVERIFY(!tab.GetFontColorField()->isEnabled());
        QVERIFY(!tab.GetSelectButton()->isEnabled());
        QVERIFY(!tab.GetPositionBox()->isEnabled());
        // The list order matters to the other tests, which select by index: 0 is center, 1 fill, 2
        // fit, 3 stretch and 4 tile.
        QCOMPARE(tab.GetPositionBox()->count(), 5);
        QCOMPARE(tab.GetPositionBox()->itemData(4).toString(), QStringLiteral("tile"));
        QCOMPARE(tab.GetPositionBox()->itemText(1), QStringLiteral("Fill"));
        QCOMPARE(tab.GetThumbnail()->size(), QSize(160, 120));
        QVERIFY(tab.GetThumbnail()->styleSheet().contains(QLatin1String("dashed")));
        QVERIFY(tab.GetHelpIndex().contains(QLatin1String("options_desktop")));
    }

    void colourNotifications()
    {
        DesktopTab tab(nullptr);
        // Makes the current values the baseline for IsDirty(), so only later changes count.
        tab.CommitChange();
        Spies spies;
        // Unchecked: a colour change tells nothing and changes nothing.
        tab.GetFontColorField()->SelectColor(QStringLiteral("#112233"));
        QCOMPARE(spies.Total(), 0);
        QVERIFY(!tab.IsDirty());
        // Checking the box announces both colours as the fields hold them now. The "#112233"
        // chosen while the group was off is therefore sent here, together with the untouched
        // background "#0079BC".
        tab.GetCustColorBox()->setChecked(true);
        QCOMPARE(spies.enableColor.count(), 1);
        QCOMPARE(spies.enableColor.at(0).at(0).toBool(), true);
        // Colours are compared in upper case, so the case of the hex digits does not matter.
        QCOMPARE(spies.enableColor.at(0).at(1).toString().toUpper(), QStringLiteral("#112233"));
        QCOMPARE(spies.enableColor.at(0).at(2).toString().toUpper(), QStringLiteral("#0079BC"));
        QVERIFY(tab.GetFontColorField()->isEnabled());
        tab.GetBgColorField()->SelectColor(QStringLiteral("#445566"));
        QCOMPARE(spies.bg.count(), 1);
        QCOMPARE(spies.bg.at(0).at(0).toString().toUpper(), QStringLiteral("#445566"));
        QVERIFY(tab.IsDirty());
        const DesktopParam param = tab.GetDesktopParam();
        QVERIFY(param.customizeColor);
        QCOMPARE(param.textColor.toUpper(), QStringLiteral("#112233"));
        QCOMPARE(param.backgroundColor.toUpper(), QStringLiteral("#445566"));
        // An illegal colour makes the tab illegal only while the group is on.
        tab.GetFontColorField()->GetLineEdit()->setText(QStringLiteral("#12"));
        QVERIFY(!tab.IsLegal());
        tab.GetCustColorBox()->setChecked(false);
        QVERIFY(tab.IsLegal());
        // Unchecked, the stored colours are kept.
        QCOMPARE(tab.GetDesktopParam().textColor.toUpper(), QStringLiteral("#FFFFFF"));
    }

    void wallpaperNotifications()
    {
        DesktopTab tab(nullptr);
        tab.CommitChange();
        Spies spies;
        // Index 4 is chosen while the group is off, so nothing is sent. The choice is not lost:
        // checking the box below sends "tile" as the third argument.
        tab.GetPositionBox()->setCurrentIndex(4);
        QCOMPARE(spies.Total(), 0);
        QVERIFY(!tab.IsDirty());
        tab.GetCustWallpaperBox()->setChecked(true);
        QCOMPARE(spies.enableWallpaper.count(), 1);
        QCOMPARE(spies.enableWallpaper.at(0).at(0).toBool(), true);
        QCOMPARE(spies.enableWallpaper.at(0).at(2).toString(), QStringLiteral("tile"));
        QVERIFY(tab.GetSelectButton()->isEnabled());
        // Switching the group on is not enough for a valid wallpaper: no path has been picked yet.
        QVERIFY(!tab.CheckWallpaperPathValid());
        tab.GetPositionBox()->setCurrentIndex(1);
        QCOMPARE(spies.position.count(), 1);
        QCOMPARE(spies.position.at(0).at(0).toString(), QStringLiteral("fill"));

        // The extension is taken from the path, so "/p/1_sea.png" gives ".png". Having a path also
        // removes the dashed frame.
        tab.SlotSetWallpaper(Filled(Qt::red), QStringLiteral("history"), QStringLiteral("/p/1_sea.png"));
        QCOMPARE(spies.wallpaper.count(), 1);
        QVERIFY(tab.CheckWallpaperPathValid());
        QCOMPARE(tab.GetThumbnail()->GetExt(), QStringLiteral(".png"));
        QVERIFY(tab.GetThumbnail()->styleSheet().isEmpty());
        // A path without "." keeps the extension.
        tab.SlotSetWallpaper(Filled(Qt::green), QStringLiteral("fromCRV"), QStringLiteral("/video/noext"));
        QCOMPARE(tab.GetThumbnail()->GetExt(), QStringLiteral(".png"));
        const DesktopParam param = tab.GetDesktopParam();
        QCOMPARE(param.wallpaperPosition, QStringLiteral("fill"));
        // Type, path and image all come from the second pick, while the position is still the one
        // chosen earlier in the combo box.
        QCOMPARE(param.wallpaperType, QStringLiteral("fromCRV"));
        QCOMPARE(param.wallpaperPath, QStringLiteral("/video/noext"));
        QCOMPARE(param.wallpaper.toImage().pixelColor(0, 0), QColor(Qt::green));
    }

    void storedApplied_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("framed");
        QTest::newRow("stored image") << "stretch" << "/p/03.jpg" << 3 << false;
        QTest::newRow("no image") << "center" << "" << 0 << true;
        QTest::newRow("unknown position") << "mosaic" << "/p/03.jpg" << -1 << false;
    }
    void storedApplied()
    {
        QFETCH(QString, position);
        QFETCH(QString, path);
        QFETCH(int, index);
        QFETCH(bool, framed);
        // The blue image is stored in each row, even in the one with an empty path. That row still
        // expects the dashed frame, so the frame depends on the path and not on the image.
        Store(true, true, position, path, Filled(Qt::blue));
        // Must come before the tab, because the signals counted below are sent while its
        // constructor runs.
        Spies spies;
        DesktopTab tab(nullptr);
        // Applying the stored values announced them (the boxes were connected first).
        QCOMPARE(spies.enableColor.count(), 1);
        QCOMPARE(spies.enableWallpaper.count(), 1);
        tab.CommitChange();
        QCOMPARE(tab.GetPositionBox()->currentIndex(), index);
        QCOMPARE(tab.GetThumbnail()->styleSheet().contains(QLatin1String("dashed")), framed);
        QCOMPARE(tab.GetThumbnail()->GetPath(), path);
        // "mosaic" matches no entry, so the index is -1 and the record carries an empty position
        // instead of the unknown name.
        QCOMPARE(tab.GetDesktopParam().wallpaperPosition, index < 0 ? QString() : position);
        QVERIFY(!tab.IsDirty());
        // The same path again is no change; another is.
        tab.SlotSetWallpaper(Filled(Qt::red), QStringLiteral("default"), path);
        // The image went from blue to red, yet the tab is not dirty, because the path decides and
        // not the pixels.
        QVERIFY(!tab.IsDirty());
        tab.SlotSetWallpaper(Filled(Qt::red), QStringLiteral("default"), QStringLiteral("/p/other.jpg"));
        QVERIFY(tab.IsDirty());
    }

    void revertRestoresStoredWallpaper()
    {
        Store(false, true, QStringLiteral("fit"), QStringLiteral("/p/02.jpg"), Filled(Qt::blue));
        DesktopTab tab(nullptr);
        tab.CommitChange();
        // Created after the tab, so the announcements of the constructor are left out of the
        // counts below.
        Spies spies;
        tab.SlotSetWallpaper(Filled(Qt::red), QStringLiteral("default"), QStringLiteral("/p/03.jpg"));
        tab.GetPositionBox()->setCurrentIndex(4);
        tab.Revert();
        // One signal for the red pick and one for Revert(). The second, at index 1, has to carry
        // the stored blue image.
        QCOMPARE(spies.wallpaper.count(), 2);
        QCOMPARE(spies.wallpaper.at(1).at(0).value<QPixmap>().toImage().pixelColor(0, 0), QColor(Qt::blue));
        // Only the last position signal is checked. The one for "tile" came before it, and
        // Revert() has to end on the stored "fit".
        QCOMPARE(spies.position.last().at(0).toString(), QStringLiteral("fit"));
        QCOMPARE(tab.GetPositionBox()->currentData().toString(), QStringLiteral("fit"));
        // The thumbnail keeps the pick: with the wallpaper stored as on, the tab stays dirty.
        QCOMPARE(tab.GetThumbnail()->GetPath(), QStringLiteral("/p/03.jpg"));
        QVERIFY(tab.IsDirty());
    }
};

QTEST_MAIN(TestDesktopTab)
#include "tst_DesktopTab.moc"
