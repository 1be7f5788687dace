#pragma once
// The uniqueness check of the decoder-device information form's name field: a name that another
// device of the controller's server has is refused, the field's own original value (the device
// being edited) excepted; names compare exactly. The controller may go
// first: then nothing counts as taken. GUI thread only.

#include <QPointer>
#include <QString>

#include "widget/input/BorvLineEditValidator.h"

class LumenboxController;

class LmxNameValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    LmxNameValidator(QObject *parent, LumenboxController *controller);

    bool Validate(const QString &text, QString &errorText) const override;
    void SetOriginalValue(const QString &value) { m_original = value; }

private:
    QPointer<LumenboxController> m_controller;
    QString m_original;
};
