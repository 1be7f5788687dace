#pragma once
// The closed box of the tree combo boxes: a QComboBox that never opens a list of its own. A
// request to open or close its pop-up is only reported (SigHandleShowPopup, SigHandleHidePopup);
// the owning selector shows its own floating list instead. A transparent tip widget covers the
// box, so that the tooltip is the tip widget's. GUI thread only.

#include <QComboBox>

class ExcludePopupViewComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ExcludePopupViewComboBox(QWidget *parent = nullptr);

    void showPopup() override;
    void hidePopup() override;
    // The tooltip of the tip widget that covers the box.
    virtual void setToolTip(const QString &tip);

signals:
    void SigHandleShowPopup();
    void SigHandleHidePopup();

private:
    QWidget *m_tipWidget = nullptr;
};
