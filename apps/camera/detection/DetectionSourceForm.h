#pragma once
// The form that the PIR and audio detection sub-pages share. On the left, a column of the skin's
// width: the detection source ("Disable" or "By camera"), the keep-settings check box with its
// info icon, one number field with its label (the PIR sensitivity, the audio alarm level) and the
// check box that makes a detection raise motion events too. On the right, the place of the tab's
// shared detection player, kept at the skin's aspect ratio; below both, the footnote of the
// model's hints. The widgets are children of the page; the page keeps the logic. GUI thread.

#include <QString>

class BorvCheckBox;
class BorvComboBox;
class BorvFootnoteLabel;
class BorvInfoIcon;
class BorvLineEdit;
class BorvWordWrapCheckBox;
class EventDetectionPlayerWidget;
class QLabel;
class QVBoxLayout;
class QWidget;

class DetectionSourceForm
{
public:
    // Builds the form on page: fieldLabel names the number field, detection the detection in
    // the trigger-motion text ("When detects PIR, ...").
    void Build(QWidget *page, EventDetectionPlayerWidget *player, const QString &fieldLabel,
               const QString &detection);
    // The source the combo box shows (-1 before it has items).
    int CurrentSource() const;
    // Refills the combo box with "Disable" (-1) and "By camera" (0) and selects source ("Disable"
    // for any other value), without change signals.
    void FillSources(int source);
    // Shows or hides the number field with its label.
    void SetFieldShown(bool shown);
    bool IsFieldShown() const;
    // Puts the player at the top of the right column when it is not there yet.
    void PlacePlayer(EventDetectionPlayerWidget *player);
    void SetComponentVisible(bool visible);
    // The footnote from the model's hints for key (hidden when there is none).
    void SetFootnote(const QString &text);

    QWidget *left = nullptr;
    QWidget *right = nullptr;
    QVBoxLayout *rightLayout = nullptr;
    QWidget *scroll = nullptr;
    QLabel *sourceLabel = nullptr;
    BorvComboBox *sourceCombo = nullptr;
    QWidget *keepRow = nullptr;
    BorvCheckBox *keepCheck = nullptr;
    BorvInfoIcon *infoIcon = nullptr;
    QWidget *fieldRow = nullptr;
    QLabel *fieldLabel = nullptr;
    BorvLineEdit *field = nullptr;
    BorvWordWrapCheckBox *triggerCheck = nullptr;
    BorvFootnoteLabel *footnote = nullptr;
};
