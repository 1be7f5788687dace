#pragma once
// Paints push buttons that show one image per state, as a style sheet of the button's own made
// of border images without cuts would ("normal; :hover:!pressed; :pressed; :disabled", and
// optionally ":checked" showing the pressed image, or a second set of the four for a checked
// button, as ":!checked" and ":checked" rules give), without that sheet: its rules and images
// were worked out for each button at every open. A painter made with hover outranked stands for
// the other order such sheets are written in ("enabled; :hover; :pressed; :checked; :disabled",
// the later rule winning), where a pressed, checked or disabled look wins over the hover one.
// A painter made with hover while pressed stands for a sheet whose hover rule is plain ":hover"
// (written after ":pressed"): a pressed button under the pointer keeps its hover image. A look
// given no image (an empty path) is one the sheet has no rule for: the button shows the look the
// next rule gives, the normal image at last.
// The painter watches the buttons' paint, enter and leave events; each image is read through the
// kit's skin-image loader (once for the process, at the skin's image ratio) when a button first
// shows it. The rim and the corner
// radius are those of the application sheet's rule for the buttons' class, which the style sheet
// took as the images' cuts and clip (0 for none). The button's own painting is replaced (so it
// shows no text or icon); the style's focus frame is drawn where the style draws one.
// GUI thread only.

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class QPushButton;
class QStyleOption;

class BorvStateImagePainter : public QObject
{
    Q_OBJECT
public:
    enum Look : int
    {
        LOOK_NORMAL = 0,
        LOOK_HOVER,
        LOOK_PRESSED,
        LOOK_DISABLED,
        LOOK_COUNT
    };

    BorvStateImagePainter(QObject *parent, bool checkedLooksPressed, int rim = 0, int radius = 0);

    // Pressed, checked (when it looks pressed) and disabled looks win over the hover one.
    void SetHoverOutranked(bool outranked) { m_hoverOutranked = outranked; }
    // A pressed button under the pointer shows the hover image (while hover is not outranked).
    void SetHoverWhilePressed(bool whilePressed) { m_hoverWhilePressed = whilePressed; }

    // The button's images by Look; it is painted by this painter from now on. A button given
    // again takes the new images (a state of the owner's that picks other images) and is
    // repainted.
    void AddButton(QPushButton *button, const QString (&paths)[LOOK_COUNT]);
    // The same with the images a checked button shows in place of paths, by Look.
    void AddButton(QPushButton *button, const QString (&paths)[LOOK_COUNT],
                   const QString (&checkedPaths)[LOOK_COUNT]);
    // The image the rules would pick for the button's state.
    Look LookOf(const QPushButton *button) const;
    // The path of the image the button's next paint draws (empty for a button not added).
    QString PathOf(const QPushButton *button) const;
    // How many of the button's images its paints have read so far (one that does not read is
    // not counted).
    int ReadImageCount(const QPushButton *button) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        // [0] unchecked (or all states), [1] checked when checkedSet.
        QString paths[2][LOOK_COUNT];
        QPixmap images[2][LOOK_COUNT];
        bool checkedSet = false;
    };

    Entry &EntryOf(QPushButton *button);
    // The set of paths (by Look) the button shows in its state; null for a button not added.
    const QString *PathsOf(const QPushButton *button) const;

    void Paint(QPushButton *button, Entry &entry) const;

    bool m_checkedLooksPressed = false;
    bool m_hoverOutranked = false;
    bool m_hoverWhilePressed = false;
    int m_rim = 0;
    int m_radius = 0;
    QHash<QObject *, Entry> m_entries;
};
