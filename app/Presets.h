#pragma once
#include <QString>
#include <QList>
#include <QStringList>

class QWidget;
class TfrmMain;

// Named sets of a page's options, kept in the per-user store beside the settings.
// A preset holds the page's stored properties and parameter texts except the path
// fields: tools, inputs and outputs belong to the machine and the job. Pages are
// named by the start-up keywords "264", "265", "dv" and "audio".

// The page's preset names, sorted; entries the store cannot name are left out.
QStringList PresetNames(const QString& pageKeyword);
// Sets the page's preset controls back to their first-run defaults, then applies
// the preset through the controls' setters in the stored settings' order, so every
// handler runs as for the user's change and the result does not depend on what the
// page held before. False when there is no such preset.
bool ApplyPreset(TfrmMain& w, const QString& pageKeyword, const QString& name);
// Saves the page's current options under the name (already trimmed), replacing a
// preset of that name. False with a message when the store could not be written.
bool SavePreset(const TfrmMain& w, const QString& pageKeyword, const QString& name, QString* error);
// False with a message when the store could not be written.
bool DeletePreset(const QString& pageKeyword, const QString& name, QString* error);

// What the page holds that a preset keeps, one text per option, in a fixed order:
// equal lists mean the page matches.
QStringList PresetState(const TfrmMain& w, const QString& pageKeyword);
// The controls and parameter texts a preset of the page keeps, to watch for changes.
QList<QWidget*> PresetControls(const TfrmMain& w, const QString& pageKeyword);
