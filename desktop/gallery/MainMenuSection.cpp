#include "MainMenuSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop/clientsettings/ClientSettingsDialog.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "desktop/mainmenu/AppViewIcon.h"
#include "widget/tab/BorvTabWidget.h"

namespace DesktopGalleryMainMenu {
namespace {
QWidget *Dark(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("MenuBackdrop"));
    strip->setStyleSheet(QStringLiteral("QWidget#MenuBackdrop { background: #1E2A33; }"));
    strip->setAttribute(Qt::WA_StyledBackground);
    return strip;
}

QImage Picture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#2E7D32")));
    for (int y = 0; y < size.height(); y += 8) {
        for (int x = (y / 8) % 2 * 8; x < size.width(); x += 16) {
            for (int dy = 0; dy < 8 && y + dy < size.height(); ++dy) {
                for (int dx = 0; dx < 8 && x + dx < size.width(); ++dx) {
                    image.setPixelColor(x + dx, y + dy, QColor(QStringLiteral("#A5D6A7")));
                }
            }
        }
    }
    return image;
}
}  // namespace

QWidget *IconsAndCaptions(QWidget *parent)
{
    auto *box = new QGroupBox(
        QStringLiteral("Main menu: icons (plain, badge, warning, dimmed, dragged), captions, custom images"), parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto *column = new QVBoxLayout(box);

    QWidget *icons = Dark(box);
    auto *iconRow = new QHBoxLayout(icons);
    auto *plain = new AppViewIcon(nullptr, APP_LIVEVIEW, nullptr, true);
    auto *badge = new AppViewIcon(nullptr, APP_APP_CENTER, nullptr, true);
    badge->SetBadgeNum(7);
    auto *warn = new AppViewIcon(nullptr, APP_CAMERA, nullptr, true);
    warn->SetBadgeWarning(true);
    auto *dimmed = new AppViewIcon(nullptr, APP_TIMELINE, nullptr, true);
    dimmed->SetOpacityEffectEnable(true);
    auto *dragged = new AppViewIcon(nullptr, APP_EVENT, nullptr, true);
    dragged->SetVisible(false);
    for (AppViewIcon *icon : {plain, badge, warn, dimmed, dragged}) {
        icon->setParent(icons);
        iconRow->addWidget(icon);
    }
    iconRow->addStretch();
    column->addWidget(icons);

    QWidget *captions = Dark(box);
    auto *captionRow = new QHBoxLayout(captions);
    const QStringList texts{QStringLiteral("Live View"), QStringLiteral("Recording Server Management Center"),
                            QStringLiteral("Supercalifragilisticexpialidocious"),
                            QStringLiteral("Cam Parkinggaragenordeinfahrt"),
                            QStringLiteral("<div>Front door</div><div>Camera 12</div>")};
    for (const QString &text : texts) {
        auto *caption = new TwoLineLabel(captions, Qt::AlignCenter);
        caption->SetSize(152, 34);
        caption->SetStyleSheet(QStringLiteral("QLabel{font-size: 12px; color: #FFFFFF;  background: transparent;}"));
        caption->SetText(text);
        captionRow->addWidget(caption);
    }
    captionRow->addStretch();
    column->addWidget(captions);

    auto *images = new QWidget(box);
    auto *imageRow = new QHBoxLayout(images);
    const QImage wide = Picture(QSize(640, 480));
    const QImage tall = Picture(QSize(240, 480));
    for (int ratio : {1, 2}) {
        for (bool framed : {true, false}) {
            for (const QImage *source : {&wide, &tall}) {
                auto *label = new QLabel(images);
                const QImage drawn = AppIconImage::Render(*source, framed, QSize(66, 50), ratio, 1,
                                                          QColor(QStringLiteral("#CACED3")),
                                                          QColor(QStringLiteral("#B1BFC1")));
                QPixmap pixmap = QPixmap::fromImage(drawn);
                pixmap.setDevicePixelRatio(1);
                label->setPixmap(pixmap);
                label->setToolTip(QStringLiteral("ratio %1, %2").arg(ratio).arg(framed ? "framed" : "unframed"));
                imageRow->addWidget(label);
            }
        }
    }
    imageRow->addStretch();
    column->addWidget(images);
    return box;
}

QWidget *SettingsDialog(int tab)
{
    auto *dialog = new ClientSettingsDialog(nullptr);
    dialog->GetTabWidget()->setCurrentIndex(qBound(0, tab, 3));
    dialog->show();
    return dialog;
}
}  // namespace DesktopGalleryMainMenu
