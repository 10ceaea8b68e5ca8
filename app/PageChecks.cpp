#include "PageChecks.h"

#include "JobScript.h"

#include <QLineEdit>

bool RequireField(QLineEdit* field, const QString& label, QString* path)
{
    if (RequireFile(field->text(), label, path))
        return true;
    field->setFocus();
    return false;
}

bool CheckOutputField(QLineEdit* field, QString* path, const QStringList& inputs, const QString& notSpecified,
                      const QString& overwriteQuestion)
{
    bool declined = false;
    if (CheckOutputFile(field->text(), notSpecified, overwriteQuestion, path, inputs, &declined))
        return true;
    // A declined overwrite is the user's choice; anything else is the field's fault.
    if (!declined)
        field->setFocus();
    return false;
}
