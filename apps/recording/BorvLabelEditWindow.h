#pragma once
// Edits one recording label: its name (custom labels only; 1 to 15 characters, not the name of
// another custom label, letter case counting) and its colour from the fixed palette of 36.
// Save emits the edited label (other members unchanged) and closes; an illegal name keeps the
// window open. Leaving an edited existing label unsaved asks first. Deleted when closed. GUI
// thread only.

#include <QList>
#include <QStringList>

#include "apps/recording/RecLabel.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWindow.h"

class BorvColorPicker;
class BorvElideLabel;
class BorvLineEdit;

class BorvLabelEditWindow : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    BorvLabelEditWindow(QWidget *parent, const RecLabel &label, const QList<RecLabel> &labels);

    // The 36 label colours, three rows of twelve.
    static const QStringList &LabelPalette();

    BorvLineEdit *GetNameField() const { return m_name; }
    BorvColorPicker *GetColorPicker() const { return m_picker; }

signals:
    void SigSave(const RecLabel &label);

public slots:
    void SlotSave();
    void SlotClose();

private:
    void InitUi(const QList<RecLabel> &labels);
    void InitSignal();
    void RetranslateUi();

    BorvElideLabel *m_nameCaption = nullptr;
    BorvElideLabel *m_colorCaption = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvColorPicker *m_picker = nullptr;
    RecLabel m_label;
    bool m_newLabel = false;
};
