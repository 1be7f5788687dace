#include "widget/button/BorvHeaderButton.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "core/DpiUtils.h"

namespace BorvHeaderButtonFile {

// How a kind's state picks its image. Plain buttons: a pressed look, else a hover one.
// Toggle buttons (full screen, message) as they are off: a hover look only while neither
// checked nor pressed, a checked one looks pressed, and their disabled image shows when disabled.
// The full-screen button while in full screen: a hover look only while checked and not pressed,
// checked looks normal, pressed wins over checked. An unfocused window shows the disabled image
// in every state.
enum Rules
{
    RULES_PLAIN,
    RULES_TOGGLE_OFF,
    RULES_TOGGLE_ON
};

struct Kind
{
    const char *objectName;
    // The property that switches to the second image set, or null.
    const char *switchProperty;
    const char *images;
    const char *switchedImages;
    Rules rules;
    Rules switchedRules;
};

const Kind kKinds[] = {
    {"HeaderClose", nullptr, "bt_close", nullptr, RULES_PLAIN, RULES_PLAIN},
    {"HeaderMaximize", "Restore", "bt_maximize", "bt_restore", RULES_PLAIN, RULES_PLAIN},
    {"HeaderMinimize", nullptr, "bt_minimize", nullptr, RULES_PLAIN, RULES_PLAIN},
    {"HeaderHelp", nullptr, "bt_help", nullptr, RULES_PLAIN, RULES_PLAIN},
    {"HeaderOptions", nullptr, "bt_options", nullptr, RULES_PLAIN, RULES_PLAIN},
    {"HeaderFullScreen", "FullScreen", "bt_full_screen_on", "bt_full_screen_off", RULES_TOGGLE_OFF,
     RULES_TOGGLE_ON},
    {"HeaderMessage", "NotifyNew", "bt_message", "bt_message_new", RULES_TOGGLE_OFF, RULES_TOGGLE_OFF},
};

const Kind *FindKind(const QString &objectName)
{
    for (const Kind &kind : kKinds) {
        if (objectName == QLatin1String(kind.objectName)) {
            return &kind;
        }
    }
    return nullptr;
}

const char *StateSuffix(Rules rules, bool enabled, bool hover, bool pressed, bool checked)
{
    switch (rules) {
        case RULES_PLAIN:
            if (pressed) {
                return "_pressed";
            }
            return hover ? "_hover" : "_normal";
        case RULES_TOGGLE_OFF:
            if (hover && !checked && !pressed) {
                return "_hover";
            }
            if (checked || pressed) {
                return "_pressed";
            }
            return enabled ? "_normal" : "_disabled";
        case RULES_TOGGLE_ON:
            if (hover && checked && !pressed) {
                return "_hover";
            }
            if (pressed) {
                return "_pressed";
            }
            if (checked) {
                return "_normal";
            }
            return enabled ? "_normal" : "_disabled";
    }
    return "_normal";
}

// The image as the style sheet would show it: read from the folder of the images' pixel ratio,
// at ratio 1, once for the process (a missing image stays null).
const QPixmap &Image(const QString &name)
{
    static QHash<QString, QPixmap> images;
    auto found = images.constFind(name);
    if (found == images.constEnd()) {
        const QString path = DpiUtils::GetImageDprReplacedPath(
            QStringLiteral(":/ux/images/%x/windowheader/") + name + QStringLiteral(".png"), 0);
        found = images.insert(name, QPixmap(path));
    }
    return found.value();
}

}  // namespace BorvHeaderButtonFile

BorvHeaderButton::BorvHeaderButton(const QString &objectName, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    // Made focused, as a header makes its buttons.
    setProperty("FocusApp", true);
    // Repainted as the pointer comes and goes.
    setAttribute(Qt::WA_Hover);
}

QString BorvHeaderButton::ImageName() const
{
    using namespace BorvHeaderButtonFile;
    const Kind *kind = FindKind(objectName());
    if (!kind) {
        return QString();
    }
    const bool switched = kind->switchProperty && property(kind->switchProperty).toBool();
    const QString images = QLatin1String(switched ? kind->switchedImages : kind->images);
    if (!property("FocusApp").toBool()) {
        return images + QStringLiteral("_disabled");
    }
    // The states as the style sheet read them (a disabled button is never hovered).
    const bool enabled = isEnabled();
    const bool hover = enabled && underMouse();
    const bool pressed = isDown();
    const bool checked = isChecked();
    return images + QLatin1String(StateSuffix(switched ? kind->switchedRules : kind->rules, enabled, hover,
                                              pressed, checked));
}

bool BorvHeaderButton::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        update();
    }
    return QAbstractButton::event(event);
}

void BorvHeaderButton::paintEvent(QPaintEvent *)
{
    const QString name = ImageName();
    if (name.isEmpty()) {
        return;
    }
    const QPixmap &image = BorvHeaderButtonFile::Image(name);
    if (image.isNull()) {
        return;
    }
    // As the style sheet draws a border image: the whole image stretched, smoothly.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, rect(), QMargins(), image, image.rect(), QMargins(), QTileRules());
}
